/*
 * Drives the YT recorder through a fake dialog and checks what it draws, sends to the output,
 * writes to the data table and does to the interface. Pure functions for pixel rows, ramp values
 * and grid lines are tested first, with no dialog at all. The fixture tests then install a fake
 * serial box or simulated card, call onInit, click buttons and advance a manual clock. The backend
 * has to be in place before onInit, because opening the recorder opens the port and takes a first
 * reading. Timer runs need ticks and delivered posted clicks, while a fast run completes inside
 * the click on Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/unsaved_table.h"
#include "measure/measure_commands.h"
#include "measure/measurement_devices.h"
#include "measure/recorder_session.h"
#include "measure/yt_recorder.h"
#include "measure_fakes.h"
#include "platform/device_coordinate.h"
#include "simulators/simulated_card.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::CanvasCall;
using test::constantRaw;
using test::FakeBoxBackend;
using test::FakeDialog;
using test::RecordingCanvas;

// With inclusive edges this plot counts as w = 501 and h = 201 in the grid arithmetic, although
// its last visible column is 499 and its last visible row 199.
constexpr Rect kPlot{0, 0, 500, 200};

/// Dialog 22 on a fake dialog with a 500 x 200 plot area, against the in-process RS-BOX (or
/// the simulated card) on the manual clock.
struct YtRecorderTest : ::testing::Test {
    // The declaration order matters: app refers into t, recorder is built from app, and dialog is
    // built with recorder. C++ initialises members in this order and destroys them in reverse.
    test::TestApp t;
    AppState& app = t.app;
    // State shared with the backend. It stays readable here after ownership of the backend has
    // moved to the devices, so tests can check opens and closes once the dialog has ended.
    FakeBoxBackend::Shared wire;
    FakeBoxBackend* box = nullptr;
    test::TimedKeys* keys = nullptr;
    YtRecorder recorder{app};
    FakeDialog dialog{kYtRecorderDialog, recorder};

    // The devices take ownership of the key source, and keys remains as a plain pointer for
    // scripting key presses. The plot rectangle set here is a default that open() overwrites.
    void SetUp() override {
        auto k = std::make_unique<test::TimedKeys>(t.clock);
        keys = k.get();
        app.devices.setAbortKey(std::move(k));
        dialog.itemRects[YtPlot] = kPlot;
    }
    // Installs a box with two constant inputs, given as raw values where 255 stands for 5 V. The
    // count in vanishAfter includes the reading made while opening, so 4 leaves three samples for
    // the run. The pointer box refers to the latest backend and must be fetched again after a
    // replacement, which this helper does.
    void rsBox(int e1Raw, int e2Raw, int vanishAfter = -1) {
        BoxOptions o;
        o.inputs[0] = constantRaw(e1Raw);
        o.inputs[1] = constantRaw(e2Raw);
        o.vanishAfterReadings = vanishAfter;
        auto backend = std::make_unique<FakeBoxBackend>(t.clock, o, wire);
        box = backend.get();
        app.devices.serial.setBackend(std::move(backend));
    }
    // The rectangle is set before onInit because the plot width decides how many samples make a
    // full run and how the time axis is labelled.
    void open(int width = 500) {
        dialog.itemRects[YtPlot] = Rect{0, 0, width, 200};
        recorder.onInit(dialog);
    }
    /// Ticks the 5 ms timer for ms milliseconds, handling posted clicks after each tick.
    void runTimer(uint32_t ms) {
        // The end is inclusive: runTimer(3000) ticks at 0, 5, .. 3000, so a sample due at exactly
        // 3000 ms is still taken, and the clock finishes 3005 ms later than it began.
        for (uint32_t passed = 0; passed <= ms && !dialog.ended; passed += 5) {
            dialog.tick();
            // Two clicks are enough for the Stop and Start pair that a continuous run posts, so a
            // restart is complete before the clock moves on.
            dialog.deliverPosted(2);
            t.clock.advance(5);
        }
    }
    RecordingCanvas& plot() { return *dialog.itemCanvases[YtPlot]; }
    // Separates the two traces, and the grid, by colour. Drawing order is kept, so during a live
    // run entry k belongs to sample k.
    std::vector<CanvasCall> linesOf(const RecordingCanvas& c, Colour colour) {
        std::vector<CanvasCall> v;
        for (const CanvasCall& call : c.callsOf("line"))
            if (call.colour == colour) v.push_back(call);
        return v;
    }
    const Column& column(int c) { return (*app.table)[c]; }
};

// The log rows follow trunc(100 - 100 * log10(U)) with U = raw / 255 * 5, held inside the plot.
// Raw 255 is 5 V and gives 100 - 69.9 = 30.1, so row 30. Raw 6 is 0.118 V and gives 192.9, so row
// 192. Raw 1 would land near row 270 and is held at 199.
TEST(YtRecorderMapping, PixelRowsOfRawReadings) {
    struct Case {
        const char* name;
        int16_t raw;
        bool log;
        int16_t y;
    };
    // h = 201 on a 200-pixel-high area; in the log scale g = 100 and 1 V sits at row 100.
    const std::vector<Case> cases = {
        {"linear 0 V on the bottom line", 0, false, 199},
        {"linear full scale on the top row", 255, false, 0},
        {"linear half scale", 128, false, 98},
        {"linear time-out just below 0 V", -1, false, 199},
        {"log 5 V", 255, true, 30},
        {"log 1 V", 51, true, 100},
        {"log 0 drawn as 1, on the bottom line", 0, true, 199},
        {"log time-out on the bottom line", -1, true, 199},
        {"log about 0.12 V", 6, true, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            ytPixelY(kPlot, c.raw, c.log ? RecorderScale::Logarithmic : RecorderScale::Linear),
            c.y);
    }
}

TEST(YtRecorderMapping, EveryReadingIsDrawnInsideThePlotAreaAtEveryHeight) {
    const int16_t raws[] = {-1, 0, 1, 51, 128, 254, 255};
    // Height 1 is the tightest case, since row 0 is then the only permitted result for every
    // reading in both scales.
    for (int h = 1; h <= 32767; ++h) {
        const Rect r{0, 0, 668, h};
        for (RecorderScale scale : {RecorderScale::Linear, RecorderScale::Logarithmic}) {
            for (int16_t raw : raws) {
                const int y = ytPixelY(r, raw, scale);
                // A plain comparison replaces an EXPECT for each of the more than 450,000
                // combinations, and the test returns at the first bad one so that a broken formula
                // does not flood the output.
                if (y < 0 || y > std::max(0, h - 1)) {
                    ADD_FAILURE() << "height " << h << " raw " << raw << " log "
                                  << (scale == RecorderScale::Logarithmic) << ": y " << y;
                    return;
                }
            }
        }
    }
    // Every reading at the heights of a normal and of a tiny plot, and a plot that starts lower.
    for (const Rect& r : {Rect{0, 0, 668, 240}, Rect{0, 0, 10, 2}, Rect{0, 40, 500, 240}}) {
        for (RecorderScale scale : {RecorderScale::Linear, RecorderScale::Logarithmic}) {
            for (int raw = -1; raw <= 255; ++raw) {
                const int y = ytPixelY(r, static_cast<int16_t>(raw), scale);
                // The rectangle starting at row 40 matters here: a row computed from the height
                // alone, without adding top, would pass for the other two plots but fail for this
                // one.
                EXPECT_GE(y, r.top) << raw;
                EXPECT_LE(y, r.bottom - 1) << raw;
            }
        }
    }
}

// The ramp value is trunc(k * 255 / (w - 1)), limited to 255. At width 501 the factor is 255 / 500
// = 0.51, and the last sample would give 255.51. Width 1 has no such quotient and must give 255
// directly.
TEST(YtRecorderOutput, TheRampRisesToFullScaleOverEveryWidthAndNeverWraps) {
    // At 501 columns the ramp is the plain trunc(count * 0.51).
    for (int k = 1; k <= 501; ++k)
        ASSERT_EQ(ytOutputValue(k, 501), truncToInt32(k * 0.51)) << k;
    // Every width: the first sample starts low, the last two reach 255.
    for (int w = 1; w <= 32767; ++w) {
        SCOPED_TRACE(w);
        // Width 3 gives the largest first step of the wider plots, trunc(127.5) = 127, which is
        // why 128 is the bound. At width 2 the first sample is already sample w - 1 and so is at
        // full scale.
        ASSERT_LE(ytOutputValue(1, w), w <= 2 ? 255 : 128);
        ASSERT_EQ(ytOutputValue(w, w), 255);
        // At width 1 the sample before the last would be number 0, and samples are counted from 1.
        if (w >= 2) {
            ASSERT_EQ(ytOutputValue(w - 1, w), 255);
        }
    }
    // Every sample of the small widths, of the usual ones and of the widest.
    std::vector<int> widths = {501, 668, 1336, 32767};
    for (int w = 1; w <= 300; ++w)
        widths.push_back(w);
    for (int w : widths) {
        int previous = 0;
        for (int k = 1; k <= w; ++k) {
            const int v = ytOutputValue(k, w);
            // Catches a fall as well as an overshoot. A value that wrapped past 255 to a small
            // number would show up as a fall. The break gives one failure per width and goes on
            // with the next.
            if (v < previous || v > 255) {
                ADD_FAILURE() << "width " << w << " sample " << k << ": " << v << " after "
                              << previous;
                break;
            }
            previous = v;
        }
    }
}

// The order of the calls is part of what is checked: ten columns, then the rows, then the closing
// column and row. The ninth steps show the truncation, 9 * 50.1 = 450.9 giving 450 and 9 * 20.1 =
// 180.9 giving 180.
TEST(YtRecorderMapping, GridLines) {
    RecordingCanvas linear;
    drawRecorderGrid(linear, kPlot, RecorderScale::Linear);
    std::vector<std::vector<int>> lines;
    for (const CanvasCall& c : linear.callsOf("line"))
        lines.push_back(c.args);
    // w = 501: columns at trunc(k * 50.1); h = 201: rows at trunc(k * 20.1); then the last
    // column and row.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], (std::vector<int>{0, 0, 0, 200}));
    EXPECT_EQ(lines[9], (std::vector<int>{450, 0, 450, 200}));
    EXPECT_EQ(lines[10], (std::vector<int>{0, 0, 500, 0}));
    EXPECT_EQ(lines[19], (std::vector<int>{0, 180, 500, 180}));
    EXPECT_EQ(lines[20], (std::vector<int>{499, 0, 499, 200}));
    EXPECT_EQ(lines[21], (std::vector<int>{0, 199, 500, 199}));

    RecordingCanvas log;
    drawRecorderGrid(log, kPlot, RecorderScale::Logarithmic);
    const auto logLines = log.callsOf("line");
    ASSERT_EQ(logLines.size(), 10u + 20u + 2u);
    EXPECT_EQ(logLines[10].args[1], 200);  // j = 1 of the lower decade
    // Each of the two decades takes half of h, 201 / 2 = 100.5 rows. The line for 2 is therefore
    // at 200 - 30.25 = 169.75 before conversion, and the upper decade starts at 200 - 100.5 =
    // 99.5. The expectation uses toDevice itself, so it follows that function's rounding.
    EXPECT_EQ(logLines[11].args[1], toDevice(200 - std::log10(2.0) * 100.5));
    EXPECT_EQ(logLines[20].args[1], toDevice(99.5));  // j = 1 of the upper decade
}

TEST_F(YtRecorderTest, OpeningShowsTheSavedChoicesAndLabelsTheTimeAxis) {
    rsBox(128, 64);
    open();
    for (int id : {102, 106, 108, 120, 113})
        EXPECT_TRUE(dialog.isChecked(id)) << id;
    for (int id : {103, 107, 109, 121, 111, 118})
        EXPECT_FALSE(dialog.isChecked(id)) << id;
    EXPECT_EQ(recorder.intervalMs(), 1000u);
    // One column stands for one sample, so 500 columns at 1000 ms span 500 s, and the five labels
    // mark fifths of that. At 10 ms the span is 5 s, at 5000 ms it is 2500 s.
    const std::vector<std::string> expected = {"100", "200", "300", "400", "500"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog.itemText(YtFirstTimeLabel + i), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(dialog.itemText(YtRunTime), "500");
    EXPECT_EQ(wire.opened, (std::vector<std::string>{"COM2 19200 8"}));
    EXPECT_TRUE(app.devices.serial.isOpen());
    EXPECT_FALSE(dialog.ended);

    struct Case {
        const char* name;
        int button;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"5000 ms", 111, {"500", "1000", "1500", "2000", "2500"}},
        {"10 ms, padded to three places", 118, {"  1", "  2", "  3", "  4", "  5"}},
        {"50 ms", 117, {"  5", " 10", " 15", " 20", " 25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.click(c.button);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dialog.itemText(YtFirstTimeLabel + i), c.labels[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(dialog.posted.empty());  // stopped: nothing restarts
    }
}

TEST_F(YtRecorderTest, TimerModeDrawsEachSampleAtItsPixelAndSendsTheRisingOutput) {
    rsBox(128, 64);
    open();
    dialog.click(YtInput2);  // both inputs
    // Remembers the length of the box's log, so that entries made before Start are not counted as
    // outputs of the run.
    const std::size_t outputsBefore = box->box.log.size();
    dialog.click(YtStart);
    EXPECT_EQ(dialog.timerMs, kYtTimerMs);
    runTimer(3000);  // samples at 0, 1000, 2000 and 3000 ms
    EXPECT_EQ(recorder.sampleCount(), 4);

    const auto red = linesOf(plot(), kRecorderRed);
    const auto green = linesOf(plot(), kRecorderGreen);
    ASSERT_EQ(red.size(), 4u);
    ASSERT_EQ(green.size(), 4u);
    // Sample k draws a segment from column k - 1 to column k. The first has no predecessor, so it
    // begins at x = -1 with its own row, which is why four samples give four segments. Row 98 is
    // the linear row for raw 128.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(red[static_cast<std::size_t>(k)].args, (std::vector<int>{k - 1, 98, k, 98}));
        EXPECT_EQ(green[static_cast<std::size_t>(k)].args,
                  (std::vector<int>{k - 1, ytPixelY(kPlot, 64, RecorderScale::Linear), k,
                                    ytPixelY(kPlot, 64, RecorderScale::Linear)}));
    }
    std::vector<std::string> outputs;
    for (std::size_t i = outputsBefore; i < box->box.log.size(); ++i)
        if (box->box.log[i].rfind("output", 0) == 0) outputs.push_back(box->box.log[i]);
    // trunc(n * 255 / 499) after the n-th sample.
    EXPECT_EQ(outputs,
              (std::vector<std::string>{"output 00", "output 01", "output 01", "output 02"}));

    dialog.click(YtStop);
    EXPECT_EQ(dialog.timerMs, 0);
    // Two more seconds of ticks would bring further samples if the run were still active.
    runTimer(2000);
    EXPECT_EQ(recorder.sampleCount(), 4);
}

TEST_F(YtRecorderTest, ABoxThatAnswersTheProbeGetsTheExtendedOutput) {
    BoxOptions o;
    o.extendedOutput = true;
    auto backend = std::make_unique<FakeBoxBackend>(t.clock, o, wire);
    box = backend.get();
    app.devices.serial.setBackend(std::move(backend));
    // Width 4 gives steps of 255 / 3 = 85: 85, 170 and 255 are 55, AA and FF in hex, and the
    // fourth value, 340, is limited to FF. The 10 ms interval selects the fast mode, so the
    // outputs are in the log as soon as the click on Start returns.
    open(4);
    dialog.click(118);
    dialog.click(YtStart);
    std::vector<std::string> outputs;
    for (const std::string& line : box->box.log)
        if (line.rfind("output", 0) == 0) outputs.push_back(line);
    // Four columns: the ramp climbs to full scale in thirds.
    EXPECT_EQ(outputs, (std::vector<std::string>{"output-extended 55", "output-extended AA",
                                                 "output-extended FF", "output-extended FF"}));
}

// Ten columns at 1000 ms put samples at 0 to 9000 ms. The run time is therefore 9 s, the distance
// between the first and the last sample, and not ten intervals.
TEST_F(YtRecorderTest, FullWidthStopsASingleRunAndRestartsAContinuousOne) {
    rsBox(200, 0);
    open(10);
    dialog.click(YtStart);
    runTimer(12000);
    EXPECT_EQ(recorder.sampleCount(), 10);
    EXPECT_TRUE(dialog.isChecked(YtStop));
    EXPECT_EQ(dialog.timerMs, 0);
    EXPECT_EQ(dialog.itemText(YtRunTime), "9.000");  // the posted Stop, right after sample 10

    dialog.click(YtContinuous);
    dialog.click(YtStart);
    // Drops what was repainted up to here, so the single entry expected below must come from the
    // restart.
    dialog.repainted.clear();
    // Ticks run up to 8995 ms and take the samples at 0 to 8000 ms. The clock then stands at 9000
    // ms, so the first tick of the next call takes the tenth sample.
    runTimer(8995);
    EXPECT_EQ(recorder.sampleCount(), 9);
    runTimer(10);  // the full width posts Stop and Start: the plot clears, a new run begins
    EXPECT_TRUE(dialog.isChecked(YtStart));
    EXPECT_EQ(dialog.repainted, (std::vector<int>{YtPlot}));
    EXPECT_EQ(dialog.timerMs, kYtTimerMs);
    // The ticks left after the restart may already have taken the new run's first sample, so both
    // 0 and 1 are accepted.
    EXPECT_LE(recorder.sampleCount(), 1);
}

TEST_F(YtRecorderTest, FastModeRunsToTheFullWidthOrUntilAKey) {
    rsBox(100, 50);
    open(20);
    dialog.click(117);  // "  50"
    dialog.click(YtContinuous);
    // The key press has to be scheduled before Start, because the whole fast run happens inside
    // that click. At 320 ms it falls between the samples at 300 and 350 ms, so the one at 350 ms
    // is the first to see it.
    keys->press(t.clock.nowMs() + 320);
    dialog.click(YtStart);
    // A key ends the run after the sample that saw it; with Dauerlauf it is not restarted.
    EXPECT_EQ(recorder.sampleCount(), 8);  // 0, 50, .. 350
    // The run takes one key event and leaves the other two queued. Each begin of key watching must
    // be matched by an end, also when the run is broken off.
    EXPECT_EQ(keys->taken, 1);
    EXPECT_EQ(keys->queued(), 2);
    EXPECT_EQ(keys->begins, keys->ends);
    // Without the key, a continuous run would have posted Start after Stop. Only Stop is posted
    // here.
    EXPECT_EQ(dialog.posted, (std::deque<int>{YtStop}));
    EXPECT_EQ(dialog.itemText(YtRunTime), "0.350");
    EXPECT_FALSE(t.desktop.waitCursor);
    dialog.deliverPosted();
    EXPECT_TRUE(dialog.isChecked(YtStop));

    // Without a key the run fills the width and Dauerlauf starts the next one.
    while (keys->take()) {
    }  // the rest of the key went to its window
    // This run needs the empty queue: a key event still waiting would end it early again.
    dialog.click(YtStart);
    EXPECT_EQ(recorder.sampleCount(), 20);
    // The posted clicks are only inspected. Delivering them would start another complete run
    // inside the call.
    EXPECT_EQ(dialog.posted, (std::deque<int>{YtStop, YtStart}));
    const auto red = linesOf(plot(), kRecorderRed);
    EXPECT_EQ(red.back().args,
              (std::vector<int>{18, ytPixelY(Rect{0, 0, 20, 200}, 100, RecorderScale::Linear), 19,
                                ytPixelY(Rect{0, 0, 20, 200}, 100, RecorderScale::Linear)}));
}

TEST_F(YtRecorderTest, FastModeSleepsBetweenSamplesAndKeepsTheirSchedule) {
    rsBox(100, 50);
    // Twenty columns at 100 ms give 20 samples and 1.9 s of manual clock time, all passing within
    // the click on Start.
    open(20);
    dialog.click(116);  // "100"
    const int before = t.clock.sleeps();
    dialog.click(YtStart);
    ASSERT_EQ(recorder.sampleCount(), 20);
    // One sleep per sample (the first is due at once): no looking at the clock in between.
    EXPECT_LE(t.clock.sleeps() - before, 20 + 1);
    // Stop is handled before the transfer. The time column then shows that sample times stay on
    // multiples of 0.1 s and do not drift by the time spent on each sample.
    dialog.deliverPosted(1);
    dialog.click(IDOK);
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(column(0).values[i], i * 0.1);
    }
}

// Showing only the changed part keeps the work per sample small. No whole-plot show may occur
// during the run, and there must be exactly one partial show per sample.
TEST_F(YtRecorderTest, EachSampleShowsOnlyTheSegmentItDrew) {
    rsBox(100, 50);
    open(20);
    dialog.click(YtInput2);  // both inputs: the part spans both segments
    dialog.click(118);
    dialog.click(YtStart);
    ASSERT_EQ(recorder.sampleCount(), 20);
    EXPECT_EQ(dialog.wholeShows[YtPlot], 0);
    ASSERT_EQ(dialog.shownParts.size(), 20u);
    const int y1 = ytPixelY(Rect{0, 0, 20, 200}, 100, RecorderScale::Linear);
    const int y2 = ytPixelY(Rect{0, 0, 20, 200}, 50, RecorderScale::Linear);
    const auto red = linesOf(plot(), kRecorderRed);
    const auto green = linesOf(plot(), kRecorderGreen);
    // Starts at 1 because the first segment begins at x = -1, outside the plot, and so cannot lie
    // entirely inside a shown part.
    for (int k = 1; k < 20; ++k) {
        SCOPED_TRACE(k);
        const auto& shown = dialog.shownParts[static_cast<std::size_t>(k)];
        EXPECT_EQ(shown.id, YtPlot);
        const Rect& p = shown.part;
        // A segment covers two columns, and one spare column on each side makes four. In height,
        // the distance between the traces covers |y1 - y2| + 1 rows, and one spare row above and
        // below gives the + 3.
        EXPECT_LE(p.width(), 4);
        EXPECT_LE(p.height(), std::abs(y1 - y2) + 3);
        // Every end point of the sample's segments lies inside the part shown.
        for (const auto* lines : {&red, &green}) {
            const auto& a = (*lines)[static_cast<std::size_t>(k)].args;
            for (int i = 0; i < 4; i += 2) {
                EXPECT_GE(a[i], p.left);
                // The right and bottom edges of the part are exclusive, so an end point lying on
                // them would not be shown.
                EXPECT_LT(a[i], p.right);
                EXPECT_GE(a[i + 1], p.top);
                EXPECT_LT(a[i + 1], p.bottom);
            }
        }
    }
}

TEST_F(YtRecorderTest, ChangingToAFastIntervalDuringATimerRunRestartsInTheFastMode) {
    rsBox(100, 50);
    open(30);
    dialog.click(YtStart);
    runTimer(2000);
    EXPECT_EQ(recorder.sampleCount(), 3);
    // Changing between two timer intervals keeps the samples and the run. Only a change of mode
    // needs a restart, because the fast mode does not use the dialog's timer.
    dialog.click(114);  // "  500": still the timer mode, the run goes on
    EXPECT_TRUE(dialog.posted.empty());
    EXPECT_EQ(recorder.intervalMs(), 500u);
    dialog.click(117);  // "  50": Stop, then Start
    EXPECT_EQ(dialog.posted, (std::deque<int>{YtStop, YtStart}));
    // The delivered Start runs all 30 samples at once. The Stop it posts at the end stays in the
    // queue, and no Start follows because continuous running is not checked.
    dialog.deliverPosted(2);
    EXPECT_EQ(recorder.sampleCount(), 30);
    EXPECT_EQ(dialog.timerMs, 0);
    EXPECT_EQ(dialog.posted, (std::deque<int>{YtStop}));
}

// The first checked input goes to column 1, whichever input it is, and column 2 is filled only
// when both are checked. Raw 128 becomes 128 / 255 * 5 = 2.51 V and raw 64 becomes 1.25 V.
TEST_F(YtRecorderTest, TransferFillsTheTableAndTheDiagram) {
    struct Case {
        const char* name;
        bool input1, input2;
        double a;
        bool bFilled;
        char marker;
    };
    const std::vector<Case> cases = {
        {"both inputs", true, true, 128 / 255.0 * 5, true, '#'},
        {"only input 2", false, true, 64 / 255.0 * 5, false, ' '},
        {"only input 1", true, false, 128 / 255.0 * 5, false, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp fresh;
        AppState& a = fresh.app;
        FakeBoxBackend::Shared w;
        BoxOptions o;
        o.inputs[0] = constantRaw(128);
        o.inputs[1] = constantRaw(64);
        a.devices.serial.setBackend(std::make_unique<FakeBoxBackend>(fresh.clock, o, w));
        (*a.table)[2].count = 7;
        (*a.table)[2].plotMarker() = '#';
        markTableSaved(a);  // as loaded: the run's data replace it without a question
        YtRecorder r(a);
        FakeDialog d(kYtRecorderDialog, r);
        d.itemRects[YtPlot] = kPlot;
        r.onInit(d);
        // Clicks toggle. Input 1 is checked when the dialog opens and input 2 is not, so the two
        // conditions are opposite.
        if (!c.input1) d.click(YtInput1);
        if (c.input2) d.click(YtInput2);
        d.click(YtStart);
        // Ticks up to and including 2000 ms take samples at 0, 1000 and 2000 ms. The plot is far
        // from full, so no posted clicks need delivering.
        for (int ms = 0; ms <= 2000; ms += 5) {
            d.tick();
            fresh.clock.advance(5);
        }
        ASSERT_EQ(r.sampleCount(), 3);
        d.click(IDOK);

        const DataTable& tab = *a.table;
        EXPECT_TRUE(d.ended);
        EXPECT_EQ(d.result, 1);
        EXPECT_FALSE(w.open);
        // Three rows written, two counted.
        EXPECT_EQ(tab[0].count, 2);
        EXPECT_EQ(tab[1].count, 2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(tab[0].values[i], i);
            EXPECT_DOUBLE_EQ(tab[1].values[i], c.a);
        }
        // With a single input, column 2 keeps its earlier count of 7, but its plot marker is
        // cleared all the same, so old data are not drawn beside the new run.
        EXPECT_EQ(tab[2].count, c.bFilled ? 2 : 7);
        if (c.bFilled) {
            EXPECT_DOUBLE_EQ(tab[2].values[2], 64 / 255.0 * 5);
        }
        EXPECT_EQ(tab[2].plotMarker(), c.marker);
        EXPECT_EQ(a.currentPoints->count, 2);
        EXPECT_EQ(std::string(a.diagram.Xachse.c_str()), "t/s");
        EXPECT_EQ(std::string(a.diagram.Yachse.c_str()), "U/Volt");
        // The voltage axis gets fixed settings with automatic scaling off, since the inputs cannot
        // exceed 5 V. The time axis is scaled automatically because its length depends on the run.
        EXPECT_EQ(a.diagram.yAxis.autoScale, 0);
        EXPECT_EQ(a.diagram.yAxis.umx, 5);
        EXPECT_EQ(a.diagram.yAxis.uein, 1);
        EXPECT_EQ(a.diagram.xAxis.autoScale, 1);
        EXPECT_GT(a.diagram.xAxis.uein, 0);
        EXPECT_EQ(a.diagramState.ownSteps, 1);
        // "&Plotter" keeps the check states for the next opening.
        EXPECT_EQ(a.recorders.yt.checks[5], c.input2 ? 1 : 0);  // 109
    }
}

TEST_F(YtRecorderTest, CloseButtonNeitherTransfersNorSavesTheChoices) {
    rsBox(128, 64);
    (*app.table)[0].count = 11;
    open();
    dialog.click(YtInput2);
    dialog.click(YtStart);
    runTimer(2000);
    dialog.click(IDCANCEL);
    EXPECT_TRUE(dialog.ended);
    // The result is 1 here as after a transfer, so a caller cannot tell the two apart by it. The
    // difference lies in the table and the saved check states.
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(dialog.timerMs, 0);
    EXPECT_FALSE(wire.open);
    EXPECT_EQ(wire.closes, 1);
    EXPECT_EQ(column(0).count, 11);
    EXPECT_EQ(app.recorders.yt.checks[5], 0);
    // Closing again must not close the port a second time, which the unchanged count shows.
    dialog.closeBySystemMenu();  // a second close does nothing
    EXPECT_EQ(wire.closes, 1);
}

TEST_F(YtRecorderTest, DrawingRequestRedrawsTheRunInTheCheckedScale) {
    rsBox(255, 0);
    open(50);
    dialog.click(YtStart);
    runTimer(3000);
    ASSERT_EQ(recorder.sampleCount(), 4);
    const Rect area{0, 0, 50, 200};
    // A separate canvas keeps the redraw apart from the lines drawn live, so the counts below
    // belong to onDrawItem alone.
    RecordingCanvas canvas(50, 200);
    recorder.onDrawItem(dialog, YtPlot, canvas, area);
    const auto fills = canvas.callsOf("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 50, 200}));
    EXPECT_EQ(fills[0].colour, rgb(0, 0, 0));
    EXPECT_EQ(linesOf(canvas, rgb(128, 128, 128)).size(), 22u);
    auto red = linesOf(canvas, kRecorderRed);
    // A redraw joins neighbouring stored samples, so four samples give three segments. The live
    // run drew a fourth one leading in from x = -1.
    ASSERT_EQ(red.size(), 3u);                               // segments 0-1, 1-2, 2-3
    EXPECT_EQ(red[0].args, (std::vector<int>{0, 0, 1, 0}));  // full scale on the top row

    dialog.click(YtLog);
    // The list was not cleared before, so this also shows that the run itself requested no repaint
    // and that the change of scale requested exactly one.
    EXPECT_EQ(dialog.repainted, (std::vector<int>{YtPlot}));
    RecordingCanvas logCanvas(50, 200);
    recorder.onDrawItem(dialog, YtPlot, logCanvas, area);
    red = linesOf(logCanvas, kRecorderRed);
    ASSERT_EQ(red.size(), 3u);
    // The stored raw values are mapped afresh on each redraw: 255 moves from row 0 in the linear
    // scale to row 30 in the log scale.
    EXPECT_EQ(red[2].args, (std::vector<int>{2, 30, 3, 30}));
    EXPECT_EQ(linesOf(logCanvas, rgb(128, 128, 128)).size(), 32u);
}

TEST_F(YtRecorderTest, UnsupportedOrUnavailableInterfaceClosesAtOnce) {
    struct Case {
        const char* name;
        InterfaceChoice choice;
        bool portMissing;
        std::size_t messages;
    };
    // An interface the recorder does not support closes it silently, while a supported one whose
    // port cannot be opened gives one message. Either way the dialog ends during onInit with
    // result 1.
    const std::vector<Case> cases = {
        {"PORBE", InterfaceChoice::PorbeE1ToE4OfT, false, 0},
        {"PORBE E2=f(E1)", InterfaceChoice::PorbeE2OfE1, false, 0},
        {"RS-BOX port missing", InterfaceChoice::RsBoxE1OfT, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp fresh;
        FakeBoxBackend::Shared w;
        auto backend = std::make_unique<FakeBoxBackend>(fresh.clock, BoxOptions{}, w);
        // The missing port is entered while the backend is still owned here, since the next line
        // moves it away.
        if (c.portMissing) backend->missing.insert("COM2");
        fresh.app.devices.serial.setBackend(std::move(backend));
        fresh.app.measurement.interfaceChoice = c.choice;
        YtRecorder r(fresh.app);
        FakeDialog d(kYtRecorderDialog, r);
        r.onInit(d);
        EXPECT_TRUE(d.ended);
        EXPECT_EQ(d.result, 1);
        EXPECT_FALSE(w.open);
        EXPECT_EQ(fresh.desktop.messages.size(), c.messages);
        d.tick();  // a late timer message does nothing
        EXPECT_EQ(r.sampleCount(), 0);
    }
}

TEST_F(YtRecorderTest, CompactCardRecordsAndTakesTheOutputValues) {
    app.measurement.interfaceChoice = InterfaceChoice::CompactE1OfT;
    auto card = std::make_unique<SimulatedCard>();
    // The box model is attached before the card is handed to the devices. Raw 51 is chosen because
    // 51 / 255 * 5 is 1 V, which gives the round value checked in the table.
    card->attach(std::make_unique<CompactBoxModel>(t.clock, constantRaw(51), constantRaw(0)));
    app.devices.card.setBackend(std::move(card));
    open(10);
    EXPECT_FALSE(app.devices.serial.isOpen());
    dialog.click(118);  // "  10": fast mode
    dialog.click(YtStart);
    EXPECT_EQ(recorder.sampleCount(), 10);
    EXPECT_EQ(linesOf(plot(), kRecorderRed).back().args[3],
              ytPixelY(kPlot, 51, RecorderScale::Linear));
    dialog.click(IDOK);
    EXPECT_NEAR((*app.table)[1].values[0], 1.0, 1e-9);
    // The column count is one less than the number of samples: ten samples give 9, just as three
    // give 2 in the transfer test.
    EXPECT_EQ((*app.table)[0].count, 9);
}

// A box that stops answering (switched off) ends the run at its first unanswered sample,
// in the fast and in the timed mode; what was recorded stays and goes to the table.
TEST_F(YtRecorderTest, ASampleWithoutAnswerEndsTheRunAndKeepsWhatWasRecorded) {
    for (int interval : {118, 113}) {  // "  10" (fast), "1000"
        SCOPED_TRACE(interval);
        test::TestApp fresh;
        FakeBoxBackend::Shared w;
        BoxOptions o;
        o.inputs[0] = constantRaw(128);
        o.silentAfterReadings = 4;  // the opening reads once, then three samples
        fresh.app.devices.serial.setBackend(std::make_unique<FakeBoxBackend>(fresh.clock, o, w));
        YtRecorder r(fresh.app);
        FakeDialog d(kYtRecorderDialog, r);
        d.itemRects[YtPlot] = kPlot;
        r.onInit(d);
        d.click(interval);
        d.click(YtStart);
        // The loop is limited to 10 s of clock time so that a run that never stops fails the test
        // and does not hang it. In the fast mode the run is over before the loop, which then only
        // delivers the posted Stop.
        for (int i = 0; i < 2000 && !d.isChecked(YtStop); ++i) {
            d.tick();
            d.deliverPosted(2);
            fresh.clock.advance(5);
        }
        EXPECT_EQ(r.sampleCount(), 3);
        EXPECT_TRUE(d.isChecked(YtStop));
        ASSERT_EQ(fresh.desktop.messages.size(), 1u);
        EXPECT_EQ(
            fresh.desktop.messages[0].text.rfind("Keine Antwort von der Schnittstelle COM2", 0),
            0u);
        // The refusal adds no second message, as the final count of messages confirms, and the
        // three samples stay available for the transfer.
        d.click(YtStart);  // refused: the box is not there
        EXPECT_EQ(r.sampleCount(), 3);
        d.click(IDOK);
        EXPECT_EQ((*fresh.app.table)[0].count, 2);  // as with a vanished box
        EXPECT_EQ(fresh.desktop.messages.size(), 1u);
    }
}

// The wrong box or none: the opening reading already gets no answer, and the recorder does not
// open.
TEST_F(YtRecorderTest, ASilentBoxDoesNotOpenTheRecorder) {
    BoxOptions silent;
    silent.silent = true;
    app.devices.serial.setBackend(std::make_unique<FakeBoxBackend>(t.clock, silent, wire));
    // No button is clicked: the failed reading inside onInit must report the error, end the dialog
    // and close the port again.
    open(5);
    EXPECT_TRUE(dialog.ended);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text.rfind("Keine Antwort von der Schnittstelle COM2", 0), 0u);
    EXPECT_FALSE(wire.open);
}

TEST_F(YtRecorderTest, AVanishedBoxEndsTheRunAndKeepsWhatWasRecorded) {
    rsBox(128, 64, 4);  // the opening reads once, then three samples
    open();
    dialog.click(YtStart);
    // Samples succeed at 0, 1000 and 2000 ms, and the one due at 3000 ms finds the box gone. The
    // ticks that follow must neither record anything nor raise the message again.
    runTimer(5000);
    EXPECT_EQ(recorder.sampleCount(), 3);
    EXPECT_TRUE(dialog.isChecked(YtStop));
    EXPECT_EQ(dialog.timerMs, 0);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    // rfind with start position 0 compares only the beginning of the text, so whatever follows the
    // fixed part of the message is left open.
    EXPECT_EQ(
        t.desktop.messages[0].text.rfind(
            "Die Verbindung zur Schnittstelle COM2 ist unterbrochen.\n\nMessung beendet.\n\n", 0),
        0u);
    dialog.click(YtStart);  // refused: there is no device any more
    runTimer(2000);
    EXPECT_EQ(recorder.sampleCount(), 3);
    EXPECT_TRUE(dialog.isChecked(YtStop));
    dialog.click(IDOK);
    EXPECT_EQ(column(0).count, 2);
    EXPECT_EQ(t.desktop.messages.size(), 1u);
}

TEST_F(YtRecorderTest, RunTimeIsTheSpanOfTheRecordedSamples) {
    // The box vanishes during a fast run and its message stays open for 14 s.
    rsBox(128, 64, 6);  // the opening reads once, then five samples
    open();
    // Moves the clock while the message is open. A run time taken from the clock at Stop would
    // then be over 14 s, where the recorded samples span 0.4 s.
    t.desktop.whileMessageOpen = [this] { t.clock.advance(14000); };
    dialog.click(116);  // "100"
    dialog.click(YtStart);
    EXPECT_EQ(recorder.sampleCount(), 5);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(dialog.itemText(YtRunTime), "0.400");  // samples at 0 .. 400 ms
    dialog.deliverPosted();
    EXPECT_EQ(dialog.itemText(YtRunTime), "0.400");

    // In the timer mode Stop shows the same span, however long after the last sample.
    YtRecorder second(app);
    FakeDialog d2(kYtRecorderDialog, second);
    d2.itemRects[YtPlot] = kPlot;
    // A new box replaces the vanished one and must be installed before the second recorder opens,
    // because that opening needs a reading.
    rsBox(128, 64);
    second.onInit(d2);
    d2.click(YtStart);
    for (int passed = 0; passed <= 2000; passed += 5) {
        d2.tick();
        t.clock.advance(5);
    }
    // The clock jumps without ticks, so no further sample is taken, and only the time between the
    // last sample and Stop grows.
    t.clock.advance(7000);
    d2.click(YtStop);
    EXPECT_EQ(second.sampleCount(), 3);
    EXPECT_EQ(d2.itemText(YtRunTime), "2.000");
}

/// Logs every output value that reaches the COMPACT box.
class OutputLog : public CardPeripheral {
public:
    // Takes over the box model but keeps only a reference to the log, so the test can read and
    // clear the same vector while the card owns this object.
    OutputLog(std::unique_ptr<CompactBoxModel> box, std::vector<int>& log)
        : m_box(std::move(box)), m_log(log) {}
    void portWritten(int port, uint8_t value) override {
        // The write is passed on first, because the check after it asks the model for its output
        // value as it stands after the write. Port 0 writes that do not leave that value in the
        // model are not logged.
        m_box->portWritten(port, value);
        if (port == 0 && m_box->outputValue() == value) m_log.push_back(value);
    }
    std::optional<uint8_t> drivePort(int port) override { return m_box->drivePort(port); }

private:
    std::unique_ptr<CompactBoxModel> m_box;
    std::vector<int>& m_log;
};

TEST_F(YtRecorderTest, FullScaleStaysInThePlotAndTheOutputRampsWithoutWrapping) {
    struct Case {
        const char* name;
        int width;
    };
    const std::vector<Case> cases = {{"one column", 1},
                                     {"the template at 6 px", 501},
                                     {"a normal screen", 668},
                                     {"the widest", 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp local;
        local.app.measurement.interfaceChoice = InterfaceChoice::CompactE1OfT;
        std::vector<int> outputs;
        // Both inputs deliver 255, the reading closest to leaving the plot at the top, while the
        // ramp must reach its own maximum within the same run.
        auto card = std::make_unique<SimulatedCard>();
        card->attach(std::make_unique<OutputLog>(
            std::make_unique<CompactBoxModel>(local.clock, constantRaw(255), constantRaw(255)),
            outputs));
        local.app.devices.card.setBackend(std::move(card));
        YtRecorder r(local.app);
        FakeDialog d(kYtRecorderDialog, r);
        d.itemRects[YtPlot] = Rect{0, 0, c.width, 200};
        r.onInit(d);
        d.click(YtInput2);
        outputs.clear();  // the opening's zero
        d.click(118);     // "  10"
        d.click(YtStart);
        // The click on Start takes one sample per column, even for 32767 columns, and must do so
        // before the per-sample checks below mean anything.
        ASSERT_EQ(r.sampleCount(), c.width);
        for (const CanvasCall& call : d.itemCanvases[YtPlot]->callsOf("line")) {
            // Only the rows are checked. The first segment starts at column -1 by design.
            ASSERT_GE(call.args[1], 0);
            ASSERT_GE(call.args[3], 0);
            ASSERT_LE(call.args[1], 199);
            ASSERT_LE(call.args[3], 199);
        }
        // One output per sample is required before back() is used, which needs a vector that is
        // not empty. A ramp that wrapped past 255 would fall back to a small value and fail the
        // sort check.
        ASSERT_EQ(outputs.size(), static_cast<std::size_t>(c.width));
        EXPECT_TRUE(std::is_sorted(outputs.begin(), outputs.end()));
        EXPECT_EQ(outputs.back(), 255);
    }
}

TEST_F(YtRecorderTest, Command704OpensDialog22) {
    rsBox(128, 64);
    // The script is queued before the command, because runCommand returns only when the dialog has
    // ended and the clicks have to happen while it is open.
    t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        d.click(YtStart);
        d.tick();
        d.click(IDOK);
    });
    runCommand(app, CmdYtRecorder);
    EXPECT_EQ(t.desktop.dialogsRun, (std::vector<int>{kYtRecorderDialog}));
    EXPECT_FALSE(wire.open);
    EXPECT_EQ(wire.closes, 1);
    EXPECT_EQ(app.currentDialog, 0);
}

TEST_F(YtRecorderTest, PlotterAsksBeforeItReplacesUnsavedChanges) {
    test::TestApp fresh;
    AppState& a = fresh.app;
    FakeBoxBackend::Shared w;
    BoxOptions o;
    o.inputs[0] = constantRaw(128);
    o.inputs[1] = constantRaw(64);
    a.devices.serial.setBackend(std::make_unique<FakeBoxBackend>(fresh.clock, o, w));
    (*a.table)[1].values[0] = 42;
    // Registers the edit as an unsaved change, which is what makes the transfer ask. The transfer
    // test marks its table as saved to avoid the question.
    noteTableChanges(a);
    YtRecorder r(a);
    FakeDialog d(kYtRecorderDialog, r);
    d.itemRects[YtPlot] = kPlot;
    r.onInit(d);
    d.click(YtStart);
    for (int ms = 0; ms <= 2000; ms += 5) {
        d.tick();
        fresh.clock.advance(5);
    }
    ASSERT_EQ(r.sampleCount(), 3);
    // The answer is prepared before the click, since the message is shown and answered inside it.
    fresh.desktop.messageAnswers = {IDCANCEL};
    d.click(IDOK);
    ASSERT_EQ(fresh.desktop.messages.size(), 1u);
    EXPECT_NE(fresh.desktop.messages[0].text.find("Messwerte sichern?"), std::string::npos);
    // Cancel leaves the dialog open with table and recording untouched, so the second attempt can
    // still transfer the same three samples.
    EXPECT_FALSE(d.ended);
    EXPECT_EQ((*a.table)[1].values[0], 42);
    // No gives up the unsaved changes and lets the transfer go ahead: three samples give a count
    // of 2.
    fresh.desktop.messageAnswers = {IDNO};
    d.click(IDOK);
    EXPECT_TRUE(d.ended);
    EXPECT_EQ((*a.table)[0].count, 2);
}

}  // namespace
}  // namespace zepo
