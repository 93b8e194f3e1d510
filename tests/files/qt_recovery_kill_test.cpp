// A slow measurement against zepo-sim on a pseudo-terminal, killed with SIGKILL after a random
// number of readings: every reading that was in the table comes back to the bit.
//
// The measuring side is this test program again, run as a child with the disabled test
// RecoveryKillChild.DISABLED_MeasuresUntilKilled: the real frame, editor, serial backend and
// journal, with a scripted user who answers every message with OK. Each row it reports had
// been journaled: it is reported when the next reading begins to be typed.
//
// ZEPO_RECOVERY_KILL_TRIALS sets the number of kills (3 by default; tools/recovery-kill-loop
// runs 100).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_ending_signals.h"
#include "app/qt_measurement_backends.h"
#include "app/qt_start_file.h"
#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/recovery_start.h"
#include "files/unsaved_table.h"
#include "measure/sim_process.h"
#include "measure/slow_measurement.h"
#include "platform/millisecond_clock.h"
#include "platform/virtual_keys.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "support/qt_frame.h"
#include "support/scripted_desktop.h"
#include "support/test_support.h"

namespace zepo {
namespace {

// Long enough that a loaded machine (the sanitizer build, tests side by side) never overruns it.
constexpr double kIntervalSeconds = 0.1;

/// The editor's own handlers. A reading starts with Escape in column X: then the rows above
/// the cursor are complete (and journaled), and are reported.
class ReportingKeys : public EditorKeys {
public:
    ReportingKeys(AppState& app, int fd) : m_app(app), m_inner(app), m_fd(fd) {}
    void character(unsigned char ch) override {
        if (ch == VK_ESCAPE && m_app.editor.currentColumn == 0) report();
        m_inner.character(ch);
    }
    void keyDown(int vk) override { m_inner.keyDown(vk); }

private:
    void report() {
        const DataTable& t = *m_app.table;
        for (; m_reported < m_app.editor.currentRow; ++m_reported) {
            char line[96];
            const int n =
                std::snprintf(line, sizeof line, "%d %016" PRIx64 " %016" PRIx64 "\n", m_reported,
                              std::bit_cast<uint64_t>(t[0].values[m_reported]),
                              std::bit_cast<uint64_t>(t[1].values[m_reported]));
            if (::write(m_fd, line, static_cast<std::size_t>(n)) != n) std::abort();
        }
    }
    AppState& m_app;
    EditorInputKeys m_inner;
    int m_fd;
    int m_reported = 0;
};

TEST(RecoveryKillChild, DISABLED_MeasuresUntilKilled) {
    const char* reportPath = std::getenv("ZEPO_KILL_REPORT");
    ASSERT_TRUE(reportPath);
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    SteadyMillisecondClock clock;
    test::ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    installMeasurementBackends(app);
    enableRecovery(app);
    ASSERT_TRUE(test::startFrame(frame));
    app.measurement.interfaceChoice = InterfaceChoice::RsBoxE1OfT;
    app.measurement.intervalSeconds = kIntervalSeconds;
    ReportingKeys keys(app, fd);
    runSlowMeasurement(app, keys);
    ::close(fd);
}

struct Row {
    int index;
    uint64_t x, a;
};

std::vector<Row> readRows(const std::string& path) {
    std::vector<Row> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        Row r{};
        std::istringstream s(line);
        s >> r.index >> std::hex >> r.x >> r.a;
        if (s) rows.push_back(r);
    }
    return rows;
}

int trialCount() {
    const char* n = std::getenv("ZEPO_RECOVERY_KILL_TRIALS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 3;
}

std::string fileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Starts this test program again as a child that runs the disabled test given, offscreen, with
/// its state folder under dir and the variables extra besides.
void startChild(QProcess& child, const QTemporaryDir& dir, const QString& test,
                const std::vector<std::pair<QString, QString>>& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_STATE_HOME", dir.filePath("state"));
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
}

/// The start after a child's end: the real frame on a manual clock with a scripted user, the
/// child's state folder for recovery.
struct NextStart {
    ManualClock clock;
    test::ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    explicit NextStart(const QTemporaryDir& dir) {
        useRecoveryFolder(app, dir.filePath("state/zepo").toStdString(), currentUserId());
    }
};

/// Starts the child that measures, kills it after killAfter journaled rows and returns them.
std::vector<Row> measureAndKill(const QTemporaryDir& dir, int killAfter) {
    const std::string report = dir.filePath("rows").toStdString();
    test::SimProcess sim;
    EXPECT_TRUE(sim.start({"--e1=sine:offset=2.5,amplitude=2,period=0.37"}));
    QProcess child;
    startChild(child, dir, "RecoveryKillChild.DISABLED_MeasuresUntilKilled",
               {{"ZEPO_COM2", QString::fromStdString(sim.path)},
                {"ZEPO_KILL_REPORT", QString::fromStdString(report)}});
    EXPECT_TRUE(child.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (static_cast<int>(readRows(report).size()) < killAfter && !deadline.hasExpired() &&
           child.state() == QProcess::Running)
        child.waitForFinished(2);
    EXPECT_EQ(child.state(), QProcess::Running) << "the measurement ended by itself";
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    EXPECT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    return readRows(report);
}

/// Every reported row is in the table, to the bit.
void expectRowsIn(const DataTable& t, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.index));
        EXPECT_EQ(std::bit_cast<uint64_t>(t[0].values[r.index]), r.x);
        EXPECT_EQ(std::bit_cast<uint64_t>(t[1].values[r.index]), r.a);
    }
}

TEST(RecoveryAfterAKill, EveryReadingInTheTableComesBackToTheBit) {
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int trials = trialCount();
    int restoredRows = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int killAfter = 1 + static_cast<int>(rng() % 15);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", kill after " +
                     std::to_string(killAfter));
        QTemporaryDir dir;
        const std::vector<Row> rows = measureAndKill(dir, killAfter);
        ASSERT_GE(static_cast<int>(rows.size()), killAfter);

        // The next start, through the real frame's start-up: the journal is offered, and yes
        // restores it.
        NextStart next(dir);
        auto& [clock, desktop, app, frame] = next;
        desktop.messageAnswers = {IDYES};
        ASSERT_TRUE(test::startFrame(frame));
        ASSERT_EQ(desktop.messages.size(), 1u);
        const DataTable& t = *app.table;
        EXPECT_GE(t[0].count, static_cast<int>(rows.size()) == 0 ? 0 : 1);
        expectRowsIn(t, rows);
        EXPECT_TRUE(tableModified(app));
        markTableSaved(app);
        frame.close();
        restoredRows += static_cast<int>(rows.size());
    }
    std::printf("%d kills, %d rows restored to the bit\n", trials, restoredRows);
}

TEST(RecoveryAfterAKill, WithAStartFileTheQuestionComesAloneAndTheStartFileIsNeverOverwritten) {
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int trials = trialCount();
    for (int trial = 0; trial < trials; ++trial) {
        const int killAfter = 1 + static_cast<int>(rng() % 15);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", kill after " +
                     std::to_string(killAfter));
        QTemporaryDir dir;
        const std::vector<Row> rows = measureAndKill(dir, killAfter);
        ASSERT_GE(static_cast<int>(rows.size()), killAfter);
        std::string startBytes;
        for (int i = 1; i <= 20; ++i)
            startBytes += std::to_string(i) + ".000000\t" + std::to_string(2 * i) + ".000000\r\n";
        const QString startFile = dir.filePath("load.txt");
        std::ofstream(startFile.toStdString(), std::ios::binary) << startBytes;

        // The next start with the file, through the program's own start-up order.
        NextStart next(dir);
        auto& [clock, desktop, app, frame] = next;
        desktop.messageAnswers = {IDYES};
        std::size_t dialogsBeforeTheQuestion = 99;
        desktop.whileMessageOpen = [&] {
            if (dialogsBeforeTheQuestion == 99)
                dialogsBeforeTheQuestion = desktop.dialogsRun.size();
        };
        ASSERT_TRUE(frame.create());
        frame.resize(1000, 700);
        frame.show();
        openStartDocuments(frame, app, startFile);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(dialogsBeforeTheQuestion, 0u);   // no About box over the question
        EXPECT_EQ(desktop.dialogsRun.size(), 1u);  // the About box, after it
        EXPECT_TRUE(app.files.currentPath.empty());
        const DataTable& t = *app.table;
        expectRowsIn(t, rows);

        // "Sichern" asks for a name; the start file stays as it was.
        const std::string saved = dir.filePath("gerettet.txt").toStdString();
        desktop.fileAnswers.push_back(saved);
        frame.command(CmdSave);
        EXPECT_EQ(fileBytes(startFile), startBytes);
        const std::string written = fileBytes(QString::fromStdString(saved));
        for (const Row& r : rows) {
            char line[96];
            std::snprintf(line, sizeof line, "%lf\t%lf\r\n", std::bit_cast<double>(r.x),
                          std::bit_cast<double>(r.a));
            EXPECT_NE(written.find(line), std::string::npos) << line;
        }
        EXPECT_FALSE(tableModified(app));
        frame.close();
    }
}

TEST(RecoveryKillChild, DISABLED_TypesWithoutReturnUntilKilled) {
    SteadyMillisecondClock clock;
    test::ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    enableRecovery(app);
    ASSERT_TRUE(test::startFrame(frame));
    QWidget* editor = frame.editorWindow()->widget();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Right);   // A, row 1
    QTest::keyClick(editor, Qt::Key_Escape);  // the text replaces the cell's value
    QTest::keyClicks(editor, "4,000777");     // and is never committed
    // The program waits for the user as it would; the journal follows within a second.
    QCoreApplication::exec();
}

TEST(RecoveryAfterAKill, AValueTypedAndNotCommittedComesBackInTheInputLine) {
    QTemporaryDir dir;
    const QString journal = dir.filePath("state/zepo/recovery.journal");
    QProcess child;
    startChild(child, dir, "RecoveryKillChild.DISABLED_TypesWithoutReturnUntilKilled");
    ASSERT_TRUE(child.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (readJournal(fileBytes(journal), currentUserId()).input.empty() &&
           !deadline.hasExpired() && child.state() == QProcess::Running)
        child.waitForFinished(20);
    ASSERT_EQ(child.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));

    NextStart next(dir);
    auto& [clock, desktop, app, frame] = next;
    desktop.messageAnswers = {IDYES};
    ASSERT_TRUE(test::startFrame(frame));
    ASSERT_EQ(desktop.messages.size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.editor.inputLine.str(), "4,000777");
    EXPECT_EQ(app.editor.currentColumn, 1);
    EXPECT_EQ(app.editor.currentRow, 1);
    EXPECT_EQ((*app.table)[1].values[1], 4);  // not committed: the parabola's value

    // The question covers it; Return puts it where it was typed.
    desktop.messageAnswers = {IDCANCEL};
    frame.command(CmdExit);
    EXPECT_EQ(desktop.messages.size(), 2u);
    EXPECT_TRUE(frame.isVisible());
    QWidget* editor = frame.editorWindow()->widget();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ((*app.table)[1].values[1], 4.000777);
    markTableSaved(app);
    frame.close();
}

TEST(RecoveryAndTheLock, ASecondStartLeavesTheFirstOnesJournalAlone) {
    QTemporaryDir dir;
    const QString lock = dir.filePath("zepo.lock");
    const QString journal = dir.filePath("state/zepo/recovery.journal");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("state/zepo")));
    {
        test::TestApp t;
        (*t.app.table)[1].values[0] = 5;
        std::string bytes = journalHeader(currentUserId());
        appendTableRecords(bytes, *t.app.table);
        std::ofstream(journal.toStdString(), std::ios::binary) << bytes;
    }
    const std::string before = fileBytes(journal);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZEPO_INSTANCE_LOCK", lock);
    env.insert("XDG_STATE_HOME", dir.filePath("state"));

    // The first start holds the lock and asks about the journal (nobody answers here).
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(ZEPO_BINARY_PATH, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(lock) && !deadline.hasExpired())
        first.waitForFinished(20);
    ASSERT_TRUE(QFileInfo::exists(lock));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(ZEPO_BINARY_PATH, {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);  // handed over to the first
    EXPECT_EQ(fileBytes(journal), before);
    EXPECT_EQ(QDir(dir.filePath("state/zepo")).entryList(QDir::Files),
              QStringList{"recovery.journal"});
    first.kill();
    first.waitForFinished(10000);
}

TEST(EndingSignalsChild, DISABLED_ChangesTheTableAndWaitsForTheSignal) {
    const char* signalName = std::getenv("ZEPO_ENDING_SIGNAL");
    ASSERT_TRUE(signalName);
    ManualClock clock;
    test::ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    FrameWindow frame{app};
    enableRecovery(app);
    ASSERT_TRUE(test::startFrame(frame));
    const EndingSignals endings(*qApp, app);
    (*app.table)[1].values[7] = 0.1 + 0.2;  // not yet noted: the signal must take it along
    QTimer::singleShot(
        0, [signalName] { ::raise(std::string(signalName) == "HUP" ? SIGHUP : SIGTERM); });
    const int code = QCoreApplication::exec();
    std::fflush(nullptr);
    std::_Exit(code);
}

TEST(EndingSignals, TermAndHupEndCleanlyWithTheJournalOnDisk) {
    struct Case {
        const char* name;
        int exitCode;
    };
    for (const Case& c : {Case{"TERM", 143}, Case{"HUP", 129}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QProcess child;
        startChild(child, dir, "EndingSignalsChild.DISABLED_ChangesTheTableAndWaitsForTheSignal",
                   {{"ZEPO_ENDING_SIGNAL", c.name}});
        ASSERT_TRUE(child.waitForFinished(20000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), c.exitCode);
        const JournalContents read =
            readJournal(fileBytes(dir.filePath("state/zepo/recovery.journal")), currentUserId());
        EXPECT_EQ(read.status, JournalContents::Status::Whole);
        EXPECT_EQ(read.table[1].values[7], 0.1 + 0.2);
    }
}

}  // namespace
}  // namespace zepo
