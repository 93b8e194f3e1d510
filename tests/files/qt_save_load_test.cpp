/*
 * Drives a running frame by key clicks and checks what comes out in the app state, in the saved
 * file and in the plot window's title. Dialogs are answered by handlers given to whenModalAppears
 * before the key that opens them. The steps build on each other: the values typed first are saved,
 * the table is emptied, and the same file is then loaded again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/frame_window.h"
#include "app/qt_desktop.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

using test::whenModalAppears;

void pressOk(QWidget& box) {
    // The button is found by its exact label; a box that names it differently gets no click from
    // here.
    for (auto* b : box.findChildren<QPushButton*>())
        if (b->text() == "OK") b->click();
}

void typePathAndReturn(QWidget& dialog, const QString& path) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    // A failed ASSERT returns from this helper alone; the test itself goes on.
    ASSERT_TRUE(edit);
    // Pasted rather than typed: typing would open the completer's popup, which takes Return.
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}

std::string fileBytes(const QString& path) {
    // Binary mode keeps the \r\n pairs that the test compares. A file that cannot be opened reads
    // as an empty string.
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The whole road of a user through the real frame, editor and file dialogs: new table, typed
/// values, the blank key, "Sichern als ...", then "Laden ..." of the same file.
TEST(SaveAndLoad, TypedValuesReachTheFileAndComeBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MESSUNG.TXT");
    test::QtFrameApp program;
    AppState& app = program.app;
    FrameWindow& frame = program.frame;
    ASSERT_TRUE(test::startFrame(frame));
    QWidget* editor = frame.editorWindow()->widget();
    editor->setFocus();

    whenModalAppears<QMessageBox>(pressOk);  // "Alle Einsstellungen ... gehen verloren!"
    QTest::keyClick(editor, Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(app.table->columns[0].count, 0);
    frame.activateWindow();  // the offscreen platform does not hand activation back
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    for (const char* x : {"1", "2", "3"}) {
        QTest::keyClicks(editor, x);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Three Returns have moved the cursor down to row 3, so three Ups bring it back to row 0 of
    // the next column.
    QTest::keyClick(editor, Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Up);
    // 2*10 is typed as an expression; the file and the loaded table must hold its result, 20.
    for (const char* a : {"10", "2*10", "30"}) {
        QTest::keyClicks(editor, a);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QTest::keyClick(editor, Qt::Key_Space);
    ASSERT_EQ(app.currentPoints->count, 3);

    whenModalAppears<QFileDialog>([&](QWidget& d) { typePathAndReturn(d, path); });
    QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    EXPECT_EQ(fileBytes(path),
              "1.000000\t10.000000\r\n2.000000\t20.000000\r\n3.000000\t30.000000\r\n");

    // The table is emptied again, so that the values found after Alt+L can come from nowhere but
    // the file.
    whenModalAppears<QMessageBox>(pressOk);
    QTest::keyClick(editor, Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(app.table->columns[0].count, 0);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    whenModalAppears<QFileDialog>([&](QWidget& d) { typePathAndReturn(d, path); });
    QTest::keyClick(editor, Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(app.table->columns[0].count, 3);
    EXPECT_EQ(app.table->columns[1].values[1], 20.0);
    EXPECT_EQ(app.currentPoints->count, 3);
    EXPECT_EQ(frame.plotterWindow()->windowTitle(), "MESSUNG.TXT");
}

}  // namespace
}  // namespace zepo
