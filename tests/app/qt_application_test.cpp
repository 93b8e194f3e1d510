#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

namespace {

QProcessEnvironment programEnvironment(const QString& lockPath) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZEPO_INSTANCE_LOCK", lockPath);
    env.insert("XDG_STATE_HOME", lockPath + ".state");  // the recovery journal: never the user's
    return env;
}

/// The program, run through a wrapper (as another user) when one is given.
void startZepo(QProcess& process, const QStringList& wrapper, const QStringList& arguments = {}) {
    if (wrapper.isEmpty()) return process.start(ZEPO_BINARY_PATH, arguments);
    process.start(wrapper.front(), wrapper.mid(1) + QStringList{ZEPO_BINARY_PATH} + arguments);
}

/// A ZEPO that runs until the test ends.
struct Running {
    QProcess process;
    explicit Running(const QProcessEnvironment& env, const QStringList& wrapper = {}) {
        process.setProcessEnvironment(env);
        startZepo(process, wrapper);
    }
    ~Running() {
        process.kill();
        process.waitForFinished(10000);
    }
};

/// Waits until the file exists (a lock, a socket), while the program keeps running.
bool appears(QProcess& program, const QString& path) {
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired() &&
           program.state() != QProcess::NotRunning)
        program.waitForFinished(20);
    return QFileInfo::exists(path);
}

/// A later start; its exit code, -1 when it did not end within the time.
int laterStart(const QProcessEnvironment& env, const QStringList& arguments = {},
               const QStringList& wrapper = {}) {
    QProcess later;
    later.setProcessEnvironment(env);
    startZepo(later, wrapper, arguments);
    if (!later.waitForFinished(20000)) {
        later.kill();
        later.waitForFinished();
        return -1;
    }
    return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
}

TEST(Application, LaterStartsHandOverToTheRunningOneAndEndWithZero) {
    QTemporaryDir dir;
    const QString lock = dir.filePath("zepo.lock");
    const QString socket = dir.filePath("zepo.socket");
    Running first(programEnvironment(lock));
    ASSERT_TRUE(appears(first.process, socket));
    // Only this user may talk to it.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);

    EXPECT_EQ(laterStart(programEnvironment(lock)), 0);
    // With a file, as a file manager starts it (the load itself is seen on a real display).
    EXPECT_EQ(laterStart(programEnvironment(lock),
                         {QString(ZEPO_FIXTURES_DIR) + "/files/parabel_golden.txt"}),
              0);
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

TEST(Application, ASocketLeftByAKilledZepoNeverBlocksAStart) {
    QTemporaryDir dir;
    const QString lock = dir.filePath("zepo.lock");
    const QString socket = dir.filePath("zepo.socket");
    {
        Running killed(programEnvironment(lock));
        ASSERT_TRUE(appears(killed.process, socket));
    }  // killed: its lock and its socket stay behind
    ASSERT_TRUE(QFileInfo::exists(lock));
    ASSERT_TRUE(QFileInfo::exists(socket));

    Running next(programEnvironment(lock));
    // The new start holds the lock (its process id is the lock's first line) ...
    const QByteArray pid = QByteArray::number(next.process.processId());
    QDeadlineTimer deadline(20000);
    auto holder = [&lock] {
        QFile f(lock);
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
    };
    while (holder() != pid && !deadline.hasExpired() &&
           next.process.state() != QProcess::NotRunning)
        next.process.waitForFinished(20);
    ASSERT_EQ(holder(), pid) << "the new start took the old one for alive";
    // ... and serves a socket of its own.
    EXPECT_EQ(laterStart(programEnvironment(lock)), 0);
    EXPECT_EQ(next.process.state(), QProcess::Running);
}

TEST(Application, EachUserHasAZepoOfTheirOwn) {
    // Users differ in their runtime folders, where the lock and the socket are; as root, the
    // second one is really another user (nobody).
    // (nobody must reach the program: not so in a checkout under /root).
    const QStringList nobody = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                "--clear-groups"};
    bool asNobody = false;
    if (::geteuid() == 0 && QFileInfo::exists(nobody.front())) {
        QProcess reach;
        reach.start(nobody.front(), nobody.mid(1) + QStringList{"test", "-x", ZEPO_BINARY_PATH});
        asNobody = reach.waitForFinished(10000) && reach.exitStatus() == QProcess::NormalExit &&
                   reach.exitCode() == 0;
    }
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    std::unique_ptr<Running> users[2];
    QProcessEnvironment envs[2];
    QStringList wrappers[2] = {{}, asNobody ? nobody : QStringList()};
    for (int u = 0; u < 2; ++u) {
        const QString runtime = dir.filePath(QString("run%1").arg(u));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (u == 1 && asNobody) {
            ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
        }
        envs[u] = programEnvironment("");
        envs[u].remove("ZEPO_INSTANCE_LOCK");
        envs[u].insert("XDG_RUNTIME_DIR", runtime);
        envs[u].insert("XDG_STATE_HOME", runtime + "/state");
        envs[u].insert("HOME", runtime);
        envs[u].insert("USER", QString("schueler%1").arg(u));
        users[u] = std::make_unique<Running>(envs[u], wrappers[u]);
        ASSERT_TRUE(
            appears(users[u]->process, runtime + QString("/zepo-schueler%1.socket").arg(u)));
    }
    EXPECT_EQ(laterStart(envs[1], {}, wrappers[1]), 0);
    EXPECT_EQ(laterStart(envs[0], {}, wrappers[0]), 0);
    for (auto& user : users)
        EXPECT_EQ(user->process.state(), QProcess::Running);
}

}  // namespace
