#include <gtest/gtest.h>

#include <termios.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/qt_abort_key.h"
#include "measure/qt_serial_backend.h"
#include "measure/sim_process.h"
#include "platform/millisecond_clock.h"
#include "platform/text_encoding.h"
#include "support/scripted_desktop.h"

namespace zepo {
namespace {

/// The program's link on COM2, which is a pseudo-terminal served by zepo-sim.
struct PtyLink : ::testing::Test {
    SteadyMillisecondClock clock;
    test::ScriptedDesktop desktop;
    MeasurementDevices d{clock, desktop};
    QtSerialBackend* backend = nullptr;
    test::SimProcess sim;

    void start(const QStringList& args) {
        ASSERT_TRUE(sim.start(args));
        ::setenv("ZEPO_COM2", sim.path.c_str(), 1);
        auto b = std::make_unique<QtSerialBackend>();
        backend = b.get();
        d.serial.setBackend(std::move(b));
        d.serial.portName = "COM2";
    }
    void TearDown() override {
        d.serial.setBackend(nullptr);
        ::unsetenv("ZEPO_COM2");
    }
    static uint32_t msSince(std::chrono::steady_clock::time_point t0) {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - t0)
                                         .count());
    }
};

TEST_F(PtyLink, RsBoxExchangesByteForByte) {
    start({"--box=rsbox", "--e1=2", "--e2=1", "--extended"});
    ASSERT_TRUE(rsBoxOpen(d));

    // The line as the boxes expect it: 19200 baud 8N2, no flow control.
    termios tio{};
    ASSERT_EQ(tcgetattr(backend->port().handle(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B19200);
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_FALSE(tio.c_cflag & CRTSCTS);
    EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF));

    EXPECT_EQ(rsBoxReadChannel(d, 1), 102);
    EXPECT_EQ(rsBoxReadChannel(d, 2), 51);
    int16_t e1 = 0, e2 = 0;
    rsBoxReadBoth(d, e1, e2);
    EXPECT_EQ(e1, 102);
    EXPECT_EQ(e2, 51);
    EXPECT_TRUE(probeExtendedOutput(d));
    outputValue(d, 200);
    outputValueExtended(d, 0x105);
    d.serial.flushInput();  // the box has logged the last bytes once they are through
    d.serial.close();
    const std::vector<std::string> expected = {
        // rsBoxReadChannel(1)
        "rx B0", "rx D2", "tx 66", "rx D2", "tx 33", "rx D2", "tx 66",
        // rsBoxReadChannel(2)
        "rx B0", "rx D2", "tx 66", "rx D2", "tx 33",
        // rsBoxReadBoth
        "rx B0", "rx D2", "tx 66", "rx D2", "tx 33", "rx D2", "tx 66",
        // probe, outputs
        "rx 0D", "tx 21", "rx 51", "rx C8", "output C8", "rx 3A", "rx 05", "output-extended 05"};
    EXPECT_EQ(sim.stop(), expected);
}

TEST_F(PtyLink, PorbeWakeUpAndInputs) {
    start({"--box=porbe", "--e1=0.5", "--e2=1", "--e3=1.5", "--e4=2.55"});
    ASSERT_TRUE(porbeOpen(d));
    termios tio{};
    ASSERT_EQ(tcgetattr(backend->port().handle(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    const int16_t expected[] = {50, 100, 150, 255};
    for (int ch = 1; ch <= 4; ++ch)
        EXPECT_EQ(porbeReadChannel(d, ch), expected[ch - 1]);
    d.serial.close();
    std::vector<std::string> log = sim.stop();
    std::vector<std::string> wanted(10, "rx 00");
    for (const char* l : {"rx 07", "rx 01", "tx 32", "rx 07", "rx 02", "tx 64", "rx 07", "rx 03",
                          "tx 96", "rx 07", "rx 04", "tx FF"})
        wanted.push_back(l);
    EXPECT_EQ(log, wanted);
}

TEST_F(PtyLink, ASilentBoxTimesOutAfterHalfASecond) {
    start({"--silent"});
    ASSERT_TRUE(rsBoxOpen(d));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(d.serial.readByte(), -1);
    const uint32_t ms = msSince(t0);
    EXPECT_GE(ms, 500u);
    EXPECT_LT(ms, 900u);
    EXPECT_TRUE(d.serial.isOpen());
    EXPECT_FALSE(d.serial.lostPort());
}

TEST_F(PtyLink, ABoxThatVanishesMidExchangeIsADisconnect) {
    start({"--vanish-after=1", "--e1=2"});
    ASSERT_TRUE(rsBoxOpen(d));
    EXPECT_EQ(rsBoxReadChannel(d, 1), 102);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_LE(rsBoxReadChannel(d, 1), 0);  // the box is gone after the 0xB0
    EXPECT_TRUE(d.serial.lostPort());
    EXPECT_FALSE(d.serial.isOpen());
    // Detected from the hang-up, not waited out byte by byte.
    EXPECT_LT(msSince(t0), 700u);
    EXPECT_EQ(d.serial.readByte(), 0);
    EXPECT_EQ(sim.stop().back(), "vanished");
}

/// A long operation's sleep on the real clock wakes at once for a byte from the box and for
/// its vanishing: the measurement discards the one and notices the other, and never sits out
/// the (far) deadline.
TEST_F(PtyLink, ASleepWakesForAByteAndForAVanishedBox) {
    start({"--e1=2"});
    ASSERT_TRUE(rsBoxOpen(d));
    d.setAbortKey(std::make_unique<QtAbortKey>());
    LongOperationScope operation(d.abortKey());
    const auto t0 = std::chrono::steady_clock::now();

    ASSERT_EQ(d.serial.sendByte(0xD2), 0);  // answered, but nobody reads the answer
    for (int i = 0; i < 10 && !backend->port().bytesAvailable(); ++i)
        d.abortKey().sleepUntil(clock, clock.nowMs() + 60000);
    EXPECT_GT(backend->port().bytesAvailable(), 0);
    d.serial.flushInput();
    EXPECT_EQ(backend->port().bytesAvailable(), 0);
    EXPECT_TRUE(d.serial.isOpen());

    // The hang-up wakes the sleep; the port closes by itself, nobody reading, so that the
    // hung-up line cannot keep waking every sleep after.
    sim.stop();
    for (int i = 0; i < 10 && backend->port().isOpen(); ++i)
        d.abortKey().sleepUntil(clock, clock.nowMs() + 60000);
    EXPECT_FALSE(backend->port().isOpen());
    EXPECT_FALSE(d.serial.lostPort());  // not yet noticed by the link
    d.serial.flushInput();
    EXPECT_TRUE(d.serial.lostPort());
    EXPECT_FALSE(d.serial.isOpen());
    EXPECT_LT(msSince(t0), 10000u);
}

/// A window that counts its paints.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

/// Inside a long operation the half second a silent box takes per byte is slept in the event
/// queue: the windows are painted and a key is collected meanwhile, and the time-out stays.
TEST_F(PtyLink, ASilentBoxsTimeOutServesPaintsAndKeysInALongOperation) {
    start({"--silent"});
    ASSERT_TRUE(rsBoxOpen(d));
    d.setAbortKey(std::make_unique<QtAbortKey>());
    PaintCounter window;
    window.resize(50, 50);
    window.show();
    QCoreApplication::processEvents();
    LongOperationScope operation(d.abortKey());
    window.paints = 0;
    window.update();
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(d.serial.readByte(), -1);
    const uint32_t ms = msSince(t0);
    EXPECT_GE(ms, 500u);
    EXPECT_LT(ms, 900u);
    EXPECT_GE(window.paints, 1);
    EXPECT_TRUE(d.abortKey().pending());
    EXPECT_TRUE(d.serial.isOpen());
}

/// Answers that come late, one byte at a time: each is taken whole and in order, whether the
/// read finds it on the line itself or the long operation's sleep in the event queue took it
/// first into the port's own queue; what goes out stays byte for byte as it was.
TEST_F(PtyLink, LateAnswersAreTakenWholeFromTheLineOrFromThePortsQueue) {
    struct Case {
        const char* delay;
        bool inLongOperation;
    };
    for (const Case& c : {Case{"--byte-delay=0", true}, Case{"--byte-delay=1", true},
                          Case{"--byte-delay=7", true}, Case{"--byte-delay=7", false}}) {
        SCOPED_TRACE(std::string(c.delay) + (c.inLongOperation ? " in" : " out"));
        start({"--box=rsbox", "--e1=2", "--e2=1", c.delay});
        ASSERT_TRUE(rsBoxOpen(d));
        d.setAbortKey(std::make_unique<QtAbortKey>());
        {
            std::unique_ptr<LongOperationScope> operation;
            if (c.inLongOperation) operation = std::make_unique<LongOperationScope>(d.abortKey());
            for (int i = 0; i < 3; ++i) {
                int16_t e1 = 0, e2 = 0;
                rsBoxReadBoth(d, e1, e2);
                EXPECT_EQ(e1, 102);
                EXPECT_EQ(e2, 51);
                outputValue(d, 0x40 + i);
            }
            EXPECT_FALSE(d.serial.failed());
        }
        d.serial.flushInput();
        d.serial.close();
        std::vector<std::string> expected;
        for (const std::string out : {"40", "41", "42"})
            expected.insert(expected.end(), {"rx B0", "rx D2", "tx 66", "rx D2", "tx 33", "rx D2",
                                             "tx 66", "rx 51", "rx " + out, "output " + out});
        EXPECT_EQ(sim.stop(), expected);
        d.serial.setBackend(nullptr);
        d.setAbortKey(std::make_unique<NoAbortKey>());
    }
}

TEST_F(PtyLink, GarbageFromTheBoxIsJustBytes) {
    start({"--garbage-every=2", "--e1=2", "--e2=1"});
    ASSERT_TRUE(rsBoxOpen(d));
    for (int i = 0; i < 4; ++i) {
        const int16_t r = rsBoxReadChannel(d, 1);
        EXPECT_TRUE(r == 102 || r == 51 || r == 0xA5) << r;
        int16_t e1 = 0, e2 = 0;
        rsBoxReadBoth(d, e1, e2);
        EXPECT_GE(e1, 0);
        EXPECT_GE(e2, 0);
    }
}

TEST_F(PtyLink, APortThatDoesNotExist) {
    start({});
    ::setenv("ZEPO_COM4", "/nonexistent/tty", 1);
    d.serial.portName = "COM4";
    EXPECT_FALSE(rsBoxOpen(d));
    ::unsetenv("ZEPO_COM4");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text.rfind(
                  cp1252("Schittstelle COM4 kann nicht geöffnet werden!\n\n"), 0),
              0u);
}

}  // namespace
}  // namespace zepo
