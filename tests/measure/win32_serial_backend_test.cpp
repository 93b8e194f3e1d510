// The serial backend on the Windows communications API. The open failures need no port; the
// exchanges run when the serial ports script (tests/e2e/wine_serial_ports.sh) has put zepo-sim
// behind COM ports of Wine and named them in $ZEPO_TEST_COM_BOX, _SILENT and _VANISH.

#ifdef _WIN32

#include "measure/win32_serial_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/temp_dir.h"
#include "measure/abort_key.h"
#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "platform/millisecond_clock.h"
#include "platform/text_encoding.h"
#include "support/scripted_desktop.h"

namespace zepo {
namespace {

std::unique_ptr<Win32SerialBackend> backendFor(const std::string& device) {
    return std::make_unique<Win32SerialBackend>([device](std::string_view) { return device; });
}

std::string cp1252Of(const std::string& utf8) {
    return cp1252(Utf8View(utf8));
}

TEST(Win32SerialOpen, EachRefusalHasItsFaultAndTheSystemsWords) {
    test::TempDir dir;
    const std::string file = dir.file("messung.txt");
    std::ofstream(file) << "1;2\n";
    struct Case {
        const char* name;
        std::string device;
        SerialFault fault;
    };
    const std::vector<Case> cases = {
        {"a COM port that is not there", "\\\\.\\COM199", SerialFault::Missing},
        {"a folder", dir.path(), SerialFault::NotATty},
        {"a file", file, SerialFault::NotATty},
        {"the null device", "NUL", SerialFault::NotATty},
        {"a name no device can have", "\\\\.\\COM1<>", SerialFault::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto backend = backendFor(c.device);
        EXPECT_FALSE(backend->open("COM2", LineSetting{}));
        const SerialOpenFailure f = backend->openFailure();
        EXPECT_EQ(f.fault, c.fault);
        EXPECT_EQ(f.device, c.device);
        if (c.fault != SerialFault::NotATty) {
            EXPECT_FALSE(f.systemText.empty());
            EXPECT_EQ(f.systemText.find("Fehler "), std::string::npos) << f.systemText;
            EXPECT_NE(f.systemText.back(), '\n');
        }
        uint8_t b = 0;
        EXPECT_EQ(backend->read(b, 0), SerialStatus::Disconnected);
        EXPECT_EQ(backend->write(0x55, 0), SerialStatus::Disconnected);
    }
}

TEST(Win32SerialOpen, TheUserIsToldTheCauseInTheSystemsWords) {
    struct Case {
        const char* name;
        std::string device;
        std::string cause;  ///< besides the first line, cp1252
    };
    const std::vector<Case> cases = {
        {"missing", "\\\\.\\COM199", "Gerät \\\\.\\COM199: nicht vorhanden."},
        {"no device name", "\\\\.\\COM1<>", ""},  // the system's words, see below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteadyMillisecondClock clock;
        test::ScriptedDesktop desktop;
        MeasurementDevices d{clock, desktop};
        auto backend = backendFor(c.device);
        Win32SerialBackend& b = *backend;
        d.serial.setBackend(std::move(backend));
        EXPECT_EQ(d.serial.open("COM2", 19200, 8), -1);
        ASSERT_EQ(desktop.messages.size(), 1u);
        const std::string& text = desktop.messages[0].text;
        EXPECT_EQ(text.rfind(cp1252Of("Schittstelle COM2 kann nicht geöffnet werden!\n\n"), 0), 0u)
            << text;
        const std::string cause =
            c.cause.empty() ? "Gerät " + c.device + ": " + b.openFailure().systemText : c.cause;
        EXPECT_NE(text.find(cp1252Of(cause)), std::string::npos) << text;
    }
}

// Windows refuses a second open of a COM port, Wine does not: the codes as Windows gives them.
TEST(Win32SerialOpen, RefusalCodesAsFaults) {
    struct Case {
        uint32_t error;
        bool directory;
        SerialFault fault;
    };
    const std::vector<Case> cases = {
        {2, false, SerialFault::Missing},     // ERROR_FILE_NOT_FOUND
        {3, false, SerialFault::Missing},     // ERROR_PATH_NOT_FOUND
        {1167, false, SerialFault::Missing},  // ERROR_DEVICE_NOT_CONNECTED
        {5, false, SerialFault::Busy},        // ERROR_ACCESS_DENIED: another program has it
        {5, true, SerialFault::NotATty},      // ... or it is a folder
        {32, false, SerialFault::Busy},       // ERROR_SHARING_VIOLATION
        {123, false, SerialFault::Other},     // ERROR_INVALID_NAME
        {31, false, SerialFault::Other},      // ERROR_GEN_FAILURE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(serialOpenFault(c.error, c.directory), c.fault);
    }
}

TEST(Win32SerialOpen, TheSystemsWordsForAnErrorCode) {
    EXPECT_EQ(windowsErrorText(0xDEAD0000u), "Fehler 3735879680");
    const std::string text = windowsErrorText(2) /* ERROR_FILE_NOT_FOUND */;
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

/// A COM port of Wine with zepo-sim behind it, named by $variable; skipped without.
std::string simulatedPort(const char* variable) {
    const char* port = std::getenv(variable);
    return port && *port ? std::string("\\\\.\\") + port : std::string();
}

std::vector<std::string> linesOf(const char* variable) {
    std::vector<std::string> lines;
    const char* path = std::getenv(variable);
    if (!path) return lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

uint32_t msSince(std::chrono::steady_clock::time_point t0) {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count());
}

/// Plays the shell inside a long operation: its sleeps would serve events, here they only
/// sleep, and each is noted.
class ServingKeys : public AbortKey {
public:
    bool pending() override { return false; }
    bool take() override { return false; }
    bool servesEvents() const override { return true; }
    void sleepUntil(MillisecondClock& clock, uint32_t deadline) override {
        sleeps.push_back(deadline - clock.nowMs());
        clock.sleepUntil(deadline);
    }
    std::vector<uint32_t> sleeps;
};

struct Win32SimPort : ::testing::Test {
    SteadyMillisecondClock clock;
    test::ScriptedDesktop desktop;
    MeasurementDevices d{clock, desktop};
    Win32SerialBackend* backend = nullptr;

    void attach(const char* variable) {
        const std::string device = simulatedPort(variable);
        if (device.empty()) GTEST_SKIP() << variable << " names no simulated COM port";
        auto b = backendFor(device);
        backend = b.get();
        d.serial.setBackend(std::move(b));
        d.serial.portName = "COM2";
    }
};

TEST_F(Win32SimPort, RsBoxExchangesByteForByteOnTheBoxesLine) {
    attach("ZEPO_TEST_COM_BOX");
    if (IsSkipped()) return;
    ASSERT_TRUE(rsBoxOpen(d)) << (desktop.messages.empty() ? "" : desktop.messages[0].text);

    Win32LineState line;
    ASSERT_TRUE(backend->lineState(line));
    EXPECT_EQ(line.baudRate, 19200u);
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.parity, 0);    // NOPARITY
    EXPECT_EQ(line.stopBits, 2);  // TWOSTOPBITS
    EXPECT_FALSE(line.handshake);

    EXPECT_EQ(rsBoxReadChannel(d, 1), 102);
    EXPECT_EQ(rsBoxReadChannel(d, 2), 51);
    outputValue(d, 200);
    // The simulator logs what it got once it has answered: after the probe's answer the log
    // holds everything before it.
    EXPECT_TRUE(probeExtendedOutput(d));
    d.serial.close();
    EXPECT_TRUE(desktop.messages.empty());
    const std::vector<std::string> expected = {
        "rx B0", "rx D2", "tx 66",    "rx D2", "tx 33", "rx D2", "tx 66",  // E1
        "rx B0", "rx D2", "tx 66",    "rx D2", "tx 33",                    // E2
        "rx 51", "rx C8", "output C8"};
    std::vector<std::string> log = linesOf("ZEPO_TEST_BOX_LOG");
    if (log.size() > expected.size()) log.resize(expected.size());
    EXPECT_EQ(log, expected);
}

TEST_F(Win32SimPort, ASilentBoxTimesOutAfterHalfASecond) {
    attach("ZEPO_TEST_COM_SILENT");
    if (IsSkipped()) return;
    ASSERT_TRUE(rsBoxOpen(d));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(d.serial.readByte(), -1);
    const uint32_t ms = msSince(t0);
    EXPECT_GE(ms, 500u);
    EXPECT_LT(ms, 900u);
    EXPECT_TRUE(d.serial.noAnswer());
    EXPECT_TRUE(d.serial.isOpen());
    EXPECT_FALSE(d.serial.lostPort());
}

/// No byte wakes the shell's sleep on Windows: inside a long operation the half second is
/// slept in short slices, each followed by a look at the line, and the time-out stays.
TEST_F(Win32SimPort, InsideALongOperationTheWaitIsSleptInSlices) {
    attach("ZEPO_TEST_COM_SILENT");
    if (IsSkipped()) return;
    ASSERT_TRUE(rsBoxOpen(d));
    auto k = std::make_unique<ServingKeys>();
    ServingKeys& keys = *k;
    d.setAbortKey(std::move(k));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(d.serial.readByte(), -1);
    const uint32_t ms = msSince(t0);
    EXPECT_GE(ms, 500u);
    EXPECT_LT(ms, 900u);
    ASSERT_FALSE(keys.sleeps.empty());
    EXPECT_LE(*std::max_element(keys.sleeps.begin(), keys.sleeps.end()), 5u);
}

TEST_F(Win32SimPort, ABoxThatVanishesIsADisconnect) {
    attach("ZEPO_TEST_COM_VANISH");
    if (IsSkipped()) return;
    ASSERT_TRUE(rsBoxOpen(d));
    EXPECT_EQ(rsBoxReadChannel(d, 1), 102);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_LE(rsBoxReadChannel(d, 1), 0);  // the box is gone after the 0xB0
    EXPECT_TRUE(d.serial.lostPort()) << backend->lastError();
    EXPECT_FALSE(d.serial.isOpen());
    // Wine ends no waiting read at the hang-up: one time-out, then the next write fails. Not
    // every answer waited out, though.
    EXPECT_LT(msSince(t0), 1200u);
    d.serial.reportFailure();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.messages[0].text.find("ist unterbrochen"), std::string::npos);
}

}  // namespace
}  // namespace zepo

#endif
