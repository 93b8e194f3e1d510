/*
 * Checks the bytes, return values and waiting times of the exchanges with the RS-BOX, PORBE and
 * COMPACT boxes, and also serial device names and the simulators' signal models. In the link tests
 * a call on the devices passes through the serial link into a fake backend, which hands each byte
 * to a simulated box, queues its answers and records the traffic. Link, keys and fake run on one
 * manual clock, so time-outs cost no real time and elapsed milliseconds can be compared exactly. A
 * backend must be attached before the port is opened. The card tests use a recording or simulated
 * card instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure_fakes.h"
#include "platform/text_encoding.h"
#include "simulators/signal_model.h"
#include "simulators/simulated_card.h"
#include "support/environment.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::constantRaw;
using test::FakeBoxBackend;

/// An RS-BOX (or PORBE box) behind the link, E1 = 102 raw, E2 = 51, E3 = 153, E4 = 204.
struct LinkFixture : ::testing::Test {
    test::TestApp t{false};
    MeasurementDevices& d = t.app.devices;
    // Traffic is recorded here and not in the backend, so it can still be read after the link has
    // closed the port. It accumulates across openings until a test clears it.
    FakeBoxBackend::Shared wire;
    // Not owned: the serial link holds the backend. Null until attach, and each attach points it
    // at a new fake.
    FakeBoxBackend* box = nullptr;

    // Puts a new fake box behind the link without opening the port, for tests that must prepare
    // the fake or the port name first. The inputs in the caller's options are overwritten.
    void attach(BoxOptions options = {}) {
        // The full scale must match the box's converter for the raw values to come back unchanged:
        // 102 stands for 102 / 255 * 5 = 2.0 V at an RS-BOX but 102 / 255 * 2.55 = 1.02 V at a
        // PORBE.
        const double fs = options.kind == BoxOptions::Kind::Porbe ? 2.55 : 5.0;
        options.inputs = {constantRaw(102, fs), constantRaw(51, fs), constantRaw(153, fs),
                          constantRaw(204, fs)};
        auto backend = std::make_unique<FakeBoxBackend>(t.clock, options, wire);
        // Taken before the move, which leaves backend null.
        box = backend.get();
        d.serial.setBackend(std::move(backend));
    }
    void openRsBox(BoxOptions options = {}) {
        attach(options);
        ASSERT_TRUE(rsBoxOpen(d));
        // Drops anything sent while opening, so that a test compares the bytes of its own exchange
        // alone.
        wire.sent.clear();
    }
};

// Runs one call per row against a newly opened box and compares its result and the complete list
// of bytes sent. In the RS-BOX rows each 0xD2 fetches one answer, so E1, which comes third, needs
// one fetch more than E2.
TEST_F(LinkFixture, BytesOnTheWireForEachExchange) {
    struct Case {
        const char* name;
        BoxOptions::Kind kind;
        bool extended;
        std::function<int(MeasurementDevices&)> run;
        std::vector<uint8_t> sent;
        int result;
    };
    const std::vector<Case> cases = {
        {"E1 of the RS-BOX: the first answer is dropped, the third is E1",
         BoxOptions::Kind::RsBox,
         false,
         [](MeasurementDevices& d) { return rsBoxReadChannel(d, 1); },
         {0xB0, 0xD2, 0xD2, 0xD2},
         102},
        {"E2 of the RS-BOX is the second answer",
         BoxOptions::Kind::RsBox,
         false,
         [](MeasurementDevices& d) { return rsBoxReadChannel(d, 2); },
         {0xB0, 0xD2, 0xD2},
         51},
        {"both inputs in one exchange",
         BoxOptions::Kind::RsBox,
         false,
         [](MeasurementDevices& d) {
             int16_t e1 = 0, e2 = 0;
             readBothChannels(d, e1, e2);
             // Packs both readings into the single int a row can compare: 102 * 1000 + 51 =
             // 102051. Swapped channels would give 51102.
             return e1 * 1000 + e2;
         },
         {0xB0, 0xD2, 0xD2, 0xD2},
         102051},
        {"a PORBE input",
         BoxOptions::Kind::Porbe,
         false,
         [](MeasurementDevices& d) { return porbeReadChannel(d, 3); },
         {0x07, 0x03},
         153},
        {"the probe answered with '!'",
         BoxOptions::Kind::RsBox,
         true,
         [](MeasurementDevices& d) { return int{probeExtendedOutput(d)}; },
         {0x0D},
         1},
        {"the probe not answered",
         BoxOptions::Kind::RsBox,
         false,
         [](MeasurementDevices& d) { return int{probeExtendedOutput(d)}; },
         {0x0D},
         0},
        {"an output value: Q and the low byte",
         BoxOptions::Kind::RsBox,
         false,
         [](MeasurementDevices& d) {
             // 0x1C8 does not fit into a byte: the high part is dropped and C8 follows the Q
             // (0x51).
             outputValue(d, 0x1C8);
             return 0;
         },
         {0x51, 0xC8},
         0},
        {"an extended output value",
         BoxOptions::Kind::RsBox,
         true,
         [](MeasurementDevices& d) {
             outputValueExtended(d, 77);
             return 0;
         },
         {0x3A, 77},
         0},
    };
    // The same bytes whether the driver takes none, one or all of those handed together.
    for (const std::size_t atOnce : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", at once " + std::to_string(atOnce));
            BoxOptions options;
            options.kind = c.kind;
            options.extendedOutput = c.extended;
            openRsBox(options);
            // Set after the opening, so it bears on the exchange under test. With 0 the fake takes
            // nothing from writeAtOnce and all bytes have to come through write; with 1 the second
            // byte of a pair is left for write.
            box->takesAtOnce = atOnce;
            EXPECT_EQ(c.run(d), c.result);
            EXPECT_EQ(wire.sent, c.sent);
            d.serial.close();
        }
    }
}

TEST_F(LinkFixture, OutputValuesReachTheBoxLog) {
    BoxOptions options;
    options.extendedOutput = true;
    openRsBox(options);
    outputValue(d, 200);
    outputValueExtended(d, 5);
    const auto& log = box->box.log;
    // 200 is C8 in hex. The log is searched and not compared as a whole, since the other call
    // leaves its own entry there.
    EXPECT_NE(std::find(log.begin(), log.end(), "output C8"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "output-extended 05"), log.end());
}

// Opens the same port twice, first for the RS-BOX and then for the PORBE. The sent bytes are not
// cleared in between, so finding exactly ten zeros also shows that rsBoxOpen sends nothing itself.
TEST_F(LinkFixture, OpenSetsTheLineAndDiscardsWhatWaits) {
    attach();
    box->inject({1, 2, 3});
    d.serial.portName = "COM3";
    ASSERT_TRUE(rsBoxOpen(d));
    EXPECT_TRUE(d.serial.isOpen());
    d.serial.close();
    const uint32_t before = t.clock.nowMs();
    ASSERT_TRUE(porbeOpen(d));
    EXPECT_EQ(wire.opened, (std::vector<std::string>{"COM3 19200 8", "COM3 9600 8"}));
    // The PORBE wake-up: ten zeros, 2 ms apart.
    EXPECT_EQ(wire.sent, std::vector<uint8_t>(10, 0x00));
    // 10 zeros * 2 ms = 20 ms. The start time is taken after the close, so the first opening does
    // not count.
    EXPECT_EQ(t.clock.nowMs() - before, 20u);
    // What waited before the open is gone: the next read times out.
    EXPECT_EQ(d.serial.readByte(), -1);
}

TEST_F(LinkFixture, APortThatCannotBeOpenedIsReportedAndTheKeysDiscarded) {
    attach();
    box->missing.insert("COM4");
    auto keys = std::make_unique<test::TimedKeys>(t.clock);
    // Three messages wait before the open fails, so the count of 0 at the end shows that they were
    // taken out on the way.
    keys->queueNow(3);
    test::TimedKeys& k = *keys;
    d.setAbortKey(std::move(keys));
    d.serial.portName = "COM4";
    EXPECT_FALSE(rsBoxOpen(d));
    EXPECT_FALSE(d.serial.isOpen());
    EXPECT_EQ(d.serial.portId, -1);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    // rfind with position 0 tests for a prefix: it gives 0 if the text begins this way and npos
    // otherwise. The rest of the message is left open.
    EXPECT_EQ(t.desktop.messages[0].text.rfind(
                  cp1252("Schittstelle COM4 kann nicht geöffnet werden!\n\n"), 0),
              0u);
    EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(k.queued(), 0);
}

TEST_F(LinkFixture, WithNoPortOpenNothingIsTouched) {
    attach();
    const uint32_t before = t.clock.nowMs();
    // A closed port answers 0 at once, unlike the -1 of a time-out on an open one. The return
    // value alone does not tell a closed port from a received zero byte.
    EXPECT_EQ(d.serial.readByte(), 0);
    EXPECT_EQ(d.serial.sendByte(0xB0), 0);
    d.serial.flushInput();
    EXPECT_FALSE(probeExtendedOutput(d));
    EXPECT_EQ(t.clock.nowMs(), before);
    EXPECT_TRUE(wire.sent.empty());
}

TEST_F(LinkFixture, ASilentBoxTimesOutAfter500msPerByte) {
    BoxOptions options;
    options.silent = true;
    openRsBox(options);
    uint32_t before = t.clock.nowMs();
    EXPECT_EQ(d.serial.readByte(), -1);
    EXPECT_GT(t.clock.nowMs() - before, 500u);
    EXPECT_LE(t.clock.nowMs() - before, 502u);

    before = t.clock.nowMs();
    EXPECT_EQ(rsBoxReadChannel(d, 1), -1);
    // Each byte waits out its own time-out, 3 * 501 = 1503 ms: the reading does not give up after
    // the first missing answer.
    EXPECT_GE(t.clock.nowMs() - before, 1503u);  // three answers awaited
    EXPECT_LT(t.clock.nowMs() - before, 1600u);
    // The -1 of a failed reading is converted like any other raw value, to about -0.0196 V here
    // and -0.01 V for the PORBE. Raw values from 0 to 255 give no negative voltage, so the sign
    // marks the failure.
    EXPECT_EQ(toVolts(InterfaceKind::RsBox, -1), -5.0 / 255);
    EXPECT_DOUBLE_EQ(toVolts(InterfaceKind::Porbe, -1), -0.01);
}

// Fixes the edge of the time-out: a byte at 500 ms is still taken, and without one the wait ends
// at 501 ms. The result and the time must be the same whether the wait happens in the backend's
// read or asleep in the shell's events.
TEST_F(LinkFixture, AByteEndsTheReadsWaitAtOnceAndNoneEndsItAtTheTimeOut) {
    struct Case {
        std::string name;
        bool serving;  ///< inside a long operation of the shell: asleep in its events
        int byteAtMs;  ///< when a byte comes, -1 for never
        int16_t expected;
        uint32_t elapsed;
    };
    const std::vector<Case> cases = {
        {"a byte after 120 ms", false, 120, 0x55, 120},
        {"a byte after 120 ms, serving events", true, 120, 0x55, 120},
        {"a byte after 2 ms, serving events", true, 2, 0x55, 2},
        {"a byte at the last moment, serving events", true, 500, 0x55, 500},
        {"none", false, -1, -1, 501},
        {"none, serving events", true, -1, -1, 501},
        {"one too late, serving events", true, 800, -1, 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto k = std::make_unique<test::TimedKeys>(t.clock);
        test::TimedKeys& keys = *k;
        keys.serving = c.serving;
        d.setAbortKey(std::move(k));
        BoxOptions silent;
        silent.silent = true;
        openRsBox(silent);
        const uint32_t before = t.clock.nowMs();
        // The guard keeps -1 from wrapping round: before + 0xFFFFFFFF is before - 1, a time
        // already past, and the byte would arrive at once instead of never.
        if (c.byteAtMs >= 0) box->injectAt(before + static_cast<uint32_t>(c.byteAtMs), 0x55);
        const int sleepsBefore = t.clock.sleeps();
        EXPECT_EQ(d.serial.readByte(), c.expected);
        EXPECT_EQ(t.clock.nowMs() - before, c.elapsed);
        // Two sleeps at most for the whole wait, even one of 501 ms, rule out polling in short
        // steps. The alarm set by injectAt is what ends a sleep early.
        EXPECT_LE(t.clock.sleeps() - sleepsBefore, 2);
        d.serial.close();
        t.clock.advance(1000);  // past any byte still to come
    }
}

/// A backend whose input wakes no sleep in the event queue (the Windows one): the wait is
/// slept in short slices with a look at the line between them, so that a byte is taken soon
/// after it came and the time-out stays where it was.
TEST_F(LinkFixture, WhenInputWakesNoSleepTheWaitIsSleptInSlices) {
    struct Case {
        std::string name;
        int byteAtMs;  ///< when a byte comes, -1 for never
        int16_t expected;
        // A range, because the byte is noticed at the next look at the line: one that comes at 120
        // ms may be taken as late as 128 ms. The time-out itself must still fall at exactly 501
        // ms.
        uint32_t earliest, latest;
    };
    const std::vector<Case> cases = {
        {"a byte after 120 ms", 120, 0x55, 120, 128},
        {"a byte after 2 ms", 2, 0x55, 2, 2},
        {"a byte at the last moment", 500, 0x55, 500, 501},
        {"none", -1, -1, 501, 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto k = std::make_unique<test::TimedKeys>(t.clock);
        k->serving = true;
        d.setAbortKey(std::move(k));
        BoxOptions silent;
        silent.silent = true;
        attach(silent);
        // Has to be off before injectAt, which otherwise sets an alarm that wakes the sleep. It is
        // also set before the opening, which is why attach and rsBoxOpen are called here and not
        // openRsBox.
        box->wakesEvents = false;
        ASSERT_TRUE(rsBoxOpen(d));
        const uint32_t before = t.clock.nowMs();
        if (c.byteAtMs >= 0) box->injectAt(before + static_cast<uint32_t>(c.byteAtMs), 0x55);
        EXPECT_EQ(d.serial.readByte(), c.expected);
        EXPECT_GE(t.clock.nowMs() - before, c.earliest);
        EXPECT_LE(t.clock.nowMs() - before, c.latest);
        d.serial.close();
        t.clock.advance(1000);  // past any byte still to come
    }
}

TEST_F(LinkFixture, TheFirstAnswerIsDiscardedEvenWhenStaleBytesWait) {
    openRsBox();
    box->inject({0xEE, 0xEF});
    EXPECT_EQ(rsBoxReadChannel(d, 2), 51);  // flushed first
    box->inject({0xEE});
    int16_t e1 = 0, e2 = 0;
    rsBoxReadBoth(d, e1, e2);  // no flush: the stray byte shifts the answers
    // The stray 0xEE takes the place of the answer that is dropped, so e2 gets the box's first
    // answer (102) and e1 the second (51). Without the stray byte it would be e2 = 51 and e1 =
    // 102.
    EXPECT_EQ(e2, 102);
    EXPECT_EQ(e1, 51);
}

TEST_F(LinkFixture, OnlyTheExactAnswerMeansExtendedOutput) {
    openRsBox();  // a box that does not answer the probe
    // 0x20 and 0x22 are the neighbours of the expected 0x21 ('!'), and 0xA1 is 0x21 with the top
    // bit set, which a comparison of seven bits would accept. Each probe uses up its stray byte,
    // so none is left over for the next.
    for (uint8_t stray : {0x20, 0x22, 0xA1}) {
        SCOPED_TRACE(stray);
        box->inject({stray});
        EXPECT_FALSE(probeExtendedOutput(d));
    }
    box->inject({0x21});
    EXPECT_TRUE(probeExtendedOutput(d));
}

TEST_F(LinkFixture, GarbageFromTheBoxNeverHangsTheLink) {
    BoxOptions options;
    options.garbageEvery = 1;
    openRsBox(options);
    for (int i = 0; i < 5; ++i) {
        // The value is arbitrary here, but it must be a byte: a result of -1 would mean that an
        // answer was missed.
        const int16_t r = rsBoxReadChannel(d, 1);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 255);
    }
    int16_t e1 = 0, e2 = 0;
    readBothChannels(d, e1, e2);
    EXPECT_GE(e1, 0);
    EXPECT_GE(e2, 0);

    // A line that never stops delivering bytes: flushInput gives up.
    class Flood : public SerialBackend {
    public:
        bool open(std::string_view, const LineSetting&) override { return true; }
        void close() override {}
        SerialStatus write(uint8_t, uint32_t) override { return SerialStatus::Done; }
        SerialStatus read(uint8_t& b, uint32_t) override {
            // Delivers at once and without moving the manual clock, so neither a quiet line nor
            // the passing of time ends a loop that reads until nothing comes. flushInput needs a
            // limit of its own.
            b = 0x55;
            return SerialStatus::Done;
        }
    };
    // Replaces the fake box, so the fixture's box pointer must not be used from here on.
    d.serial.setBackend(std::make_unique<Flood>());
    ASSERT_TRUE(rsBoxOpen(d));
    d.serial.flushInput();
    EXPECT_EQ(rsBoxReadChannel(d, 1), 0x55);
}

// A disconnect during an exchange makes the link close the port itself and remember its name.
// Afterwards reads behave as on a port that was not opened: 0 at once, without a wait.
TEST_F(LinkFixture, ABoxThatVanishesClosesThePort) {
    BoxOptions options;
    options.vanishAfterReadings = 1;
    openRsBox(options);
    EXPECT_EQ(rsBoxReadChannel(d, 1), 102);
    EXPECT_FALSE(d.serial.lostPort());
    // Whatever the half exchange gave, the loss is recorded.
    EXPECT_LE(rsBoxReadChannel(d, 1), 0);
    EXPECT_TRUE(d.serial.lostPort());
    EXPECT_EQ(d.serial.lostPortName(), "COM2");
    EXPECT_FALSE(d.serial.isOpen());
    EXPECT_FALSE(wire.open);
    // Nothing waits on the dead line any more.
    const uint32_t before = t.clock.nowMs();
    EXPECT_EQ(d.serial.readByte(), 0);
    EXPECT_EQ(t.clock.nowMs(), before);
}

// A reading is raw / 255 * full scale, with 5 V for RS-BOX and COMPACT and 2.55 V for PORBE. That
// makes a PORBE step exactly 10 mV: 128 gives 1.28 V, against about 2.51 V on the other two.
TEST(Volts, RawReadingsInVolts) {
    struct Case {
        const char* name;
        InterfaceKind kind;
        int16_t raw;
        double volts;
    };
    const std::vector<Case> cases = {
        {"RS-BOX full scale", InterfaceKind::RsBox, 255, 5.0},
        {"COMPACT full scale", InterfaceKind::Compact, 255, 5.0},
        {"PORBE full scale", InterfaceKind::Porbe, 255, 2.55},
        {"RS-BOX mid", InterfaceKind::RsBox, 128, 128 / 255.0 * 5.0},
        {"PORBE mid, 10 mV a step", InterfaceKind::Porbe, 128, 1.28},
        {"zero", InterfaceKind::Compact, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(toVolts(c.kind, c.raw), c.volts, 1e-12);
    }
    EXPECT_NEAR(toVolts(InterfaceKind::RsBox, 128), 2.51, 0.005);
}

// Compares register writes and reads with their times; the number after @ is milliseconds since
// the card was made. Accesses lie 1 ms apart, except that a new sequence starts in the same
// millisecond as the last read before it (@8).
TEST(CardRegisters, CompactSequencesAtTheBaseAddress) {
    test::TestApp t(false);
    MeasurementDevices& d = t.app.devices;
    auto card = std::make_unique<test::RecordingCard>(t.clock);
    test::RecordingCard& c = *card;
    d.card.setBackend(std::move(card));
    d.card.baseAddress = 0x3E0;

    compactInit(d);
    EXPECT_EQ(c.log, (std::vector<std::string>{"@1 W 3E3 89", "@2 W 3E1 01", "@3 W 3E0 00",
                                               "@4 W 3E3 99"}));
    c.log.clear();
    // Each reading takes three values whichever channel is wanted. Channel 1 uses 11, 22, 33 and
    // returns the third; channel 2 uses 44, 55, 66 and returns the second.
    c.reads = {11, 22, 33, 44, 55, 66};
    EXPECT_EQ(compactReadChannel(d, 1), 33);
    EXPECT_EQ(compactReadChannel(d, 2), 55);
    EXPECT_EQ(c.log, (std::vector<std::string>{"@4 W 3E3 99", "@5 W 3E1 02", "@6 R 3E0", "@7 R 3E0",
                                               "@8 R 3E0", "@8 W 3E3 99", "@9 W 3E1 02",
                                               "@10 R 3E0", "@11 R 3E0", "@12 R 3E0"}));
    c.log.clear();
    // No serial port open: the output value goes to the card.
    outputValue(d, 0x17F);
    EXPECT_EQ(c.log, (std::vector<std::string>{"@13 W 3E3 89", "@14 W 3E1 01", "@15 W 3E0 7F"}));
}

// Runs the same calls against a model that reacts to the register sequence, so a wrong order shows
// up as a wrong reading. readBothChannels and outputValue reach the card because no serial port is
// open.
TEST(CardRegisters, TheSimulatedCompactBoxAnswersItsSequence) {
    test::TestApp t(false);
    MeasurementDevices& d = t.app.devices;
    auto card = std::make_unique<SimulatedCard>();
    SimulatedCard& sim = *card;
    auto compact = std::make_unique<CompactBoxModel>(t.clock, constantRaw(130), constantRaw(65));
    CompactBoxModel& box = *compact;
    sim.attach(std::move(compact));
    d.card.setBackend(std::move(card));

    compactInit(d);
    EXPECT_EQ(box.outputValue(), 0);
    EXPECT_EQ(compactReadChannel(d, 1), 130);
    EXPECT_EQ(compactReadChannel(d, 2), 65);
    int16_t e1 = 0, e2 = 0;
    readBothChannels(d, e1, e2);
    EXPECT_EQ(e1, 130);
    EXPECT_EQ(e2, 65);
    outputValue(d, 99);
    EXPECT_EQ(box.outputValue(), 99);
    // The card is jumpered to 0x300: elsewhere the bus is empty.
    d.card.baseAddress = 0x3E0;
    // An empty bus reads 0xFF, so a wrong base address looks like a full-scale reading of 255 and
    // not like an error.
    EXPECT_EQ(compactReadChannel(d, 1), 0xFF);
}

TEST(SerialDevices, ComNamesMapToDevices) {
    test::setEnvironment("ZEPO_COM3", "/dev/ttyUSB7");
    // A variable left in the environment would override the default name expected for COM2 below.
    test::unsetEnvironment("ZEPO_COM2");
    EXPECT_EQ(serialDevicePath("COM3"), "/dev/ttyUSB7");
#ifdef _WIN32
    EXPECT_EQ(serialDevicePath("COM2"), "\\\\.\\COM2");
    EXPECT_EQ(serialDevicePath("COM1"), "\\\\.\\COM1");
#else
    // COM names count from 1 and ttyS devices from 0, so COM2 is ttyS1. A name that is not a COM
    // name passes through unchanged.
    EXPECT_EQ(serialDevicePath("COM2"), "/dev/ttyS1");
    EXPECT_EQ(serialDevicePath("COM1"), "/dev/ttyS0");
#endif
    EXPECT_EQ(serialDevicePath("/dev/pts/9"), "/dev/pts/9");
    // The environment belongs to the whole process, so later tests would otherwise see this
    // mapping.
    test::unsetEnvironment("ZEPO_COM3");
}

// Samples each shape where its value is easy to work out. The ramp at t = 2 of period 4 gives 1 +
// 2 * 2 / 4 = 2 V and falls back to its offset at t = 4; the sine at a quarter period gives 2.5 +
// 2 = 4.5 V.
TEST(Signals, ParsedAndSampled) {
    struct Case {
        const char* name;
        const char* text;
        double t;
        double volts;
    };
    const std::vector<Case> cases = {
        {"a bare number is a constant", "3.3", 7, 3.3},
        {"constant", "constant:offset=1.5", 2, 1.5},
        {"ramp half way", "ramp:offset=1,amplitude=2,period=4", 2, 2.0},
        {"ramp restarts", "ramp:offset=1,amplitude=2,period=4", 4, 1.0},
        {"sine at a quarter", "sine:offset=2.5,amplitude=2,period=8", 2, 4.5},
        {"square high half", "square:offset=1,amplitude=3,period=2", 0.5, 4.0},
        {"square low half", "square:offset=1,amplitude=3,period=2", 1.5, 1.0},
        {"rc charge after tau", "rc-charge:offset=0,amplitude=5,tau=2,period=0", 2,
         5 * (1 - std::exp(-1.0))},
        {"rc discharge after tau", "rc-discharge:offset=0,amplitude=5,tau=2,period=0", 2,
         5 * std::exp(-1.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = parseSignal(c.text);
        ASSERT_TRUE(m);
        uint32_t noise = 1;
        EXPECT_NEAR(m->valueAt(c.t, noise), c.volts, 1e-9);
    }
    // Rejected are an unknown shape, a key without a value, a value that is no number, an unknown
    // key and text after a bare number.
    for (const char* bad : {"", "saw", "sine:period", "sine:period=x", "sine:colour=3", "1.2V"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseSignal(bad));
    }
    auto noise = parseSignal("noise:offset=2,amplitude=0.5");
    ASSERT_TRUE(noise);
    uint32_t state = 7;
    for (int i = 0; i < 100; ++i) {
        const double v = noise->valueAt(i, state);
        // The amplitude is the distance to either side of the offset: 2 - 0.5 = 1.5 is allowed, 2
        // + 0.5 = 2.5 is not reached.
        EXPECT_GE(v, 1.5);
        EXPECT_LT(v, 2.5);
    }
    // Voltages outside the range are clamped and do not wrap: 7 V at a full scale of 5 V stays 255
    // and -1 V becomes 0. Inside it, 1.28 / 2.55 * 255 = 128.
    EXPECT_EQ(voltsToRaw(5.0, 5.0), 255);
    EXPECT_EQ(voltsToRaw(7.0, 5.0), 255);
    EXPECT_EQ(voltsToRaw(-1.0, 5.0), 0);
    EXPECT_EQ(voltsToRaw(1.28, 2.55), 128);
}

}  // namespace
}  // namespace zepo
