/*
 * Drives the dialog procedure of the XY recorder through a fake dialog, with a fake card or a fake
 * serial box as the source of readings. A tick stands for one timer event: the recorder reads both
 * inputs, and a change moves the cross-hair and, with the pen down, adds a point and a trace line.
 * Drawing goes to two canvases, the dialog's sheet and the recorder's own picture, which are
 * compared call by call. Choices that outlive a dialog sit in the AppState, so a test can close
 * one recorder and open another on the same state. The later tests cover the transfer into the
 * table, failing interfaces and the question about unsaved changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "app/program_services.h"
#include "files/unsaved_table.h"
#include "measure/card_port.h"
#include "measure/interface_protocols.h"
#include "measure/measure_commands.h"
#include "measure/measurement_devices.h"
#include "measure/recorder_session.h"
#include "measure/xy_recorder.h"
#include "measure_fakes.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::CanvasCall;
using test::FakeDialog;
using test::KnobCard;
using test::RecordingCanvas;

// Colour of the trace; the tests pick trace lines out of the recorded calls by it, apart from the
// hairs and the grey grid.
constexpr Colour kCyan = rgb(0, 255, 255);

/// Dialog 23 with a 256 x 256 sheet, on the card: x(raw) = raw and y(raw) = 256 - raw.
struct XyRecorderTest : ::testing::Test {
    // The order of these members matters: app refers into t, the recorder takes app and the dialog
    // takes the recorder, so each must be constructed after the one it uses.
    test::TestApp t;
    AppState& app = t.app;
    // Not owned: the card device holds the object once SetUp has handed it over, and this pointer
    // stays for turning the knobs and reading the outputs.
    KnobCard* card = nullptr;
    XyRecorder recorder{app};
    FakeDialog dialog{kXyRecorderDialog, recorder};

    // The interface choice, the card and the sheet's rectangle must be in place before onInit,
    // which opens with them. The outputs are cleared last, so that outputs[0] belongs to the first
    // tick of the test.
    void SetUp() override {
        app.measurement.interfaceChoice = InterfaceChoice::CompactE2OfE1;
        auto c = std::make_unique<KnobCard>();
        card = c.get();
        app.devices.card.setBackend(std::move(c));
        dialog.itemRects[XySheet] = Rect{0, 0, 256, 256};
        recorder.onInit(dialog);
        card->outputs.clear();
    }
    // Sets both inputs and then ticks once, so one call gives the recorder one chance to see a
    // change. Repeating the same values adds no point.
    void move(int e1, int e2) {
        card->e1 = e1;
        card->e2 = e2;
        dialog.tick();
    }
    RecordingCanvas& sheet() {
        dialog.itemCanvas(XySheet);
        return *dialog.itemCanvases[XySheet];
    }
    // Usable between onInit and the closing of the dialog; after that the recorder's picture is
    // null and must not be dereferenced.
    RecordingCanvas& picture() { return *static_cast<RecordingCanvas*>(recorder.picture()); }
    // Gives the end points x1, y1, x2, y2 of the lines in one colour, in drawing order, so back()
    // is the latest stroke.
    static std::vector<std::vector<int>> lines(const RecordingCanvas& c, Colour colour) {
        std::vector<std::vector<int>> v;
        for (const CanvasCall& call : c.callsOf("line"))
            if (call.colour == colour) v.push_back(call.args);
        return v;
    }
};

TEST_F(XyRecorderTest, OpeningTakesTheRememberedChoicesAndStartsTheTimer) {
    EXPECT_TRUE(dialog.isChecked(XyPenDown));
    EXPECT_FALSE(dialog.isChecked(XyPenUp));
    EXPECT_TRUE(dialog.isChecked(XyCrossHairOn));
    EXPECT_EQ(dialog.itemText(XyDelay), "100");
    EXPECT_EQ(dialog.timerMs, 100);
    ASSERT_TRUE(recorder.picture());
    const auto fills = picture().callsOf("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 256, 256}));
    EXPECT_EQ(fills[0].colour, rgb(0, 0, 0));
    // Raw 0 lies on the lower edge at 256, since y counts downwards; raw 255 ends at 256 - 255 =
    // 1, one pixel short of the top.
    EXPECT_EQ(recorder.pixelX(0), 0);
    EXPECT_EQ(recorder.pixelY(0), 256);
    EXPECT_EQ(recorder.pixelX(255), 255);
    EXPECT_EQ(recorder.pixelY(255), 1);
}

TEST_F(XyRecorderTest, AChangeDrawsTheTraceStoresThePointAndMovesTheCrossHair) {
    move(10, 20);
    EXPECT_EQ(sheet().callsOf("copyFrom").size(), 1u);  // removes the old cross-hair
    // The first stroke starts at raw (0, 0), pixel (0, 256), and ends at x = 10, y = 256 - 20 =
    // 236. It goes into the picture as well as the sheet, because a repaint is made from the
    // picture.
    EXPECT_EQ(lines(picture(), kCyan), (std::vector<std::vector<int>>{{0, 256, 10, 236}}));
    EXPECT_EQ(lines(sheet(), kCyan), (std::vector<std::vector<int>>{{0, 256, 10, 236}}));
    // The hairs span the whole sheet and appear on the sheet alone. The horizontal one lies at
    // 235, one pixel above the trace's 236.
    EXPECT_EQ(lines(sheet(), kRecorderRed), (std::vector<std::vector<int>>{{10, 0, 10, 256}}));
    EXPECT_EQ(lines(sheet(), kRecorderGreen), (std::vector<std::vector<int>>{{0, 235, 256, 235}}));
    // Volts are raw / 255 * 5: 10 gives 0.196, shown as 0.20, and 20 gives 0.392, shown as 0.39.
    EXPECT_EQ(dialog.itemText(XyE1Volts), "0.20");
    EXPECT_EQ(dialog.itemText(XyE2Volts), "0.39");
    EXPECT_EQ(dialog.itemText(XyPointCount), "001");
    EXPECT_EQ(recorder.sampleCount(), 1);

    move(30, 20);
    EXPECT_EQ(lines(picture(), kCyan).back(), (std::vector<int>{10, 236, 30, 236}));
    EXPECT_EQ(dialog.itemText(XyPointCount), "002");
}

TEST_F(XyRecorderTest, ConstantInputsDrawNothingButTheOutputCountsOnAndWraps) {
    // This move makes the one point and already puts out 0; its drawing is then cleared, so that
    // what remains in the calls would come from the constant ticks.
    move(40, 40);
    sheet().clearCalls();
    for (int i = 0; i < 300; ++i)
        dialog.tick();
    EXPECT_TRUE(sheet().calls.empty());
    EXPECT_EQ(recorder.sampleCount(), 1);
    // One tick from the move and 300 from the loop. The output goes up by one per tick and wraps
    // after 255, so index 300 holds 300 - 256 = 44.
    ASSERT_EQ(card->outputs.size(), 301u);
    EXPECT_EQ(card->outputs[0], 0);
    EXPECT_EQ(card->outputs[255], 255);
    EXPECT_EQ(card->outputs[256], 0);
    EXPECT_EQ(card->outputs[300], 44);
}

TEST_F(XyRecorderTest, PenUpMovesOnlyTheCrossHair) {
    dialog.click(XyPenUp);
    EXPECT_TRUE(dialog.repainted.empty());
    move(50, 60);
    EXPECT_TRUE(lines(sheet(), kCyan).empty());
    EXPECT_EQ(lines(sheet(), kRecorderRed).size(), 1u);
    EXPECT_EQ(recorder.sampleCount(), 0);
    EXPECT_EQ(dialog.itemText(XyE1Volts), "0.98");
    dialog.click(XyPenDown);
    // The position follows the inputs while the pen is up, so the new stroke starts at (50, 256 -
    // 60 = 196) and not where the pen was lifted.
    move(51, 60);  // the pen goes down where the cross-hair was
    EXPECT_EQ(lines(picture(), kCyan), (std::vector<std::vector<int>>{{50, 196, 51, 196}}));
}

TEST_F(XyRecorderTest, CrossHairOffShowsOnlyTheTrace) {
    dialog.click(XyCrossHairOff);
    EXPECT_EQ(dialog.repainted, (std::vector<int>{XySheet}));
    move(10, 20);
    // With no hair on the sheet there is nothing to wipe away, so the picture is not copied back
    // before the trace is drawn.
    EXPECT_TRUE(sheet().callsOf("copyFrom").empty());
    EXPECT_TRUE(lines(sheet(), kRecorderRed).empty());
    EXPECT_EQ(lines(sheet(), kCyan).size(), 1u);

    RecordingCanvas drawn(256, 256);
    // A repaint copies the picture and then draws the hairs if they are on. With them off no line
    // follows, which also shows that the hairs are not part of the drawing itself.
    recorder.onDrawItem(dialog, XySheet, drawn, Rect{0, 0, 256, 256});
    EXPECT_EQ(drawn.callsOf("copyFrom").size(), 1u);
    EXPECT_TRUE(drawn.callsOf("line").empty());
    dialog.click(XyCrossHairOn);
    RecordingCanvas again(256, 256);
    recorder.onDrawItem(dialog, XySheet, again, Rect{0, 0, 256, 256});
    // The hair returns at x = 10: the last position is kept while the cross-hair is switched off.
    EXPECT_EQ(lines(again, kRecorderRed), (std::vector<std::vector<int>>{{10, 0, 10, 256}}));
}

TEST_F(XyRecorderTest, NewSheetsClearThePointsWithOrWithoutGrid) {
    move(10, 20);
    move(11, 20);
    struct Case {
        const char* name;
        int button;
        int16_t grid;
        std::size_t greyLines;
    };
    const std::vector<Case> cases = {
        {"leer removes the grid", XyEmptySheet, 0, 0},
        {"mit Gitter draws it", XyGridSheet, 1, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, the fill made on opening or by the previous case would be counted with
        // that of the new sheet.
        picture().clearCalls();
        dialog.repainted.clear();
        dialog.click(c.button);
        EXPECT_EQ(recorder.sampleCount(), 0);
        EXPECT_EQ(recorder.outputCounter(), 0);
        EXPECT_EQ(dialog.itemText(XyPointCount), "000");
        EXPECT_EQ(app.recorders.xy.gridOnNewSheet, c.grid);
        EXPECT_EQ(picture().callsOf("fill").size(), 1u);
        EXPECT_EQ(dialog.repainted, (std::vector<int>{XySheet}));
        RecordingCanvas drawn(256, 256);
        recorder.onDrawItem(dialog, XySheet, drawn, Rect{0, 0, 256, 256});
        // Grey lines are looked for in the picture, after a paint, and not in the canvas that was
        // painted: the grid belongs to the picture and reaches the sheet by copying.
        EXPECT_EQ(lines(picture(), rgb(128, 128, 128)).size(), c.greyLines);
    }
}

TEST_F(XyRecorderTest, DelayEditTakesOnlyPositive16BitNumbers) {
    struct Case {
        const char* name;
        const char* text;
        int timer;
    };
    // The rows build on each other: a refused text leaves the delay of the row before, so 250
    // stands until 32767 is accepted, and the empty text leaves the 20. Reordering the rows
    // changes the expected values.
    const std::vector<Case> cases = {
        {"a new delay", "250", 250},         {"zero is ignored", "0", 250},
        {"letters are ignored", "abc", 250}, {"a trailing letter is ignored", "40x", 250},
        {"negative is ignored", "-5", 250},  {"above 32767 is ignored", "40000", 250},
        {"the largest", "32767", 32767},     {"spaces around", " 20 ", 20},
        {"empty is ignored", "", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.type(XyDelay, c.text);
        EXPECT_EQ(dialog.timerMs, c.timer);
        EXPECT_EQ(app.recorders.xy.timerPeriodMs, c.timer);
    }
}

TEST_F(XyRecorderTest, The999thPointLiftsThePen) {
    for (int i = 1; i <= 1000; ++i) {
        // E1 differs from one step to the next, also at the wrap from 255 to 0, so each move made
        // with the pen down counts as a point. The 1000th comes after the pen was lifted and is
        // not recorded.
        move(i % 256, i / 256);
        dialog.deliverPosted();
    }
    EXPECT_EQ(recorder.sampleCount(), 999);
    EXPECT_TRUE(dialog.isChecked(XyPenUp));
    EXPECT_EQ(dialog.itemText(XyPointCount), "999");
    // A new pen-down alone records over the last place.
    dialog.click(XyPenDown);
    move(7, 7);
    dialog.deliverPosted();
    EXPECT_EQ(recorder.sampleCount(), 999);
    EXPECT_TRUE(dialog.isChecked(XyPenUp));
    dialog.click(XyToPlotter);
    // Position 999 lies beyond the 999 points handed over: the table ends with point 999.
    EXPECT_EQ((*app.table)[0].count, 998);
    // Index 998 holds point 999, whose E1 was 999 % 256 = 231. The 7 recorded after the new
    // pen-down has not reached the table.
    EXPECT_DOUBLE_EQ((*app.table)[0].values[998], 231 / 255.0 * 5);
}

TEST_F(XyRecorderTest, TransferWritesAllPointsCountsOneLessAndScalesBothAxes) {
    for (int i = 1; i <= 5; ++i)
        move(i * 10, 255 - i * 10);
    dialog.type(XyDelay, "40");
    dialog.click(IDOK);
    const DataTable& tab = *app.table;
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(dialog.timerMs, 0);
    // The table's count is the index of the last value, not the number of values: five points fill
    // 0 to 4. Column 0 takes E1 and column 1 takes E2, here 255 - 50 = 205 for the last point.
    EXPECT_EQ(tab[0].count, 4);
    EXPECT_EQ(tab[1].count, 4);
    EXPECT_DOUBLE_EQ(tab[0].values[4], 50 / 255.0 * 5);
    EXPECT_DOUBLE_EQ(tab[1].values[4], 205 / 255.0 * 5);
    // Both axes are fixed to 0 to 5 with a step of 1, the voltage range that raw 0 to 255 is
    // scaled to.
    for (const AxisOptions* axis : {&app.diagram.xAxis, &app.diagram.yAxis}) {
        EXPECT_EQ(axis->autoScale, 0);
        EXPECT_EQ(axis->umn, 0);
        EXPECT_EQ(axis->umx, 5);
        EXPECT_EQ(axis->uein, 1);
    }
    EXPECT_EQ(app.diagramState.ownSteps, 1);
    EXPECT_EQ(std::string(app.diagram.Xachse.c_str()), "E1/Volt");
    EXPECT_EQ(std::string(app.diagram.Yachse.c_str()), "E2/Volt");
    EXPECT_EQ(app.currentPoints->count, 4);
    EXPECT_EQ(recorder.picture(), nullptr);  // released on closing

    // The next opening shows the delay that was in force and the choices as they were left.
    app.recorders.xy.penDown = 0;
    XyRecorder next(app);
    FakeDialog d(kXyRecorderDialog, next);
    next.onInit(d);
    EXPECT_EQ(d.itemText(XyDelay), "40");
    EXPECT_EQ(d.timerMs, 40);
    EXPECT_TRUE(d.isChecked(XyPenUp));
}

TEST_F(XyRecorderTest, CloseButtonKeepsTheTableAndTheDelay) {
    (*app.table)[0].count = 9;
    move(10, 10);
    dialog.type(XyDelay, "40");
    dialog.click(IDCANCEL);
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ((*app.table)[0].count, 9);
    // Typing a delay changes the running timer at once, but the delay kept for the next opening is
    // taken over on transfer and not on cancelling.
    EXPECT_EQ(app.recorders.xy.delayMs, 100);
    EXPECT_EQ(dialog.timerMs, 0);
}

TEST(XyRecorderInterfaces, PorbeClosesAtOnceAndAVanishedBoxStopsTheTimer) {
    {
        test::TestApp t;
        t.app.measurement.interfaceChoice = InterfaceChoice::PorbeE1ToE4OfT;
        XyRecorder r(t.app);
        FakeDialog d(kXyRecorderDialog, r);
        r.onInit(d);
        EXPECT_TRUE(d.ended);
        EXPECT_EQ(d.timerMs, 0);
        EXPECT_TRUE(t.desktop.messages.empty());
    }
    {
        test::TestApp t;
        // Shared with the backend, so the test can still see whether the line is open after the
        // backend itself has been moved into the serial device.
        test::FakeBoxBackend::Shared wire;
        BoxOptions o;
        o.inputs[0] = test::constantRaw(100);
        o.vanishAfterReadings = 3;
        t.app.devices.serial.setBackend(std::make_unique<test::FakeBoxBackend>(t.clock, o, wire));
        XyRecorder r(t.app);
        FakeDialog d(kXyRecorderDialog, r);
        r.onInit(d);
        EXPECT_TRUE(wire.open);
        for (int i = 0; i < 5; ++i)
            d.tick();
        EXPECT_EQ(d.timerMs, 0);
        EXPECT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(r.sampleCount(), 0);  // constant inputs: nothing recorded
        // The dialog must still close after the box is lost, and the port must be released with
        // it.
        d.click(XyToPlotter);
        EXPECT_TRUE(d.ended);
        EXPECT_FALSE(wire.open);
    }
}

/// A desktop whose message box lets the dialog's timer run on, as a modal loop does.
struct TickingDesktop : test::ScriptedDesktop {
    FakeDialog* dialog = nullptr;
    // The message is recorded first, then the dialog ticks while the box is still up. A tick that
    // reports again comes back in here; the limit of five messages ends that recursion, so a
    // failure shows as a wrong count and not as an endless loop.
    int showMessage(Cp1252View text, Cp1252View caption, int flags) override {
        const int answer = ScriptedDesktop::showMessage(text, caption, flags);
        if (dialog && messages.size() < 5)
            for (int i = 0; i < 3; ++i)
                dialog->tick();
        return answer;
    }
};

TEST(XyRecorderInterfaces, TheVanishedMessageIsShownOnceWhileTheTimerRunsOn) {
    ManualClock clock;
    TickingDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
    test::FakeBoxBackend::Shared wire;
    BoxOptions o;
    o.vanishAfterReadings = 2;
    app.devices.serial.setBackend(std::make_unique<test::FakeBoxBackend>(clock, o, wire));
    XyRecorder r(app);
    FakeDialog d(kXyRecorderDialog, r);
    desktop.dialog = &d;
    r.onInit(d);
    for (int i = 0; i < 4; ++i)
        d.tick();
    // The loss has to be noted before the box is shown, otherwise the nested ticks would report it
    // again.
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(d.timerMs, 0);
}

// A box that stops answering ends the recording at the first reading without answer.
TEST(XyRecorderInterfaces, AReadingWithoutAnswerEndsTheRecording) {
    test::TestApp t;
    test::FakeBoxBackend::Shared wire;
    BoxOptions o;
    o.silentAfterReadings = 3;
    t.app.devices.serial.setBackend(std::make_unique<test::FakeBoxBackend>(t.clock, o, wire));
    XyRecorder r(t.app);
    FakeDialog d(kXyRecorderDialog, r);
    r.onInit(d);
    for (int i = 0; i < 6; ++i)
        d.tick();
    EXPECT_EQ(d.timerMs, 0);
    // Six ticks but one message: the first reading without answer stops the timer, and later ticks
    // stay quiet. The port is still closed with the dialog.
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text.rfind("Keine Antwort von der Schnittstelle COM2", 0), 0u);
    d.click(XyToPlotter);
    EXPECT_TRUE(d.ended);
    EXPECT_FALSE(wire.open);
}

TEST(XyRecorderCommand, Command705OpensDialog23) {
    test::TestApp t;
    t.app.measurement.interfaceChoice = InterfaceChoice::CompactE1OfT;
    // The script has to be queued before runCommand, which runs the dialog to its end; the click
    // on the transfer button is what closes it.
    t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        d.tick();
        d.click(XyToPlotter);
    });
    runCommand(t.app, CmdXyRecorder);
    EXPECT_EQ(t.desktop.dialogsRun, (std::vector<int>{kXyRecorderDialog}));
    EXPECT_EQ(t.app.currentDialog, 0);
}

TEST_F(XyRecorderTest, ToPlotterAsksBeforeItReplacesUnsavedChanges) {
    (*app.table)[1].values[0] = 42;
    noteTableChanges(app);
    for (int i = 1; i <= 5; ++i)
        move(i * 10, 255 - i * 10);
    t.desktop.messageAnswers = {IDCANCEL};
    dialog.click(XyToPlotter);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_NE(t.desktop.messages[0].text.find("Messwerte sichern?"), std::string::npos);
    EXPECT_FALSE(dialog.ended);  // the points are still there to take
    EXPECT_EQ((*app.table)[1].values[0], 42);
    EXPECT_EQ((*app.table)[0].count, 100);
    // After the refusal the same five points are offered again. IDNO gives up the old values
    // without saving, and the count becomes 4, the index of the fifth point.
    t.desktop.messageAnswers = {IDNO};
    dialog.click(XyToPlotter);
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ((*app.table)[0].count, 4);
}

}  // namespace
}  // namespace zepo
