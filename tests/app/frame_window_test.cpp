/*
 * Drives a real FrameWindow with key presses and commands and checks the child windows, the menus
 * and the last command sent. Each test gets its own TestApp and frame from the fixture, which
 * starts the frame first and closes a popup that is still open at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "app/command_dispatch.h"
#include "app/frame_window.h"
#include "support/qt_frame.h"
#include "support/test_support.h"

namespace zepo {
namespace {

class FrameWindowTest : public ::testing::Test {
protected:
    // The ASSERT ends the set-up on failure, and GoogleTest then skips the test body, so the tests
    // can rely on a started frame.
    void SetUp() override { ASSERT_TRUE(test::startFrame(frame)); }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    /// Presses a key the way the user does, at the focused widget.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Without a focused widget the key goes to the frame itself, so a target exists in either
        // case.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
        QTest::keyClick(target, key, modifiers);
    }
    QString openPopupTitle() const {
        // The cast gives null both when no popup is open and when the popup is no menu; the title
        // is empty in both cases.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu ? menu->title() : QString();
    }

    // Must stay before the frame, which is built from its app. Members are destroyed in reverse
    // order, so the frame goes first.
    test::TestApp t{false};
    FrameWindow frame{t.app};
};

TEST_F(FrameWindowTest, StartUpCreatesTheEditorLeftOfThePlotter) {
    ASSERT_TRUE(frame.editorWindow());
    ASSERT_TRUE(frame.plotterWindow());
    EXPECT_EQ(frame.editorWindow()->frameGeometry().topLeft(), QPoint(0, 0));
    // QRect::right() is the last column inside the rectangle: a window at 0 that is 400 wide has
    // right() 399, so its neighbour begins at 399 + 1.
    EXPECT_EQ(frame.plotterWindow()->frameGeometry().left(),
              frame.editorWindow()->frameGeometry().right() + 1);
    EXPECT_EQ(frame.plotterWindow()->frameGeometry().right() + 1,
              frame.mdiArea()->viewport()->width());
    // The start-up table holds the parabola of 100 rows, and the current points must have the same
    // count.
    EXPECT_EQ(t.app.table->columns[0].count, 100);
    EXPECT_EQ(t.app.currentPoints->count, 100);
    EXPECT_EQ(frame.windowTitle(), "Messen Editieren Darstellen Auswerten");
}

TEST_F(FrameWindowTest, AcceleratorsTakePrecedenceOverMenuMnemonics) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;       ///< -1: no command
        const char* menu;  ///< the popup that opens, "" for none
    };
    const Case cases[] = {
        {"Alt+D cuts instead of opening Datei", Qt::Key_D, Qt::AltModifier, 201, ""},
        {"Alt+S saves as instead of opening Spalte", Qt::Key_S, Qt::AltModifier, 103, ""},
        {"Alt+G opens the options instead of Graph", Qt::Key_G, Qt::AltModifier, 301, ""},
        {"Alt+F does not open Fenster", Qt::Key_F, Qt::AltModifier, 306, ""},
        {"Alt+R still opens Rechnen", Qt::Key_R, Qt::AltModifier, -1, "&Rechnen"},
        {"Alt+A still opens Ausgabe", Qt::Key_A, Qt::AltModifier, -1, "&Ausgabe"},
        {"Ctrl+P does nothing", Qt::Key_P, Qt::ControlModifier, -1, ""},
        {"Ctrl+C opens the About box", Qt::Key_C, Qt::ControlModifier, 999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t dialogsBefore = t.desktop.dialogsRun.size();
        // For a case without a command (-1), the last command must still be this one after the key
        // press.
        const int before = frame.lastCommand();
        press(c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(openPopupTitle(), QString::fromUtf8(c.menu));
        EXPECT_EQ(frame.lastCommand(), c.command >= 0 ? c.command : before);
        if (c.command == 999) {
            EXPECT_EQ(t.desktop.dialogsRun.size(), dialogsBefore + 1);
        }
        // An open popup would take the next key press, so it is closed and the events are
        // processed before the next case.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
        EXPECT_EQ(frame.frameMenuBar()->highlighted(), -1);  // un-highlighted afterwards
    }
}

TEST_F(FrameWindowTest, AltQEndsTheProgram) {
    // Ending the program must both hide the frame and free the table.
    press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(t.app.table);
}

TEST_F(FrameWindowTest, SideBySideDoesNothingWhileAChildIsMinimised) {
    frame.editorWindow()->showMinimized();
    // Taken after the minimising, so that only the command could account for a difference.
    const QRect plotter = frame.plotterWindow()->geometry();
    frame.command(CmdSideBySide);
    EXPECT_EQ(frame.plotterWindow()->geometry(), plotter);
}

TEST_F(FrameWindowTest, WindowMenuEntryOfTheActivePlotterChangesNothing) {
    // The first command finds the plotter active already and must leave it so. The next two start
    // from the other child and must switch.
    frame.mdiArea()->setActiveSubWindow(frame.plotterWindow());
    frame.command(CmdWindowPlotter);
    EXPECT_EQ(frame.mdiArea()->activeSubWindow(), frame.plotterWindow());
    frame.mdiArea()->setActiveSubWindow(frame.editorWindow());
    frame.command(CmdWindowPlotter);
    EXPECT_EQ(frame.mdiArea()->activeSubWindow(), frame.plotterWindow());
    frame.command(CmdWindowEditor);
    EXPECT_EQ(frame.mdiArea()->activeSubWindow(), frame.editorWindow());
}

TEST_F(FrameWindowTest, MenuItemsCarryTheirCommandIds) {
    // Datei is the second entry of the bar; index 0 belongs to another one.
    QMenu* datei = frame.frameMenuBar()->actions().at(1)->menu();
    std::vector<int> ids;
    for (QAction* a : datei->actions())
        if (!a->isSeparator()) ids.push_back(FrameWindow::commandOf(a));
    EXPECT_EQ(ids, (std::vector<int>{106, 101, 102, 103, 107, 104, 105}));
}

TEST_F(FrameWindowTest, TheChildEntriesFollowTheWindowCommands) {
    QMenu* fenster = nullptr;
    for (QAction* title : frame.frameMenuBar()->actions())
        if (title->text() == "&Fenster") fenster = title->menu();
    ASSERT_TRUE(fenster);
    std::vector<int> ids;
    // A separator is entered as -2, so the comparison also fixes its place between the window
    // commands and the two child entries.
    for (QAction* a : fenster->actions())
        ids.push_back(a->isSeparator() ? -2 : FrameWindow::commandOf(a));
    EXPECT_EQ(ids, (std::vector<int>{CmdCascade, CmdSideBySide, CmdArrangeIcons, -2,
                                     CmdWindowEditor, CmdWindowPlotter}));
}

}  // namespace
}  // namespace zepo
