/*
 * Starts the built program several times as separate processes that share one lock file and checks
 * that the first one alone keeps running. The first start must have created the lock before the
 * others begin. The later ones then have to end by themselves with exit code 1, with or without a
 * file argument, while the first process stays in the Running state.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace {

QProcessEnvironment programEnvironment(const QString& lockPath) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZEPO_INSTANCE_LOCK", lockPath);
    env.insert("XDG_STATE_HOME", lockPath + ".state");  // the recovery journal: never the user's
    return env;
}

TEST(Application, ASecondStartEndsAtOnceWithOne) {
    QTemporaryDir dir;
    const QString lock = dir.filePath("zepo.lock");
    QProcess first;
    first.setProcessEnvironment(programEnvironment(lock));
    first.start(ZEPO_BINARY_PATH, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The first instance holds the lock once it is up.
    QDeadlineTimer deadline(20000);
    // waitForFinished(20) serves as the pause between two looks at the lock, and the deadline ends
    // the loop after about 20 seconds if the file never appears.
    while (!QFileInfo::exists(lock) && !deadline.hasExpired())
        first.waitForFinished(20);
    ASSERT_TRUE(QFileInfo::exists(lock));

    QProcess second;
    second.setProcessEnvironment(programEnvironment(lock));
    second.start(ZEPO_BINARY_PATH, {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(first.state(), QProcess::Running);

    // With a file, as a file manager starts it: refused too, and it says why.
    QProcess withFile;
    withFile.setProcessEnvironment(programEnvironment(lock));
    withFile.start(ZEPO_BINARY_PATH, {QString(ZEPO_FIXTURES_DIR) + "/files/parabel_golden.txt"});
    ASSERT_TRUE(withFile.waitForFinished(20000));
    EXPECT_EQ(withFile.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(withFile.readAllStandardError()).contains("ZEPO läuft bereits."));
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);
}

}  // namespace
