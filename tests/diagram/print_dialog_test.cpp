#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_desktop.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

/// The real frame on the Qt desktop, whose print dialog offers "Print to File (PDF)" when the
/// machine has no printer.
struct PrintDialogTest : ::testing::Test {
    void SetUp() override {
        desktop.setOwner(&frame);
        ASSERT_TRUE(test::startFrame(frame));
        QApplication::processEvents();  // the plotter paints and sets the screen's steps
        ASSERT_TRUE(app.diagramState.scaleOk);
    }
    /// "&Ausgabe", then the item with mnemonic key, as the user opens it from the keyboard.
    void outputMenu(Qt::Key key) {
        frame.activateWindow();  // the offscreen platform does not hand activation back
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
        QTest::keyClick(focus, Qt::Key_A, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->title(), "&Ausgabe");
        QTest::keyClick(menu, key);
    }
    static void printTo(QPrintDialog& dialog, const QString& path) {
        auto* name = dialog.findChild<QLineEdit*>("filename");
        ASSERT_TRUE(name);
        name->setText(path);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QFile::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    ManualClock clock;
    QtDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
};

TEST_F(PrintDialogTest, PapierPrintsTheDiagramIntoAPdfAtThePrinterResolution) {
    const double screenXStep = app.diagramState.xStep;
    const double screenYStep = app.diagramState.yStep;
    const QString path = dir.filePath("diagramm.pdf");
    // Any paint of the plotter after the printout would take the mapping back to the screen.
    frame.plotterWindow()->showMinimized();
    QApplication::processEvents();
    test::whenModalAppears<QPrintDialog>([&](QPrintDialog& d) { printTo(d, path); });
    outputMenu(Qt::Key_P);

    const QByteArray pdf = fileBytes(path);
    ASSERT_GT(pdf.size(), 1000);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The document name is the PDF's title, in UTF-16.
    const QString title = "ZEPO: TEST";
    QByteArray utf16{"\xfe\xff", 2};
    for (QChar c : title)
        utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    EXPECT_TRUE(pdf.contains(utf16));

    // The page was laid out in the printer's pixels (1200 dpi): a marker radius of 1 mm is
    // 47 of them, and the page is many times the window.
    const DiagramState& s = app.diagramState;
    EXPECT_EQ(s.radiusX, 47);
    EXPECT_EQ(s.radiusY, 47);
    EXPECT_GT(s.plotWidth, 5000);
    EXPECT_DOUBLE_EQ(s.xStep, screenXStep);
    EXPECT_DOUBLE_EQ(s.yStep, screenYStep);
    EXPECT_EQ(s.ownSteps, 1);
}

TEST_F(PrintDialogTest, CancelPrintsNothingAndThePageSetupOpensAndCloses) {
    const QString path = dir.filePath("nie.pdf");
    const int16_t plotLeft = app.diagramState.plotLeft;
    test::whenModalAppears<QPrintDialog>([&](QPrintDialog& d) {
        d.findChild<QLineEdit*>("filename")->setText(path);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    outputMenu(Qt::Key_P);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(app.diagramState.plotLeft, plotLeft);

    bool setupShown = false;
    test::whenModalAppears<QPageSetupDialog>([&](QPageSetupDialog& d) {
        setupShown = true;
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    outputMenu(Qt::Key_G);  // "Blatt&größe ..."
    EXPECT_TRUE(setupShown);
    EXPECT_EQ(app.diagramState.plotLeft, plotLeft);
}

}  // namespace
}  // namespace zepo
