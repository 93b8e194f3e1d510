/*
 * Serial port handling is checked here against real devices of the operating system:
 * pseudo-terminals, symbolic links, plain files and FIFOs. The first tests take the port list and
 * the stored choices alone, then openFailureOf sends one device path after another through the
 * backend and hands back the reported cause. The ChosenPort tests join the parts: the link's
 * devicePath turns COM2 into a path, from the environment variable if it is set and otherwise from
 * the stored choice, and a simulator process answers at the other end. Re-pointing a symbolic link
 * plays the part of an adapter that comes back under another number.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSerialPort>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/qt_port_choices.h"
#include "measure/qt_serial_backend.h"
#include "measure/qt_serial_port_list.h"
#include "measure/sim_process.h"
#include "platform/millisecond_clock.h"
#include "support/scripted_desktop.h"

namespace zepo {
namespace {

namespace fs = std::filesystem;

/// A pseudo-terminal pair that stands in for a USB adapter: the test holds the master side.
struct Pty {
    int master = -1;
    std::string slave;
    // If any step fails, slave stays empty, so a test can check it before relying on the pair.
    Pty() {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The slave side cannot be opened until grantpt and unlockpt have both succeeded on the
        // master.
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slave = ::ptsname(master);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
};

// Removes the link itself and not its target. The error code swallows the case that no link exists
// yet, while create_symlink throws if the name is still taken, so the removal has to come first.
void relink(const fs::path& link, const std::string& target) {
    std::error_code ec;
    fs::remove(link, ec);
    fs::create_symlink(target, link);
}

TEST(QtSerialPortList, ListsTheLinkedAdaptersAndFollowsARenumbering) {
    QTemporaryDir dir;
    const fs::path byId = dir.path().toStdString();
    Pty a, b;
    ASSERT_FALSE(a.slave.empty());
    ASSERT_FALSE(b.slave.empty());
    // The space and the umlaut check that such a name comes through the listing unchanged.
    const fs::path adapter = byId / "usb-Maker_Adapter Gerät 1-if00-port0";
    relink(adapter, a.slave);
    relink(byId / "usb-gone-if00", "/dev/nowhere-at-all");  // a link to nowhere
    QtSerialPortList list(byId);

    // Asks for the present ports anew on each call, so a link changed in between is seen. The
    // result is a copy and does not depend on the list it was found in.
    auto find = [&](const std::string& stable) -> std::optional<SerialPortInfo> {
        for (const SerialPortInfo& p : list.presentPorts())
            if (p.stableName == stable) return p;
        return std::nullopt;
    };
    auto port = find(adapter.string());
    ASSERT_TRUE(port);
    // The list reports the resolved device, so the expected value is made canonical as well.
    EXPECT_EQ(port->device, fs::canonical(a.slave).string());
    EXPECT_TRUE(port->usb);
    // What gets saved is the stable name and not the device, which is why a renumbering does not
    // invalidate a saved choice.
    EXPECT_EQ(port->savedName(), adapter.string());
    EXPECT_FALSE(find((byId / "usb-gone-if00").string()));

    // Unplugged and plugged again under another number: the same stable name, a new device.
    relink(adapter, b.slave);
    port = find(adapter.string());
    ASSERT_TRUE(port);
    EXPECT_EQ(port->device, fs::canonical(b.slave).string());

    // A folder that is not there lists what Qt finds and nothing else.
    QtSerialPortList none(byId / "missing");
    // rfind with start position 0 matches only at the beginning, so this rejects each stable name
    // that lies under the temporary folder.
    for (const SerialPortInfo& p : none.presentPorts())
        EXPECT_TRUE(p.stableName.empty() || p.stableName.rfind(byId.string(), 0) != 0);
}

TEST(QtPortChoices, AChoiceIsKeptInTheUsersFileAndCanBeTakenBack) {
    QTemporaryDir dir;
    // The folder "zepo" does not exist yet, so storing a choice has to create it too.
    const QString file = dir.filePath(QStringLiteral("zepo/ports.ini"));
    {
        QtPortChoices choices(file);
        choices.choose(2, "/dev/serial/by-id/usb-Gerät mit Leerzeichen-if00");
        choices.choose(7, "/dev/ttyS9");  // no such COM port: ignored
    }
    EXPECT_TRUE(fs::exists(file.toStdString()));  // on the disk, not only in Qt's cache
    // A second object on the same file proves that the choice comes from the file and not from the
    // memory of the first.
    QtPortChoices again(file);
    EXPECT_EQ(again.chosen(2), "/dev/serial/by-id/usb-Gerät mit Leerzeichen-if00");
    EXPECT_EQ(again.chosen(1), "");
    // An empty name takes the choice back, and an empty answer from chosen means that there is
    // none.
    again.choose(2, "");
    EXPECT_EQ(QtPortChoices(file).chosen(2), "");
    EXPECT_TRUE(QtPortChoices::userFile().endsWith(QStringLiteral("/zepo/ports.ini")));
}

/// Opens device as COM3 through the program's backend and returns why it failed.
SerialOpenFailure openFailureOf(const std::string& device, bool* opened = nullptr) {
    // The resolver ignores the name it is given, so COM3 is only a label and device is what gets
    // opened.
    QtSerialBackend backend([device](std::string_view) { return device; });
    const bool ok = backend.open("COM3", LineSetting{});
    if (opened) *opened = ok;
    // The failure is read after the close, so closing must leave it intact.
    backend.close();
    return backend.openFailure();
}

TEST(QtSerialBackendOpen, EachCauseOfAFailedOpenIsTold) {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("plain file")).toStdString();
    { std::ofstream(file) << "x"; }
    // Opening a FIFO for one direction can block until somebody opens the other end; the time
    // limit below would show such a wait.
    const std::string fifo = dir.filePath(QStringLiteral("fifo")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link itself exists but its target does not, and this must count as a missing device.
    const std::string dangling = dir.filePath(QStringLiteral("by-id link")).toStdString();
    fs::create_symlink("/dev/nowhere-at-all", dangling);
    struct Case {
        std::string device;
        SerialFault fault;
    };
    for (const Case& c :
         {Case{"/dev/ttyZEPO-nicht-da", SerialFault::Missing}, Case{dangling, SerialFault::Missing},
          Case{file, SerialFault::NotATty}, Case{fifo, SerialFault::NotATty}}) {
        SCOPED_TRACE(c.device);
        const auto t0 = std::chrono::steady_clock::now();
        // Starts as true so that the false expected below must have been written by the call.
        bool opened = true;
        const SerialOpenFailure f = openFailureOf(c.device, &opened);
        EXPECT_FALSE(opened);
        EXPECT_EQ(f.fault, c.fault);
        // The path is reported as it was given: for the dangling link that is the link and not its
        // target.
        EXPECT_EQ(f.device, c.device);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));  // no hang
    }
}

TEST(QtSerialBackendOpen, ADeviceHeldByAnotherProgramIsBusy) {
    Pty pty;
    QSerialPort other;
    // QSerialPort claims the device for itself, which makes it the other program here.
    other.setPortName(QString::fromStdString(pty.slave));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    bool opened = true;
    const SerialOpenFailure f = openFailureOf(pty.slave, &opened);
    EXPECT_FALSE(opened);
    EXPECT_EQ(f.fault, SerialFault::Busy) << f.systemText;
    other.close();
    // After a successful open the fault reads Other, so the fault alone does not tell success from
    // failure; the flag does.
    EXPECT_EQ(openFailureOf(pty.slave, &opened).fault, SerialFault::Other);
    EXPECT_TRUE(opened);
}

// As a user without access to the device: as root the child gives up root and with it every
// capability first.
TEST(QtSerialBackendOpen, NoPermissionNamesTheDevicesGroup) {
    Pty pty;
    ASSERT_FALSE(pty.slave.empty());
    struct stat st {};
    ASSERT_EQ(::stat(pty.slave.c_str(), &st), 0);
    // Stays empty if the group id has no entry; the backend is then expected to report an empty
    // group as well.
    const std::string group = ::getgrgid(st.st_gid) ? ::getgrgid(st.st_gid)->gr_name : "";
    // An ordinary user owns the slave side and could open it, so all mode bits are taken away.
    // Root is not stopped by mode bits, hence the change of user in the child.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(pty.slave.c_str(), 0), 0);
    }
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The user id goes last, because changing the groups needs the rights that setuid gives
        // away.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        // A failed expectation in the child would not reach the parent's report, so the exit code
        // carries the result: 2 root not given up, 3 opened after all, 4 another fault, 5 the
        // wrong group, 0 as expected. _exit skips the exit handlers inherited from the test
        // program.
        bool opened = true;
        const SerialOpenFailure f = openFailureOf(pty.slave, &opened);
        ::_exit(opened ? 3 : f.fault != SerialFault::NoPermission ? 4 : f.group != group ? 5 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to look at.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

/// The link on COM2 behind a by-id link, against zepo-sim.
struct ChosenPort : ::testing::Test {
    SteadyMillisecondClock clock;
    test::ScriptedDesktop desktop;
    MeasurementDevices d{clock, desktop};
    QTemporaryDir dir;
    // Initialised from dir, so it has to be declared after it.
    fs::path link = fs::path(dir.path().toStdString()) / "usb-ZEPO_Box-if00";

    void SetUp() override {
        ::unsetenv("ZEPO_COM2");
        SerialLink& s = d.serial;
        // The backend asks the link for the path by name. The lambda refers to the link that owns
        // the backend, which TearDown removes before the devices go.
        s.setBackend(std::make_unique<QtSerialBackend>(
            [&s](std::string_view name) { return s.devicePath(name); }));
        s.portChoices().choose(2, link.string());
        s.portName = "COM2";
    }
    void TearDown() override {
        d.serial.setBackend(nullptr);
        ::unsetenv("ZEPO_COM2");
    }
};

TEST_F(ChosenPort, ASavedByIdPortIsFoundAfterRenumbering) {
    test::SimProcess first;
    ASSERT_TRUE(first.start({"--e1=2"}));
    relink(link, first.path);
    ASSERT_TRUE(rsBoxOpen(d));
    EXPECT_EQ(rsBoxReadChannel(d, 1), 102);
    d.serial.close();
    first.stop();

    test::SimProcess second;  // the adapter again, as another /dev/pts number
    ASSERT_TRUE(second.start({"--e1=4"}));
    relink(link, second.path);
    ASSERT_TRUE(rsBoxOpen(d));
    // The box answers 51 per unit: 2 gives 102 and 4 gives 204, so 204 can only come from the
    // second simulator.
    EXPECT_EQ(rsBoxReadChannel(d, 1), 204);
}

TEST_F(ChosenPort, TheEnvironmentWinsOverTheChoice) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--e1=2"}));
    // The stored choice leads nowhere, so the port can open only through the environment variable.
    relink(link, "/dev/nowhere-at-all");
    ::setenv("ZEPO_COM2", sim.path.c_str(), 1);
    ASSERT_TRUE(rsBoxOpen(d));
    EXPECT_EQ(rsBoxReadChannel(d, 1), 102);
}

// Another program reading the same device takes answers away: readings time out, but the
// port is not reported lost.
TEST_F(ChosenPort, ASecondReaderIsNoHangUp) {
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({"--e1=2"}));
    relink(link, sim.path);
    ASSERT_TRUE(rsBoxOpen(d));
    // Non-blocking, so that the read below returns at once if the link was quicker and took the
    // byte.
    const int thief = ::open(sim.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(thief, 0);
    for (int i = 0; i < 3; ++i) {
        d.serial.sendByte(kRsBoxStart);
        d.serial.sendByte(kRsBoxNext);
        // The thief takes the answer the moment it comes, when it gets it first.
        pollfd p{thief, POLLIN, 0};
        char stolen[16];
        // The empty body only consumes the result of read; it does not matter who got the byte.
        if (::poll(&p, 1, 200) > 0 && ::read(thief, stolen, sizeof stolen) < 0) {
        }
        // Yields a byte or times out, depending on who was first, so only the state of the port is
        // checked.
        d.serial.readByte();
        EXPECT_FALSE(d.serial.lostPort());
        EXPECT_TRUE(d.serial.isOpen());
    }
    ::close(thief);
}

}  // namespace
}  // namespace zepo
