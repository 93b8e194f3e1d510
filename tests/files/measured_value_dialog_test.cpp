/*
 * Drives column export and import through the real Qt file dialogs, started by keystrokes in the
 * editor of a running frame window. Each handler types a path into the open dialog and confirms
 * it; the checks that follow look at the bytes on disk or at the table. The import reads the file
 * the export has just written, so the second half depends on the first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>

#include "app/frame_window.h"
#include "app/qt_desktop.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

/// Alt+O exports column A through the real save dialog, Alt+I imports the file into column B.
TEST(MeasuredValueDialog, ExportAndImportThroughTheFileDialogs) {
    QTemporaryDir dir;
    test::QtFrameApp program;
    AppState& app = program.app;
    FrameWindow& frame = program.frame;
    ASSERT_TRUE(test::startFrame(frame));
    QWidget* editor = frame.editorWindow()->widget();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Right);  // column A: the parabola's squares
    ASSERT_EQ(app.editor.currentColumn, 1);

    const QString path = dir.filePath("PARABEL.DAT");
    QString proposed, filter;
    // Registered before the keystroke, because the dialog opens and closes within the Alt+O key
    // click and the checks right after it need the result.
    test::whenModalAppears<QFileDialog>([&](QFileDialog& d) {
        filter = d.selectedNameFilter();
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        proposed = name->text();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(editor, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(filter, QString::fromUtf8("Meßwert-Dateien (*.dat *.DAT)"));
    EXPECT_EQ(proposed, "A");
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The count, then the squares of 1, 2 and 3: 5 + 3 + 3 + 3 bytes make the 14 compared.
    EXPECT_EQ(bytes.substr(0, 14), "100\r\n1\r\n4\r\n9\r\n");

    frame.activateWindow();  // the offscreen platform does not hand activation back
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Right);
    ASSERT_EQ(app.editor.currentColumn, 2);
    test::whenModalAppears<QFileDialog>([&](QFileDialog& d) {
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::keyClick(editor, Qt::Key_I, Qt::AltModifier);
    const Column& b = app.table->columns[2];
    EXPECT_EQ(b.count, 100);
    // Row 99 holds 100 squared; 10000 fits into six significant digits, so it comes back exactly.
    EXPECT_EQ(b.values[99], 10000);
    EXPECT_STREQ(b.name, "PARABEL");
}

}  // namespace
}  // namespace zepo
