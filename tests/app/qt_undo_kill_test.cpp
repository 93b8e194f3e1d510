// A kill after an undo: the next start restores the table as the undo left it, to the bit.
//
// The undoing side is this test program again, run as a child with the disabled test
// UndoKillChild.DISABLED_UndoesThenWaits: the real frame and journal, two typed values, Ctrl+Z.
// It writes the table it shows to a report file and waits to be killed.

#include <gtest/gtest.h>

#include <signal.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/recovery_start.h"
#include "files/unsaved_table.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/scripted_desktop.h"

namespace zepo {
namespace {

std::string tableBytes(const DataTable& t) {
    std::string out;
    for (const Column& c : t.columns) {
        out.append(reinterpret_cast<const char*>(&c.count), sizeof c.count);
        out.append(c.name, sizeof c.name);
        out.append(reinterpret_cast<const char*>(c.values), sizeof c.values);
    }
    return out;
}

void typeInto(QWidget* editor, const char* text) {
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

TEST(UndoKillChild, DISABLED_UndoesThenWaits) {
    const char* reportPath = std::getenv("ZEPO_KILL_REPORT");
    ASSERT_TRUE(reportPath);
    ManualClock clock;
    test::ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    enableRecovery(app);
    ASSERT_TRUE(test::startFrame(frame));
    QWidget* editor = frame.editorWindow()->widget();
    editor->setFocus();
    typeInto(editor, "0");
    typeInto(editor, "42");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ((*app.table)[2].values[1], 0.0);
    const std::string report = reportPath;
    {
        std::ofstream out(report + ".part", std::ios::binary);
        out << tableBytes(*app.table);
    }
    std::rename((report + ".part").c_str(), report.c_str());
    QTest::qWait(30000);  // killed long before
    std::abort();
}

TEST(UndoAndAKill, TheNextStartRestoresTheUndoneTable) {
    QTemporaryDir dir;
    const QString report = dir.filePath("table");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_STATE_HOME", dir.filePath("state"));
    env.insert("ZEPO_KILL_REPORT", report);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=UndoKillChild.DISABLED_UndoesThenWaits"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(report) && !deadline.hasExpired() && child.state() == QProcess::Running)
        child.waitForFinished(5);
    ASSERT_EQ(child.state(), QProcess::Running) << "the child ended by itself";
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    std::ifstream in(report.toStdString(), std::ios::binary);
    const std::string shown((std::istreambuf_iterator<char>(in)), {});

    ManualClock clock;
    test::ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    useRecoveryFolder(app, dir.filePath("state/zepo").toStdString(), currentUserId());
    desktop.messageAnswers = {IDYES};
    ASSERT_TRUE(test::startFrame(frame));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(tableBytes(*app.table), shown);
    // The undone value is gone, the one before it kept to the bit.
    EXPECT_EQ((*app.table)[2].values[1], 0.0);
    EXPECT_EQ((*app.table)[1].values[0], 0.0);
    // The restore is a step of its own: undo goes back to the start-up table, redo comes again.
    QWidget* editor = frame.editorWindow()->widget();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ((*app.table)[1].values[0], 1);
    EXPECT_FALSE(tableModified(app));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tableBytes(*app.table), shown);
    EXPECT_TRUE(tableModified(app));
    markTableSaved(app);
    frame.close();
}

}  // namespace
}  // namespace zepo
