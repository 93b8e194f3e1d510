#include "app/qt_second_start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <future>

#include "app/frame_window.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "support/qt_frame.h"

namespace zepo {
namespace {

/// Pumps events until the condition holds or 10 s have passed.
template <typename Condition>
bool eventually(Condition condition) {
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

/// A later start from another thread, as another process would send it.
HandoverResult handOverFrom(const QString& socket, const std::string& file) {
    auto later = std::async(std::launch::async, [socket, file] {
        return handOver(socket, HandoverRequest{displayName(), file}, 10000);
    });
    eventually(
        [&later] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return later.get();
}

TEST(SecondStart, AHandedFileWaitsForTheRunningCommandAndItsDialog) {
    QTemporaryDir dir;
    qputenv("ZEPO_INSTANCE_LOCK", QFile::encodeName(dir.filePath("zepo.lock")));
    const QString socket = instanceSocketPath();
    test::QtFrameApp program;
    ASSERT_TRUE(test::startFrame(program.frame));
    SecondStartReceiver receiver(program.app, program.frame);
    ASSERT_TRUE(receiver.listen());
    receiver.setReady();
    const std::string file = std::string(ZEPO_FIXTURES_DIR) + "/files/pairs_space.txt";

    // The About box runs inside its command: the file waits until both have ended.
    bool handed = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(eventually([] { return QApplication::activeModalWidget() != nullptr; }));
        EXPECT_EQ(handOverFrom(socket, file), HandoverResult::Taken);
        handed = true;
        QCoreApplication::processEvents();  // the request's own turn has come and gone
        EXPECT_TRUE(program.app.files.currentPath.empty()) << "loaded under the About box";
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
    });
    program.frame.command(CmdAbout);
    ASSERT_TRUE(handed);
    EXPECT_TRUE(eventually([&] { return !program.app.files.currentPath.empty(); }));
    EXPECT_EQ(program.app.files.currentPath, std::filesystem::path(file));
    EXPECT_EQ((*program.app.table)[1].values[2], 9);

    // Only raised: nothing loaded.
    EXPECT_EQ(handOverFrom(socket, ""), HandoverResult::Taken);
    EXPECT_EQ(program.app.files.currentPath, std::filesystem::path(file));
    qunsetenv("ZEPO_INSTANCE_LOCK");
    program.frame.close();
}

}  // namespace
}  // namespace zepo
