// The option dialogs built from their templates by the Qt dialog builder, used with the mouse
// and keyboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "diagram/axis_options.h"
#include "diagram/diagram_options.h"
#include "platform/qt_dialog_builder.h"
#include "platform/text_encoding.h"
#include "resources/dialog_templates.h"
#include "state/app_state.h"
#include "support/test_support.h"

namespace zepo {
namespace {

// run() blocks until the dialog closes, so the user's actions are queued first and start once its
// event loop is running. The script must close the dialog itself, or run() does not return.
int runWith(QtDialog& dialog, std::function<void(QtDialog&)> user) {
    QTimer::singleShot(0, &dialog, [&dialog, user] { user(dialog); });
    return dialog.run();
}

void click(QtDialog& d, int id) {
    QTest::mouseClick(d.control(id), Qt::LeftButton);
}

// The selection makes the first character replace the old text; an empty text would therefore
// leave the old one in place. A failed ASSERT_TRUE leaves only this helper, and the test goes on.
void retype(QtDialog& d, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(d.control(id));
    ASSERT_TRUE(edit);
    edit->selectAll();
    for (const QChar ch : text) {  // as the keyboard sends them, umlauts included
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

TEST(OptionDialogs, AxisDialogRadioGroupsSurviveTheEditsBetweenThem) {
    test::TestApp t;
    AxisOptionsProc procedure(t.app, Axis::X);
    QtDialog dialog(*findDialogTemplate(6), procedure, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "X-Achse");
    const int result = runWith(dialog, [](QtDialog& d) {
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(109))->isChecked());
        click(d, 111);  // "&Relativ"
        EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(109))->isChecked());
        // 109 and 111 belong to one radio group, 114 and 115 to another, with edit fields between
        // them. A click in the second group must release 114 but leave 111 checked.
        click(d, 115);  // "&Manuell:"
        EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(114))->isChecked());
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(111))->isChecked());
        retype(d, 113, "7,5");
        retype(d, 118, "-2");
        click(d, 107);  // "&Logarithmisch"
        click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const AxisOptions& x = t.app.diagram.xAxis;
    EXPECT_EQ(x.n, 0);
    EXPECT_EQ(x.r, 1);
    // The text is kept as typed, with its comma, whereas the step of -2 is parsed and replaced by
    // 1.
    EXPECT_EQ(x.rel, "7,5");
    EXPECT_EQ(x.autoScale, 0);
    EXPECT_EQ(x.log, 1);
    EXPECT_DOUBLE_EQ(x.uein, 1.0);
}

TEST(OptionDialogs, DiagramDialogTextsAndChoices) {
    test::TestApp t;
    DiagramOptionsProc procedure(t.app);
    QtDialog dialog(*findDialogTemplate(4), procedure, nullptr);
    const int result = runWith(dialog, [](QtDialog& d) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.control(101))->text(),
                  QString::fromUtf8("Die Überschrift"));
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(110))->isChecked());
        click(d, 105);  // no markers
        EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(110))->isChecked());
        click(d, 113);  // Fast Bezier
        EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(112))->isChecked());
        retype(d, 101, QString::fromUtf8("Größe"));
        retype(d, 120, "0");
        // Return inside the edit field must act like the OK button, so the dialog ends with IDOK
        // without a click.
        QTest::keyClick(d.control(120), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    const DiagramSettings& s = t.app.diagram;
    // The typed text arrives as Unicode and is stored in code page 1252, where the five letters
    // take five bytes instead of the seven of UTF-8.
    EXPECT_EQ(s.Titel, cp1252("Größe"));
    EXPECT_EQ(s.Punkte, 0);
    EXPECT_EQ(s.Raute, 0);
    EXPECT_EQ(s.Gemittel, 1);
    EXPECT_EQ(s.Linear, 0);
    // Kurve says that there is a connection, and Gemittel or Linear says which one, so choosing
    // Bezier leaves Kurve at 1.
    EXPECT_EQ(s.Kurve, 1);
    EXPECT_DOUBLE_EQ(s.Radius, 1.0);
}

TEST(OptionDialogs, KeineWinsWhereAProfileSetBoth) {
    test::TestApp t;
    t.app.diagram.Punkte = 0;  // with Raute still set, as a profile may have it
    // Linear is still set from the start-up values, so the dialog has to look at Kurve first to
    // show 106 as chosen.
    t.app.diagram.Kurve = 0;
    DiagramOptionsProc procedure(t.app);
    QtDialog dialog(*findDialogTemplate(4), procedure, nullptr);
    runWith(dialog, [](QtDialog& d) {
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(105))->isChecked());
        EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(106))->isChecked());
        click(d, IDOK);
    });
    EXPECT_EQ(t.app.diagram.Punkte, 0);
    EXPECT_EQ(t.app.diagram.Kurve, 0);
}

}  // namespace
}  // namespace zepo
