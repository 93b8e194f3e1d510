/*
 * Exercises the scanner procedure without a window system: a fake dialog delivers clicks and timer
 * ticks, and recording canvases keep each drawing call for comparison. The fixture installs a
 * simulated oscilloscope on a manual clock, and open runs a script against the procedure while the
 * dialog is up. Samples go from the oscilloscope's memory into the traces of the application, from
 * there into an off-screen picture and onto the screen control, and on a transfer into the table.
 * Settings and traces live in the application and not in the procedure, so they outlast one
 * opening and carry over into the next within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/unsaved_table.h"
#include "measure/measure_commands.h"
#include "measure/measurement_devices.h"
#include "measure/oscilloscope_protocol.h"
#include "measure/scanner_procedure.h"
#include "measure_fakes.h"
#include "simulators/simulated_card.h"
#include "simulators/simulated_oscilloscope.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::CanvasCall;
using test::FakeDialog;
using test::RecordingCanvas;

/// The screen control of template 30 in the fake dialog's pixels.
constexpr int kW = 200 * 6 / 4;
// Integer division makes this 1950 / 8 = 243, so the screen measures 300 x 243 pixels.
constexpr int kH = 150 * 13 / 8;
constexpr Rect kItem{0, 0, kW, kH};

/// The application with the simulated card and its oscilloscope installed, as ZEPO_CARD=sim
/// does; the sweep takes 10 ms by default.
struct ScannerFixture : ::testing::Test {
    test::TestApp t;
    // Borrowed from the installed card. It must not be used once a test has set another backend;
    // install renews it.
    SimulatedOscilloscope* scope = nullptr;

    void SetUp() override { install(0.001); }

    // Replaces the card by one with a fresh oscilloscope. A sweep spans 10 divisions, so 0.001 s
    // per division takes 10 ms.
    void install(double secondsPerDiv) {
        SimulatedScopeSettings s;
        s.secondsPerDiv = secondsPerDiv;
        auto o = std::make_unique<SimulatedOscilloscope>(t.clock, s);
        scope = o.get();
        auto card = std::make_unique<SimulatedCard>();
        card->attach(std::move(o));
        t.app.devices.card.setBackend(std::move(card));
    }

    /// Opens the scanner and runs script while it is open; the procedure is at hand for its
    /// picture.
    void open(std::function<void(FakeDialog&, ScannerProcedure&)> script) {
        ScannerProcedure procedure(t.app);
        // Capturing script and procedure by reference is enough, because the dialog runs before
        // this method returns.
        t.desktop.dialogScripts.push_back([&](FakeDialog& d) { script(d, procedure); });
        // The result is expected to be 1 however the script leaves the dialog, even if it does not
        // end it itself.
        EXPECT_EQ(runDialog(t.app, procedure, kScannerDialog), 1);
    }

    static const RecordingCanvas& picture(const ScannerProcedure& p) {
        // Needs an existing picture; the reference cast throws if the canvas is of another kind.
        return dynamic_cast<const RecordingCanvas&>(*p.picture());
    }
    // The points as one flat list x0, y0, x1, y1 and so on. They come from the oscilloscope's
    // memory and not from the stored trace, so a comparison covers the whole way from the card to
    // the picture.
    std::vector<int> expectedPolyline(int channel) const {
        std::vector<int> v;
        for (int i = 0; i < kScopeSamples; ++i) {
            v.push_back(scopeX(i, kW));
            v.push_back(scopeY(scope->memory(channel)[std::size_t(i)], kH));
        }
        return v;
    }
};

/// What was drawn straight onto the screen control.
const RecordingCanvas& canvasOf(FakeDialog& d) {
    return dynamic_cast<const RecordingCanvas&>(*d.itemCanvas(kScopeScreen));
}

// Keeps the order of the calls, so an index into the result still tells which line or sample is
// meant.
std::vector<CanvasCall> withColour(const std::vector<CanvasCall>& calls, Colour c) {
    std::vector<CanvasCall> out;
    for (const CanvasCall& k : calls)
        if (k.colour == c) out.push_back(k);
    return out;
}

TEST_F(ScannerFixture, OpeningFillsTheControlsAndFetchesChannel1OnceTheSweepIsStored) {
    open([&](FakeDialog& d, ScannerProcedure& p) {
        EXPECT_EQ(d.timerMs, 200);
        EXPECT_TRUE(d.isChecked(kGridBox));
        EXPECT_FALSE(d.isChecked(kCh1Button));
        ASSERT_EQ(d.lists[kTimeDivList].size(), 18u);
        EXPECT_EQ(d.lists[kTimeDivList][12], "0,5 ms");
        EXPECT_EQ(d.lists[kTimeDivList][15], "50 us");
        ASSERT_EQ(d.lists[kCh1VoltList].size(), 10u);
        EXPECT_EQ(d.lists[kCh2VoltList][6], "50 mV");
        EXPECT_EQ(d.listSelection(kTimeDivList), 0);
        // The picture has the screen's size and starts white.
        ASSERT_TRUE(p.picture());
        EXPECT_EQ(p.picture()->deviceCaps(DeviceCap::HorzRes), kW);
        ASSERT_EQ(picture(p).calls.size(), 1u);
        EXPECT_EQ(picture(p).calls[0].args, (std::vector<int>{0, 0, kW, kH}));
        EXPECT_EQ(picture(p).calls[0].colour, rgb(255, 255, 255));

        // Opening armed a sweep: the status bit shows it, nothing is fetched yet.
        d.tick();
        EXPECT_TRUE(d.isChecked(kStatusBox));
        EXPECT_TRUE(canvasOf(d).calls.empty());
        // Exactly one sweep: 10 divisions of 1 ms.
        t.clock.advance(10);
        d.tick();
        EXPECT_FALSE(d.isChecked(kStatusBox));
        // No button was chosen at the opening; the first stored sweep selects channel 1 by itself.
        EXPECT_TRUE(d.isChecked(kCh1Button));
        EXPECT_FALSE(d.isChecked(kDualButton));
        EXPECT_EQ(d.repainted, (std::vector<int>{kScopeScreen}));
        const auto texts = canvasOf(d).callsOf("text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "SCANNING");
        EXPECT_EQ(texts[0].args, (std::vector<int>{5, 5}));
        // Cleared by the fetch, which is why the ticks at the end of this test do nothing.
        EXPECT_EQ(t.app.scope.settings.awaitSweep, 0);
        for (std::size_t i = 0; i < std::size_t(kScopeSamples); ++i)
            ASSERT_EQ(t.app.scope.traces[0][i], scope->memory(1)[i]) << i;

        // Drawn: black, the graticule in grey, channel 1 in green, then copied onto the item.
        RecordingCanvas item(kW, kH);
        p.onDrawItem(d, kScopeScreen, item, kItem);
        // A reference to the growing record. Entry 0 is the white fill from the opening, so the
        // drawing proper starts at entry 1.
        const auto& calls = picture(p).calls;
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1].op, "fill");
        EXPECT_EQ(calls[1].colour, rgb(0, 0, 0));
        const auto grey = withColour(picture(p).callsOf("line"), rgb(95, 95, 95));
        ASSERT_EQ(grey.size(), 21u);
        EXPECT_EQ(grey[0].args, (std::vector<int>{kW / 2, 0, kW / 2, kH}));
        EXPECT_EQ(grey[1].args, (std::vector<int>{0, kH / 2, kW, kH / 2}));
        EXPECT_EQ(grey[3].args, (std::vector<int>{30, 0, 30, kH}));  // 1 x 300 / 10
        EXPECT_EQ(grey[12].args, (std::vector<int>{0, scopeY(15, kH), kW, scopeY(15, kH)}));
        EXPECT_EQ(grey[20].args, (std::vector<int>{0, scopeY(239, kH), kW, scopeY(239, kH)}));
        const auto lines = picture(p).callsOf("polyline");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].colour, rgb(0, 255, 0));
        EXPECT_EQ(lines[0].args, expectedPolyline(1));
        ASSERT_EQ(item.calls.size(), 1u);
        EXPECT_EQ(item.calls[0].op, "copyFrom");
        EXPECT_EQ(item.calls[0].args, (std::vector<int>{0, 0, kW, kH, 0, 0}));

        // Nothing changed: the next request only copies.
        const std::size_t before = calls.size();
        p.onDrawItem(d, kScopeScreen, item, kItem);
        EXPECT_EQ(picture(p).calls.size(), before);
        EXPECT_EQ(item.calls.size(), 2u);

        // The sweep was not re-armed: later ticks fetch nothing.
        t.clock.advance(1000);
        d.tick();
        EXPECT_EQ(d.repainted.size(), 1u);
    });
    EXPECT_EQ(t.desktop.dialogsRun, (std::vector<int>{30}));
}

TEST_F(ScannerFixture, BackgroundDotsAndGridChangeTheNextPicture) {
    struct Case {
        const char* name;
        int box;
        Colour fill;
        std::size_t greyLines;
        std::size_t polylines;
        std::size_t greenLines;
    };
    const std::vector<Case> cases = {
        {"white background", kBackgroundBox, rgb(255, 255, 255), 21, 1, 0},
        {"dots: one pixel per sample", kDotsBox, rgb(0, 0, 0), 21, 0, 1984},
        {"no graticule", kGridBox, rgb(0, 0, 0), 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open([&](FakeDialog& d, ScannerProcedure& p) {
            // Fetches a trace and has it drawn first, so that the calls recorded after the box is
            // clicked belong to that box alone.
            d.click(kCh1Button);
            RecordingCanvas item(kW, kH);
            p.onDrawItem(d, kScopeScreen, item, kItem);
            d.click(c.box);
            EXPECT_EQ(d.repainted.back(), kScopeScreen);
            // The picture's record keeps growing; everything from this index on comes from the
            // second drawing.
            const std::size_t from = picture(p).calls.size();
            p.onDrawItem(d, kScopeScreen, item, kItem);
            const std::vector<CanvasCall> calls(picture(p).calls.begin() + long(from),
                                                picture(p).calls.end());
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls[0].op, "fill");
            EXPECT_EQ(calls[0].colour, c.fill);
            std::vector<CanvasCall> lines, polylines;
            for (const CanvasCall& k : calls) {
                if (k.op == "line") lines.push_back(k);
                if (k.op == "polyline") polylines.push_back(k);
            }
            EXPECT_EQ(withColour(lines, rgb(95, 95, 95)).size(), c.greyLines);
            EXPECT_EQ(polylines.size(), c.polylines);
            const auto green = withColour(lines, rgb(0, 255, 0));
            ASSERT_EQ(green.size(), c.greenLines);
            if (!green.empty()) {
                const int x = scopeX(7, kW), y = scopeY(scope->memory(1)[7], kH);
                // The end point of a line is not drawn, so a line from x to x + 1 sets a single
                // pixel.
                EXPECT_EQ(green[7].args, (std::vector<int>{x, y, x + 1, y}));
            }
            // The setting is stored in the application and would otherwise carry over into the
            // next case, although each case has its own procedure.
            d.click(c.box);  // back as it was for the next case
        });
    }
}

TEST_F(ScannerFixture, TheTransferFillsXAAndBInTheUnitsOfTheLists) {
    open([&](FakeDialog& d, ScannerProcedure&) {
        d.click(kDualButton);  // both channels from the oscilloscope
        d.select(kTimeDivList, 12);
        d.select(kCh1VoltList, 2);
        d.select(kCh2VoltList, 1);
        d.click(kTransferButton);
        EXPECT_FALSE(d.ended);  // the dialog stays open
    });
    const DataTable& table = *t.app.table;
    // The count is 991 although rows 0 to 991 are filled, 992 in all.
    for (int col : {0, 1, 2})
        EXPECT_EQ(table[col].count, 991);
    EXPECT_NEAR(table[0].values[991], 4994.959677, 1e-6);  // the last row: written, not counted
    EXPECT_EQ(table[0].values[0], 0.0);
    for (int k : {0, 100, 991}) {
        SCOPED_TRACE(k);
        // The table takes every second sample: row 991 holds sample 1982.
        const auto i = std::size_t(2 * k);
        // Raw 128 is zero and 224 counts span 8 divisions. The factor is the voltage over those 8
        // divisions: 8 for 1 V each on channel 1, 16 for 2 V each on channel 2. A raw 156 on
        // channel 1 gives 28 / 224 x 8 = 1 V.
        EXPECT_DOUBLE_EQ(table[1].values[k], (scope->memory(1)[i] - 128) / 224.0 * 8);
        EXPECT_DOUBLE_EQ(table[2].values[k], (scope->memory(2)[i] - 128) / 224.0 * 16);
    }
    EXPECT_EQ(t.app.diagram.Xachse.view(), "t/us");
    EXPECT_EQ(t.app.diagram.Yachse.view(), "CH1/Volt");
    // The transfer also makes the new data the current points, with channel 1 as y.
    EXPECT_EQ(t.app.currentPoints->count, 991);
    EXPECT_EQ(t.app.currentPoints->y[5], table[1].values[5]);
}

TEST_F(ScannerFixture, ATransferOfOneChannelTakesTheOtherFromTheStoredTrace) {
    struct Case {
        const char* name;
        int timeIndex;
        const char* caption;
        double lastTime;
    };
    // The last time is 1982 / 1984 of ten divisions in the unit of the caption: 0,1 s gives just
    // under 1 s and still reads in seconds, while 50 ms gives just under 500 ms and reads in
    // milliseconds.
    const std::vector<Case> cases = {
        {"5 s", 0, "t/s", 1982 / 1984.0 * 50},      {"0,1 s", 5, "t/s", 1982 / 1984.0 * 1},
        {"50 ms", 6, "t/ms", 1982 / 1984.0 * 500},  {"1 ms", 11, "t/ms", 1982 / 1984.0 * 10},
        {"10 us", 17, "t/us", 1982 / 1984.0 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the transfer would stop to ask whether the measured values should be saved.
        markTableSaved(t.app);  // the last case's data are no loss here
        open([&](FakeDialog& d, ScannerProcedure&) {
            d.click(kCh1Button);
            d.select(kTimeDivList, c.timeIndex);
            d.click(kTransferButton);
        });
        EXPECT_EQ(t.app.diagram.Xachse.view(), c.caption);
        EXPECT_NEAR(t.app.table->columns[0].values[991], c.lastTime, 1e-9);
        // Channel 2 was never read: its initial trace is all raw 0, -128 / 224 x 8 x 5 V.
        EXPECT_NEAR(t.app.table->columns[2].values[500], -22.857142857, 1e-6);
    }
}

TEST_F(ScannerFixture, ClosingKeepsChecksListsAndTracesForTheNextOpening) {
    open([&](FakeDialog& d, ScannerProcedure&) {
        d.click(kDualButton);
        d.click(kDotsBox);
        d.click(kAutoResetBox);
        d.select(kTimeDivList, 7);
        d.select(kCh2VoltList, 9);
        d.closeBySystemMenu();
        EXPECT_TRUE(d.ended);
        EXPECT_EQ(d.result, 1);
        // The timer is stopped on closing, so no tick reaches a dialog that has ended.
        EXPECT_EQ(d.timerMs, 0);
        EXPECT_TRUE(d.lists[kTimeDivList].empty());
    });
    const ScopeSettings& s = t.app.scope.settings;
    EXPECT_EQ(s.DUAL, 1);
    EXPECT_EQ(s.dots, 1);
    EXPECT_EQ(s.AutoReset, 1);
    // Left set on closing, so that the next opening draws the stored traces into its new picture.
    EXPECT_EQ(s.redrawNeeded, 1);

    // Reopened: both stored traces are drawn at once, without a new scan.
    install(5.0);  // a fresh oscilloscope that would answer differently
    open([&](FakeDialog& d, ScannerProcedure& p) {
        EXPECT_TRUE(d.isChecked(kDualButton));
        EXPECT_TRUE(d.isChecked(kDotsBox));
        EXPECT_TRUE(d.isChecked(kAutoResetBox));
        EXPECT_EQ(d.listSelection(kTimeDivList), 7);
        EXPECT_EQ(d.listSelection(kCh2VoltList), 9);
        // Dots were stored as switched on; this click turns them off so that the traces appear as
        // polylines that can be counted.
        d.click(kDotsBox);  // lines again
        RecordingCanvas item(kW, kH);
        p.onDrawItem(d, kScopeScreen, item, kItem);
        const auto lines = picture(p).callsOf("polyline");
        ASSERT_EQ(lines.size(), 2u);
        // Compared with the stored trace, because scope now points to the new oscilloscope. The
        // first y of the second polyline belongs to channel 2.
        EXPECT_EQ(lines[1].args[1], scopeY(t.app.scope.traces[1][0], kH));
        // No "SCANNING" text means that nothing was fetched since the reopening.
        EXPECT_TRUE(canvasOf(d).callsOf("text").empty());
        d.click(IDOK);
        EXPECT_TRUE(d.ended);
    });
}

TEST_F(ScannerFixture, SingleWaitsForTheSweepAndAutoResetKeepsFetching) {
    install(0.5);  // 5 s per sweep on the manual clock
    open([&](FakeDialog& d, ScannerProcedure&) {
        t.clock.advance(5000);
        d.tick();  // the sweep armed at the opening
        ASSERT_EQ(d.repainted.size(), 1u);
        d.click(kAutoResetBox);
        d.click(kSingleButton);
        // The click on Single only arms the sweep; the fetch is left to a later tick.
        EXPECT_TRUE(scope->armed());
        EXPECT_EQ(t.app.scope.settings.awaitSweep, 1);
        int ticks = 0;
        // The limit of 100 ticks ends the loop even if the sweep never arrives.
        while (d.repainted.size() == 1 && ticks < 100) {
            t.clock.advance(200);
            d.tick();
            ++ticks;
        }
        // 25 ticks of 200 ms make 5000 ms, ten divisions of 0.5 s.
        EXPECT_EQ(ticks, 25);  // the first tick at 5000 ms after arming
        // Auto reset armed the next sweep at once.
        EXPECT_TRUE(scope->armed());
        EXPECT_EQ(t.app.scope.settings.awaitSweep, 1);
        t.clock.advance(5000);
        d.tick();
        EXPECT_EQ(d.repainted.size(), 3u);
        // One sweep from the opening, one from Single and two from auto reset. The last is still
        // running, hence one repaint fewer than sweeps.
        EXPECT_EQ(scope->sweeps(), 4);
    });
}

TEST_F(ScannerFixture, WithoutAnOscilloscopeTheOpenBusIsShownAsItIs) {
    // Removes the oscilloscope that SetUp installed, so scope must not be used in this test.
    t.app.devices.card.setBackend(std::make_unique<EmptyCardBus>());
    open([&](FakeDialog& d, ScannerProcedure& p) {
        for (int i = 0; i < 50; ++i) {
            t.clock.advance(200);
            d.tick();
        }
        EXPECT_TRUE(d.isChecked(kStatusBox));  // 0xFF: the sweep never comes
        EXPECT_TRUE(d.repainted.empty());
        // A click on a channel reads at once and does not wait for the sweep, so it works even
        // though the status bit never clears.
        d.click(kCh1Button);
        EXPECT_EQ(t.app.scope.traces[0][0], 255);
        EXPECT_EQ(t.app.scope.traces[0][1983], 255);
        RecordingCanvas item(kW, kH);
        p.onDrawItem(d, kScopeScreen, item, kItem);
        const auto lines = picture(p).callsOf("polyline");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].args[1], scopeY(255, kH));
        d.click(kTransferButton);
    });
    // 255 - 128 = 127 counts, and the first list entry of 5 V per division makes 40 V over 8
    // divisions: about 22.7 V.
    EXPECT_NEAR(t.app.table->columns[1].values[0], 127 / 224.0 * 40, 1e-12);
}

TEST_F(ScannerFixture, ACardThatAnswersAnythingDoesNoHarm) {
    auto card = std::make_unique<test::RecordingCard>(t.clock);
    test::RecordingCard& rec = *card;
    // Cut to 8 bits, multiples of 37 run through all 256 byte values before they repeat, so status
    // and samples get every kind of answer.
    for (int i = 0; i < 3 * kScopeSamples; ++i)
        rec.reads.push_back(uint8_t(i * 37));
    t.app.devices.card.setBackend(std::move(card));
    open([&](FakeDialog& d, ScannerProcedure& p) {
        d.click(kDualButton);
        RecordingCanvas item(kW, kH);
        p.onDrawItem(d, kScopeScreen, item, kItem);
        for (const CanvasCall& c : picture(p).callsOf("polyline"))
            for (std::size_t k = 1; k < c.args.size(); k += 2) {
                // k starts at 1 and goes in steps of two, so only y coordinates are tested. They
                // must lie on the screen whatever the card sent.
                ASSERT_GE(c.args[k], 0);
                ASSERT_LE(c.args[k], kH);
            }
        d.click(kTransferButton);
    });
    for (int k = 0; k < 991; ++k) {
        // The limits are the voltages of raw 0 and raw 255 at 5 V per division.
        ASSERT_GE(t.app.table->columns[1].values[k], -128 / 224.0 * 40);
        ASSERT_LE(t.app.table->columns[1].values[k], 127 / 224.0 * 40);
    }
}

/// A dialog that cannot make the off-screen picture (memory is short).
class NoPictureDialog : public FakeDialog {
public:
    using FakeDialog::FakeDialog;
    // A null picture makes onInit end the dialog before it starts the timer.
    std::unique_ptr<Canvas> createPicture(int, int) override { return nullptr; }
};

TEST_F(ScannerFixture, WithoutItsPictureTheDialogClosesAtOnce) {
    ScannerProcedure p(t.app);
    NoPictureDialog d(kScannerDialog, p);
    // Called directly and not through open, because the dialog has to be the special one above.
    p.onInit(d);
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(d.timerMs, 0);
    d.tick();  // a late tick does nothing
    d.click(kCh1Button);
    // The click must not fetch a trace once the dialog has ended, so the initial 0 is still there.
    EXPECT_EQ(t.app.scope.traces[0][0], 0);
}

TEST_F(ScannerFixture, Command703RunsDialog30) {
    t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.click(IDCANCEL); });
    runCommand(t.app, CmdHameg);
    EXPECT_EQ(t.desktop.dialogsRun, (std::vector<int>{30}));
    EXPECT_EQ(t.app.scope.settings.controlBits, 0x58);
}

TEST_F(ScannerFixture, TheTransferAsksBeforeItReplacesUnsavedChanges) {
    (*t.app.table)[1].values[0] = 42;
    // Makes the edited cell count as an unsaved change; without it the transfer would not ask.
    noteTableChanges(t.app);
    open([&](FakeDialog& d, ScannerProcedure&) {
        t.desktop.messageAnswers = {IDCANCEL};
        d.click(kTransferButton);
        EXPECT_EQ((*t.app.table)[1].values[0], 42);
        // The count from before, so the cancelled transfer changed neither values nor lengths.
        EXPECT_EQ((*t.app.table)[0].count, 100);
        // "No" means go on without saving, so this time the transfer replaces the table.
        t.desktop.messageAnswers = {IDNO};
        d.click(kTransferButton);
        EXPECT_EQ((*t.app.table)[0].count, 991);
        d.click(IDOK);
    });
    // One question for each of the two transfers, and none from closing with OK.
    ASSERT_EQ(t.desktop.messages.size(), 2u);
    EXPECT_NE(t.desktop.messages[1].text.find("Messwerte sichern?"), std::string::npos);
}

}  // namespace
}  // namespace zepo
