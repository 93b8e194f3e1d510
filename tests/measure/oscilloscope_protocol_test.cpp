/*
 * Checks how the oscilloscope is driven through the card's registers and how its samples become
 * pixels, seconds and volts. One group of tests records the register accesses and compares them
 * literally; the other runs the same calls against a simulated oscilloscope and looks at the
 * traces. The settings object carries the control bits from call to call, so initScopeCard comes
 * before arming or reading out, or the test sets the bits itself. Status and sweep length depend
 * on a manual clock that the tests advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/oscilloscope_protocol.h"
#include "measure_fakes.h"
#include "simulators/simulated_card.h"
#include "simulators/simulated_oscilloscope.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using Log = std::vector<std::string>;

/// The card at 0x3E0 with its register accesses recorded.
struct RecordedCard {
    test::TestApp t{false};
    CardPort& card = t.app.devices.card;
    ScopeSettings settings;
    test::RecordingCard* log = nullptr;

    // Keeps a plain pointer to the log, because the card port takes over the backend. The base
    // address decides the numbers in the log: 3E0 to 3E3 are the four registers.
    RecordedCard() {
        auto c = std::make_unique<test::RecordingCard>(t.clock);
        log = c.get();
        card.setBackend(std::move(c));
        card.baseAddress = 0x3E0;
    }
};

// Follows single bits of port A. Initialising adds 0x10, 0x08 and 0x40 one write at a time, ending
// at 0x58; arming pulses 0x10 low and high again (58, 48, 58). All entries carry @0, so these
// sequences contain no pauses.
TEST(ScopeRegisters, InitArmAndStatusWriteExactlyTheirSequences) {
    RecordedCard r;
    initScopeCard(r.card, r.settings);
    // Port A is first written directly with 0; controlBits only collects the bits set after.
    EXPECT_EQ(r.log->log, (Log{"@0 W 3E3 80", "@0 W 3E3 8B", "@0 W 3E0 00", "@0 W 3E0 10",
                               "@0 W 3E0 18", "@0 W 3E0 58"}));
    EXPECT_EQ(r.settings.controlBits, 0x58);

    r.log->log.clear();
    armSingleSweep(r.card, r.settings);
    EXPECT_EQ(r.log->log, (Log{"@0 W 3E0 58", "@0 W 3E0 48", "@0 W 3E0 58"}));

    // initScopeCard's direct write of 0 leaves controlBits alone.
    r.settings.controlBits = 0x02;
    r.log->log.clear();
    initScopeCard(r.card, r.settings);
    EXPECT_EQ(r.log->log[2], "@0 W 3E0 00");
    // 0x02 was already set in controlBits, and the first collected bit joins it: 0x02 | 0x10 =
    // 0x12.
    EXPECT_EQ(r.log->log[3], "@0 W 3E0 12");

    // Only bit 0x10 of the port counts: 0xFF and 0x10 give 16, 0xEF and 0x00 give 0, whatever the
    // other bits are.
    r.log->reads = {0xFF, 0xEF, 0x10, 0x00};
    r.log->log.clear();
    EXPECT_EQ(sweepStatus(r.card), 16);
    EXPECT_EQ(sweepStatus(r.card), 0);
    EXPECT_EQ(sweepStatus(r.card), 16);
    EXPECT_EQ(sweepStatus(r.card), 0);
    EXPECT_EQ(r.log->log, (Log{"@0 R 3E2", "@0 R 3E2", "@0 R 3E2", "@0 R 3E2"}));
}

// Feeds different values to the two reads of each sample, i and 255 - i, so that the test can tell
// which read went into the trace and which onto the screen.
TEST(ScopeRegisters, AReadOutTakesTwoReadsAndOneStepPulsePerSample) {
    RecordedCard r;
    r.settings.controlBits = 0x58;  // as after initScopeCard
    for (int i = 0; i < kScopeSamples; ++i) {
        r.log->reads.push_back(uint8_t(i));        // stored in the trace
        r.log->reads.push_back(uint8_t(255 - i));  // the screen's second read
    }
    ScopeTrace trace{};
    std::vector<Point> points(kScopeSamples);
    const Rect screen{0, 0, 300, 256};
    readScopeTrace(r.card, r.settings, 2, trace, points, screen);

    const Log& log = r.log->log;
    // Four writes of preparation, then two reads and the two writes of the step pulse (1E, 1A) for
    // each sample, and one write that ends the read-out.
    ASSERT_EQ(log.size(), std::size_t(4 + 4 * kScopeSamples + 1));
    // Channel 2 selected, read-out on, the reset pulsed low.
    EXPECT_EQ(Log(log.begin(), log.begin() + 8),
              (Log{"@0 W 3E0 18", "@0 W 3E0 1A", "@0 W 3E0 12", "@0 W 3E0 1A", "@0 R 3E1",
                   "@0 R 3E1", "@0 W 3E0 1E", "@0 W 3E0 1A"}));
    EXPECT_EQ(log.back(), "@0 W 3E0 18");
    // Bit 0x40 stays cleared after the read-out of channel 2, so the settings differ from the 0x58
    // that initScopeCard left.
    EXPECT_EQ(r.settings.controlBits, 0x18);

    EXPECT_EQ(trace[0], 0);
    EXPECT_EQ(trace[1983], uint8_t(1983));
    EXPECT_EQ(points[0], (Point{0, scopeY(255, 256)}));
    EXPECT_EQ(points[0].y, 1);  // 128 + (128 - 255) * 1
    // Sample 992 of 1984 lies half way across 300 pixels, at x = 150. As a byte 992 is 224, so the
    // second read gave 255 - 224 = 31.
    EXPECT_EQ(points[992], (Point{150, scopeY(255 - uint8_t(992), 256)}));
    EXPECT_EQ(points[1983].x, 299);
}

// A division is 28 counts and the scale spans 8 divisions, 224 counts, around 128. At 1 V/DIV a
// raw 240 is (240 - 128) / 224 * 8 = 4 V; at 5 V/DIV the span is 40 V.
TEST(ScopeMapping, SamplesToPixelsSecondsAndVolts) {
    struct Case {
        const char* name;
        int raw;
        int voltIndex;
        double volts;
    };
    const std::vector<Case> cases = {
        {"128 is 0 V", 128, 2, 0.0},
        {"240 at 1 V/DIV is +4 V", 240, 2, 4.0},
        {"16 at 1 V/DIV is -4 V", 16, 2, -4.0},
        {"raw 0 at 5 V/DIV", 0, 0, -128.0 / 224 * 40},
        {"255 at 5 mV/DIV", 255, 9, 127.0 / 224 * 0.04},
        {"an index beyond the list is its last", 156, 99, 0.005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(scopeVolts(c.raw, c.voltIndex), c.volts, 1e-12);
    }
    EXPECT_NEAR(scopeTime(1982, 12), 4994.959677, 1e-6);  // "0,5 ms": microseconds
    EXPECT_EQ(scopeTime(1984, 0), 50.0);
    EXPECT_EQ(scopeX(1983, 1984), 1983);
    EXPECT_EQ(scopeX(1983, 300), 299);
    // Results are cut to whole pixels: the middle of a height of 243 is 121. Larger samples lie
    // higher up, so raw 0 at a height of 256 gives 128 + 128 = 256.
    EXPECT_EQ(scopeY(128, 243), 121);
    EXPECT_EQ(scopeY(0, 256), 256);
    EXPECT_EQ(scopeY(255, 243), 0);  // 121 - 127 * 243 / 256 = 0.45
}

/// The simulated card at 0x300 with the oscilloscope on it; constant inputs so that every
/// sample is known.
struct SimulatedScope {
    test::TestApp t{false};
    CardPort& card = t.app.devices.card;
    ScopeSettings settings;
    SimulatedOscilloscope* scope = nullptr;

    explicit SimulatedScope(double ch1Volts = 1.0, double ch2Volts = -2.0,
                            double secondsPerDiv = 0.5) {
        SimulatedScopeSettings s;
        // A default model replaces whatever signal the settings come with; setting the offset
        // alone then makes the input constant.
        s.inputs[0] = SignalModel{};
        s.inputs[0].offset = ch1Volts;
        s.inputs[1] = SignalModel{};
        s.inputs[1].offset = ch2Volts;
        s.secondsPerDiv = secondsPerDiv;
        auto o = std::make_unique<SimulatedOscilloscope>(t.clock, s);
        scope = o.get();
        auto c = std::make_unique<SimulatedCard>();
        c->attach(std::move(o));
        card.setBackend(std::move(c));
    }
    // Reads one channel and drops the screen points. The control bits in settings change with each
    // call, so successive reads build on one another.
    ScopeTrace read(int channel) {
        ScopeTrace trace{};
        std::vector<Point> points(kScopeSamples);
        readScopeTrace(card, settings, channel, trace, points, Rect{0, 0, 400, 256});
        return trace;
    }
};

TEST(SimulatedOscilloscope, AnswersTheReadOutWithItsStoredChannels) {
    SimulatedScope s(1.0, -2.0);
    initScopeCard(s.card, s.settings);
    const ScopeTrace ch1 = s.read(1);
    const ScopeTrace ch2 = s.read(2);
    for (int i : {0, 1, 991, 1983}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ch1[std::size_t(i)], 156);  // 1 V at 1 V/DIV: 28 counts above 128
        EXPECT_EQ(ch2[std::size_t(i)], 72);
    }
    EXPECT_EQ(s.card.readPort(CardPortB), 0xFF);  // read-out over: port B floats
}

// With constant inputs a lost or doubled step pulse would go unnoticed. A ramp gives neighbouring
// samples different places to come from, and comparing with the scope's memory one by one shows
// any shift.
TEST(SimulatedOscilloscope, TheTraceFollowsTheAddressCounter) {
    test::TestApp t(false);
    SimulatedScopeSettings settings;
    settings.inputs[0].shape = SignalModel::Shape::Ramp;
    settings.inputs[0].offset = -4.0;
    settings.inputs[0].amplitude = 8.0;
    settings.inputs[0].period = 0.01;  // one ramp per sweep at 1 ms/DIV
    settings.secondsPerDiv = 0.001;
    auto o = std::make_unique<SimulatedOscilloscope>(t.clock, settings);
    SimulatedOscilloscope& scope = *o;
    auto c = std::make_unique<SimulatedCard>();
    c->attach(std::move(o));
    t.app.devices.card.setBackend(std::move(c));
    ScopeSettings s;
    initScopeCard(t.app.devices.card, s);
    ScopeTrace trace{};
    std::vector<Point> points(kScopeSamples);
    readScopeTrace(t.app.devices.card, s, 1, trace, points, Rect{0, 0, 400, 256});
    for (std::size_t i = 0; i < trace.size(); ++i)
        ASSERT_EQ(trace[i], scope.memory(1)[i]) << i;
    // -4 V is 128 - 4 * 28 = 16. The ramp climbs 8 V, or 224 counts, over the sweep, so the last
    // sample comes close to 240.
    EXPECT_EQ(trace[0], 16);  // -4 V
    EXPECT_GT(trace[1983], 238);
    EXPECT_LT(trace[100], trace[1000]);
}

// A sweep covers ten divisions, here 10 * 0.5 s = 5000 ms. The status must still read 16 after
// 4999 ms and drop to 0 with the next millisecond, when the sweep counter goes up as well.
TEST(SimulatedOscilloscope, TheStatusBitIsSetFromArmingUntilTheSweepIsStored) {
    SimulatedScope s(1.0, -2.0, 0.5);   // 5 s per sweep
    EXPECT_EQ(sweepStatus(s.card), 0);  // a sweep is stored at power-on
    EXPECT_EQ(s.scope->sweeps(), 1);
    initScopeCard(s.card, s.settings);  // the arm bit comes back high: armed
    EXPECT_EQ(sweepStatus(s.card), 16);
    s.t.clock.advance(4999);
    EXPECT_EQ(sweepStatus(s.card), 16);
    s.t.clock.advance(1);
    EXPECT_EQ(sweepStatus(s.card), 0);
    EXPECT_EQ(s.scope->sweeps(), 2);
    armSingleSweep(s.card, s.settings);
    EXPECT_EQ(sweepStatus(s.card), 16);
    EXPECT_TRUE(s.scope->armed());
}

TEST(SimulatedOscilloscope, ElsewhereOnTheBusNothingAnswers) {
    SimulatedScope s;
    s.card.baseAddress = 0x3E0;  // the card is jumpered to 0x300
    initScopeCard(s.card, s.settings);
    // The floating bus reads 0xFF, which has bit 0x10 set. A missing card therefore looks like a
    // sweep that does not finish, and code waiting for 0 needs another way out.
    EXPECT_EQ(sweepStatus(s.card), 16);
    const ScopeTrace trace = s.read(1);
    EXPECT_EQ(trace[0], 255);
    EXPECT_EQ(trace[1983], 255);
    EXPECT_EQ(s.scope->sweeps(), 1);
}

// 10 V would be 128 + 280 = 408 and -10 V would be 128 - 280 = -152; both are held at the ends of
// the byte instead of wrapping.
TEST(SimulatedOscilloscope, InputsBeyondTheScreenAreClippedToTheByte) {
    SimulatedScope s(10.0, -10.0);
    initScopeCard(s.card, s.settings);
    EXPECT_EQ(s.read(1)[5], 255);
    EXPECT_EQ(s.read(2)[5], 0);
}

TEST(SimulatedOscilloscope, TheCompactBoxStillAnswersBesideIt) {
    test::TestApp t(false);
    auto c = std::make_unique<SimulatedCard>();
    c->attach(
        std::make_unique<CompactBoxModel>(t.clock, test::constantRaw(130), test::constantRaw(65)));
    c->attach(std::make_unique<SimulatedOscilloscope>(t.clock, SimulatedScopeSettings{}));
    t.app.devices.card.setBackend(std::move(c));
    ScopeSettings s;
    initScopeCard(t.app.devices.card, s);
    // Both set-ups write the card's control register at base + 3, and the later value stands. The
    // box's set-up comes last because its channels are read next.
    compactInit(t.app.devices);
    EXPECT_EQ(compactReadChannel(t.app.devices, 1), 130);
    EXPECT_EQ(compactReadChannel(t.app.devices, 2), 65);
}

}  // namespace
}  // namespace zepo
