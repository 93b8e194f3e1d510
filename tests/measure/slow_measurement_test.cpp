#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/slow_measurement.h"
#include "measure_fakes.h"
#include "platform/text_encoding.h"
#include "simulators/simulated_card.h"
#include "support/test_support.h"
#include "table/editor_fixture.h"

namespace zepo {
namespace {

using test::constantRaw;
using test::FakeBoxBackend;

/// A run against the simulated box (or card), on the manual clock, typed into an editor
/// stand-in that starts at row 0 of column X.
struct SlowMeasurement : ::testing::Test {
    test::TestApp t;
    AppState& app = t.app;
    FakeBoxBackend::Shared wire;
    // Not owned: points at the backend the link holds and is set by box_, so it stays null in a
    // test that uses the card alone.
    FakeBoxBackend* box = nullptr;
    test::TimedKeys* keys = nullptr;
    test::InterpretingEditor editor{app};
    // Clock reading before the run; key presses and failures are given as offsets from it, and
    // readings fall on start, start + 2000 and so on at the 2 s interval.
    uint32_t start = t.clock.nowMs();

    void SetUp() override {
        auto k = std::make_unique<test::TimedKeys>(t.clock);
        keys = k.get();
        app.devices.setAbortKey(std::move(k));
        // Takes the column first and the row second.
        editor.place(0, 0);
    }
    void box_(BoxOptions options) {
        auto backend = std::make_unique<FakeBoxBackend>(t.clock, options, wire);
        box = backend.get();
        app.devices.serial.setBackend(std::move(backend));
    }
    // 255 raw steps stand for 5 V, so 51 steps make a volt: in the runs of E1 against time, 102
    // gives 2 V.
    void rsBox(int e1Raw, int e2Raw) {
        BoxOptions o;
        o.inputs[0] = constantRaw(e1Raw);
        o.inputs[1] = constantRaw(e2Raw);
        box_(o);
    }
    // Full scale is 2.55 V here, one hundredth of a volt per step, so raw 50 is read as 0.5 V.
    void porbe(std::array<int, 4> raws) {
        BoxOptions o;
        o.kind = BoxOptions::Kind::Porbe;
        for (std::size_t i = 0; i < 4; ++i)
            o.inputs[i] = constantRaw(raws[i], 2.55);
        box_(o);
    }
    // Goes in as the card's backend; the serial backend of an earlier run stays as it was.
    void compact(int e1Raw, int e2Raw) {
        auto card = std::make_unique<SimulatedCard>();
        card->attach(
            std::make_unique<CompactBoxModel>(t.clock, constantRaw(e1Raw), constantRaw(e2Raw)));
        app.devices.card.setBackend(std::move(card));
    }
    void run(InterfaceChoice choice) {
        app.measurement.interfaceChoice = choice;
        runSlowMeasurement(app, editor);
    }
    const Column& column(int c) { return (*app.table)[c]; }
    std::vector<std::string> messageTexts() {
        std::vector<std::string> v;
        for (const auto& m : t.desktop.messages)
            v.push_back(m.text);
        return v;
    }
    // Sets the counts to 0 and leaves the values. The table starts with a parabola whose X count
    // is 100, so without this call a count could not show how many rows a run wrote.
    void clearTable() {
        for (int c = 0; c < kColumnCount; ++c)
            (*app.table)[c].count = 0;
    }
};

/// "X|Y" of the axis captions, or "" while the diagram settings carry none.
template <class Settings>
std::string captions(const Settings& s) {
    // Depends on Settings, so the check is made for the type passed in and a type without these
    // members still compiles. A type that has them gives at least "|", so callers can take an
    // empty string as no captions to check.
    if constexpr (requires { s.Xachse.str(); })
        return s.Xachse.str() + "|" + s.Yachse.str();
    else
        return "";
}

const std::string kStartBox = cp1252("Langsam-Messung Start.\n\n(Abbruch mit Taste)");
const std::string kLost =
    "Die Verbindung zur Schnittstelle COM2 ist unterbrochen.\n\nMessung beendet.\n\n";

/// The message up to its first empty line: the program's own text before the cause.
std::string firstParagraph(const std::string& text) {
    return text.substr(0, text.find("\n\n"));
}

TEST_F(SlowMeasurement, ThreeReadingsTwoSecondsApart) {
    rsBox(102, 51);             // E1 = 2 V
    // Readings fall at 0, 2000 and 4000 ms, so a key at 4500 comes before the fourth.
    keys->press(start + 4500);  // during the wait after the third reading
    run(InterfaceChoice::RsBoxE1OfT);

    // One row takes 39 characters: the time, then E1. Return moves down a row, so <up> goes back
    // before <right> reaches the next column, and the last <left> leaves the cursor on X of the
    // following row.
    EXPECT_EQ(editor.typed.substr(0, 39), "<esc>0<ret><up><right><esc>2<ret><left>");
    EXPECT_EQ(column(0).count, 100);  // the parabola's X beyond row 2 stays
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(column(0).values[i], 2.0 * i);
        EXPECT_EQ(column(1).values[i], 2.0);
    }
    EXPECT_EQ(app.editor.cursorRow, 3);
    EXPECT_EQ(app.editor.cursorColumn, 0);
    EXPECT_EQ(wire.opened, std::vector<std::string>{"COM2 19200 8"});
    EXPECT_EQ(box->box.readings(), 3);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kStartBox, "Messung beendet."}));
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OKCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(t.desktop.messages[1].flags, MB_OK | MB_ICONEXCLAMATION);
    // The status counts from the second reading on; the diagram follows column X.
    EXPECT_EQ(app.statusText, " Messung 2");
    EXPECT_EQ(app.currentPoints->y[2], 2.0);
    EXPECT_FALSE(app.devices.serial.isOpen());
    // The backend's own view of the port: a link that forgot the port without closing it would
    // pass the check above and fail here.
    EXPECT_FALSE(wire.open);
    // Only the key's first message was taken; its character and key-up stay for the editor.
    EXPECT_EQ(keys->queued(), 2);
    EXPECT_EQ(keys->begins, keys->ends);
    if (!captions(app.diagram).empty()) {
        EXPECT_EQ(captions(app.diagram), "t/s|E1/Volt");
    }
}

TEST_F(SlowMeasurement, TheFirstReadingLeavesStatusAndDiagramAlone) {
    rsBox(102, 51);
    // Before the second reading at 2000 ms, so there is a single row and neither the status nor
    // the point is updated.
    keys->press(start + 1500);
    const double before = app.currentPoints->y[0];
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(box->box.readings(), 1);
    EXPECT_EQ(app.statusText, " INFO");
    EXPECT_EQ(app.currentPoints->y[0], before);
}

TEST_F(SlowMeasurement, FourPorbeInputsFillFiveColumns) {
    porbe({50, 100, 150, 200});
    // Leaves room for the readings at 0 and 2000 ms, thus two rows.
    keys->press(start + 2500);
    clearTable();
    run(InterfaceChoice::PorbeE1ToE4OfT);
    EXPECT_EQ(wire.opened, std::vector<std::string>{"COM2 9600 8"});
    const double expected[2][5] = {{0, 0.5, 1.0, 1.5, 2.0}, {2, 0.5, 1.0, 1.5, 2.0}};
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(row * 10 + c);
            EXPECT_DOUBLE_EQ(column(c).values[row], expected[row][c]);
            EXPECT_EQ(column(c).count, 2);
        }
    EXPECT_EQ(app.editor.cursorColumn, 0);
    EXPECT_EQ(app.editor.cursorRow, 2);
    // Ten wake-up zeros, then the inputs in the order 1, 2, 3, 4.
    const std::vector<uint8_t> firstReading(wire.sent.begin() + 10, wire.sent.begin() + 18);
    EXPECT_EQ(firstReading, (std::vector<uint8_t>{7, 1, 7, 2, 7, 3, 7, 4}));
}

TEST_F(SlowMeasurement, InputOneAgainstInputTwo) {
    struct Case {
        const char* name;
        InterfaceChoice choice;
        std::string typed;
        double x, y;
    };
    const std::vector<Case> cases = {
        {"RS-BOX", InterfaceChoice::RsBoxE2OfE1, "<esc>2.5<ret><up><right><esc>1.27451<ret><left>",
         2.5, 1.27451},
        {"COMPACT", InterfaceChoice::CompactE2OfE1,
         "<esc>2.5<ret><up><right><esc>1.27451<ret><left>", 2.5, 1.27451},
        {"PORBE", InterfaceChoice::PorbeE2OfE1, "<esc>1.3<ret><up><right><esc>0.65<ret><left>", 1.3,
         0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.typed.clear();
        editor.place(0, 0);
        if (c.choice == InterfaceChoice::PorbeE2OfE1)
            porbe({130, 65, 0, 0});
        else if (c.choice == InterfaceChoice::CompactE2OfE1)
            compact(130, 65);
        else
            rsBox(130, 65);
        // Counted from now and not from start, as the earlier cases have moved the clock on; 10 ms
        // in, the key ends the run after one row.
        keys->press(t.clock.nowMs() + 10);
        run(c.choice);
        EXPECT_EQ(editor.typed, c.typed);
        EXPECT_DOUBLE_EQ(column(0).values[0], c.x);
        EXPECT_DOUBLE_EQ(column(1).values[0], c.y);
        if (!captions(app.diagram).empty()) {
            EXPECT_EQ(captions(app.diagram), "E1/Volt|E2/Volt");
        }
    }
    // E2 is read before E1, each in an exchange of its own.
    rsBox(130, 65);
    wire.sent.clear();
    keys->press(t.clock.nowMs() + 10);
    run(InterfaceChoice::RsBoxE2OfE1);
    // 0xB0 opens an exchange, so the list splits into one of three bytes and one of four.
    EXPECT_EQ(wire.sent, (std::vector<uint8_t>{0xB0, 0xD2, 0xD2, 0xB0, 0xD2, 0xD2, 0xD2}));
}

TEST_F(SlowMeasurement, ARowIntoColumnsBAndCLeavesTheDiagramAlone) {
    rsBox(102, 51);
    // Column 2, row 0: time and voltage then go to columns 2 and 3, and X must stay empty.
    editor.place(2, 0);
    keys->press(start + 4500);
    clearTable();
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(column(2).count, 3);
    EXPECT_EQ(column(3).count, 3);
    EXPECT_EQ(column(2).values[2], 4.0);
    EXPECT_EQ(column(0).count, 0);
    // Three readings would have set the status had they gone into X.
    EXPECT_EQ(app.statusText, " INFO");
}

TEST_F(SlowMeasurement, AReadingPastItsIntervalStopsTheRun) {
    rsBox(102, 51);
    box->byteDelayMs = 700;  // three answers: 2.1 s for a 2 s interval
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{kStartBox, cp1252("Meßintervall überschritten.")}));
    EXPECT_EQ(t.desktop.messages[1].flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(column(1).values[0], 2.0);  // the late reading's row is kept
    EXPECT_EQ(app.editor.cursorRow, 1);
    EXPECT_FALSE(wire.open);
}

TEST_F(SlowMeasurement, EndsByItselfAfter1000Readings) {
    compact(51, 0);
    // 1000 readings 10 ms apart, so the last row is stamped 999 * 0.01 = 9.99 s; with no key
    // scheduled, the limit on the readings has to end the run.
    app.measurement.intervalSeconds = 0.01;
    clearTable();
    run(InterfaceChoice::CompactE1OfT);
    EXPECT_EQ(column(0).count, 1000);
    EXPECT_EQ(column(1).count, 1000);
    EXPECT_DOUBLE_EQ(column(0).values[999], 999 * 0.01);
    EXPECT_EQ(column(1).values[999], 1.0);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kStartBox, "Messung beendet."}));
    // The number shown is the reading's index from 0, so the thousandth shows 999.
    EXPECT_EQ(app.statusText, " Messung 999");
}

TEST_F(SlowMeasurement, StopsAtTheLastRowInsteadOfOverwritingIt) {
    rsBox(102, 51);
    // Rows 995 to 999 leave room for five readings. The time still starts at 0, so row 999 holds
    // 2.0 * 4 = 8 s, and no key is scheduled: the end of the table stops the run.
    editor.place(0, 995);
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(box->box.readings(), 5);
    for (int row = 995; row < 1000; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(column(0).values[row], 2.0 * (row - 995));
        EXPECT_EQ(column(1).values[row], 2.0);
    }
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kStartBox, "Messung beendet."}));
    EXPECT_FALSE(wire.open);
}

TEST_F(SlowMeasurement, EarlyWaysOutLeaveEverythingAndNoPortOpen) {
    rsBox(102, 51);
    const double before = column(1).values[0];
    const std::string captionsBefore = captions(app.diagram);
    struct Case {
        const char* name;
        double interval;
        int answer;
        std::vector<std::string> messages;
    };
    // The interval is checked before the start box, so in the second case its message stands alone
    // and the answer is not asked for.
    const std::vector<Case> cases = {
        {"Cancel in the start box", 2.0, IDCANCEL, {kStartBox}},
        {"an interval not above zero", 0.0, IDOK, {cp1252("Meßintervall zu klein.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.desktop.messages.clear();
        t.desktop.messageAnswers = {c.answer};
        app.measurement.intervalSeconds = c.interval;
        run(InterfaceChoice::RsBoxE1OfT);
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_TRUE(editor.typed.empty());
        EXPECT_EQ(column(1).values[0], before);
        EXPECT_EQ(captions(app.diagram), captionsBefore);
        EXPECT_FALSE(app.devices.serial.isOpen());
        EXPECT_FALSE(wire.open);
    }
}

TEST_F(SlowMeasurement, APortThatCannotBeOpenedEndsAtOnce) {
    rsBox(102, 51);
    box->missing.insert("COM3");
    app.measurement.comPort = 3;
    run(InterfaceChoice::RsBoxE2OfE1);
    // The port is opened before the start box is shown, so the failure is the one message.
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(firstParagraph(t.desktop.messages[0].text),
              cp1252("Schittstelle COM3 kann nicht geöffnet werden!"));
    EXPECT_TRUE(editor.typed.empty());
}

TEST_F(SlowMeasurement, AVanishedDeviceEndsTheRunAndKeepsTheRows) {
    BoxOptions o;
    o.inputs[0] = constantRaw(102);
    // E1 against time takes one reading per row, so four readings give four rows; the fifth finds
    // the device gone and writes none.
    o.vanishAfterReadings = 4;  // one 0xB0 per reading
    box_(o);
    clearTable();
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(column(0).count, 4);
    EXPECT_EQ(column(1).count, 4);
    ASSERT_EQ(t.desktop.messages.size(), 2u);
    EXPECT_EQ(t.desktop.messages[1].text.rfind(kLost, 0), 0u);
    EXPECT_EQ(t.desktop.messages[1].caption, "ZEPO");
    EXPECT_FALSE(app.devices.serial.isOpen());
    EXPECT_FALSE(wire.open);
}

/// Times of the readings' first bytes (0xB0), in ms from the start.
std::vector<uint32_t> readingStarts(const FakeBoxBackend::Shared& wire, uint32_t start) {
    std::vector<uint32_t> v;
    // wire.sentAt runs parallel to wire.sent, one time per byte. 0xB0 marks the start of a reading
    // on the RS-BOX; with E2 against E1 it would be found twice per row.
    for (std::size_t i = 0; i < wire.sent.size(); ++i)
        if (wire.sent[i] == 0xB0) v.push_back(wire.sentAt[i] - start);
    return v;
}

// The wait between readings sleeps: nothing but the deadline, a key, a byte to discard or a
// vanished device wakes it, and each of them at once.
TEST_F(SlowMeasurement, TheWaitSleepsUntilTheDeadlineOrAKey) {
    rsBox(102, 51);
    // Falls between 4000 and 6000 ms, so a wait that slept to its deadline would end at 6000
    // instead of 4700.
    keys->press(start + 4700);
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(readingStarts(wire, start), (std::vector<uint32_t>{0, 2000, 4000}));
    // The key ended the third wait at once, and the run with it.
    EXPECT_EQ(t.clock.nowMs() - start, 4700u);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kStartBox, "Messung beendet."}));
    // One sleep per wait: a wait that looked at the clock again and again would show here.
    EXPECT_LE(t.clock.sleeps(), 4);
}

TEST_F(SlowMeasurement, AByteEndsTheWaitAtOnceAndIsDiscarded) {
    rsBox(102, 51);
    // Both fall into the first wait. Left in the link, 0x55 could pass for an answer of the
    // reading at 2000 ms, 85 / 51 = 1.67 V instead of 2.
    box->injectAt(start + 300, 0x55);
    box->injectAt(start + 1300, 0x66);
    keys->press(start + 3000);
    run(InterfaceChoice::RsBoxE1OfT);
    // Each stray byte is taken from the link the moment it comes, and not as an answer.
    const auto& at = box->receivedAt;
    EXPECT_NE(std::find(at.begin(), at.end(), 300u), at.end());
    EXPECT_NE(std::find(at.begin(), at.end(), 1300u), at.end());
    EXPECT_EQ(readingStarts(wire, start), (std::vector<uint32_t>{0, 2000}));
    EXPECT_EQ(column(1).values[0], 2.0);
    EXPECT_EQ(column(1).values[1], 2.0);
    EXPECT_LE(t.clock.sleeps(), 5);
}

TEST_F(SlowMeasurement, ADeviceThatVanishesDuringTheWaitEndsTheRunAtOnce) {
    rsBox(102, 51);
    clearTable();
    // Falls into the second wait, after the readings at 0 and 2000 ms; the run has to end at 2700
    // and not at the reading due at 4000.
    box->vanishAt(start + 2700);
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(t.clock.nowMs() - start, 2700u);
    EXPECT_EQ(column(0).count, 2);  // the rows so far stay
    EXPECT_EQ(column(1).values[1], 2.0);
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[1].rfind(kLost, 0), 0u);
    EXPECT_FALSE(app.devices.serial.isOpen());
    EXPECT_FALSE(wire.open);
}

TEST_F(SlowMeasurement, AFloodingDeviceNeitherHangsNorKeepsTheWaitAwake) {
    rsBox(102, 51);
    clearTable();
    box->floodFrom(start + 100, 10);  // a byte every 10 ms, without end
    // In the 4400 ms up to the key some 440 stray bytes arrive; the limit on sleeps below works
    // out as 2 * 18 + 6 = 42, so waking for each byte would fail.
    keys->press(start + 4500);
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(readingStarts(wire, start), (std::vector<uint32_t>{0, 2000, 4000}));
    EXPECT_EQ(column(0).count, 3);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kStartBox, "Messung beendet."}));
    // After a flush that found bytes the wait lets them be for a quarter of a second: woken
    // a few times a second, not for every byte.
    EXPECT_LE(t.clock.sleeps(), 2 * 4500 / 250 + 6);
}

// A box switched off, the wrong box or the wrong adapter: the first reading without answer
// ends the run with a message naming the port; the rows before it stay, for every box.
TEST_F(SlowMeasurement, AReadingWithoutAnswerEndsTheRunAndKeepsTheRows) {
    struct Case {
        BoxOptions::Kind kind;
        InterfaceChoice choice;
        // Rows that must be in the table when the box falls silent; 0 makes the very first reading
        // fail.
        int rowsBefore;
    };
    for (const Case& c : {Case{BoxOptions::Kind::RsBox, InterfaceChoice::RsBoxE1OfT, 3},
                          Case{BoxOptions::Kind::RsBox, InterfaceChoice::RsBoxE2OfE1, 2},
                          Case{BoxOptions::Kind::Porbe, InterfaceChoice::PorbeE1ToE4OfT, 2},
                          Case{BoxOptions::Kind::Porbe, InterfaceChoice::PorbeE2OfE1, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        t.desktop.messages.clear();
        wire = {};
        BoxOptions o;
        o.kind = c.kind;
        for (auto& input : o.inputs)
            input = constantRaw(102, c.kind == BoxOptions::Kind::Porbe ? 2.55 : 5.0);
        // E2=f(E1) takes two readings per row.
        o.silentAfterReadings = isE2OfE1(c.choice) ? 2 * c.rowsBefore : c.rowsBefore;
        // Four inputs make four readings per row: two rows need eight before the silence.
        if (c.choice == InterfaceChoice::PorbeE1ToE4OfT) o.silentAfterReadings = 4 * c.rowsBefore;
        box_(o);
        clearTable();
        editor.place(0, 0);
        app.measurement.intervalSeconds = 2;
        run(c.choice);
        EXPECT_EQ(column(0).count, c.rowsBefore);
        EXPECT_EQ(column(1).count, c.rowsBefore);
        // A read that times out gives -1, which the RS-BOX scale would turn into -1 / 51 = -0.02
        // V, so a value above zero shows that no such row was kept.
        for (int r = 0; r < c.rowsBefore; ++r)
            EXPECT_GT(column(1).values[r], 0.0);  // no -0.02 V of a time-out among them
        ASSERT_EQ(messageTexts().size(), 2u);
        const std::string text = messageTexts()[1];
        EXPECT_EQ(text.rfind("Keine Antwort von der Schnittstelle COM2", 0), 0u) << text;
        EXPECT_NE(text.find("Parameter ..."), std::string::npos);
        EXPECT_NE(text.find("Messung beendet."), std::string::npos);
        EXPECT_EQ(t.desktop.messages[1].flags & MB_ICONSTOP, MB_ICONSTOP);
        EXPECT_FALSE(app.devices.serial.isOpen());
        EXPECT_FALSE(wire.open);
    }
}

// A lost or silent RS-BOX is not held against the card: the next run on COMPACT measures.
TEST_F(SlowMeasurement, AFailedSerialRunDoesNotEndTheNextRunOnTheCard) {
    BoxOptions o;
    o.vanishAfterReadings = 1;
    box_(o);
    run(InterfaceChoice::RsBoxE1OfT);
    // Precondition of the test: the lost state is still set when the run on the card begins.
    ASSERT_TRUE(app.devices.serial.lostPort());
    compact(102, 51);
    clearTable();
    editor.place(0, 0);
    t.desktop.messages.clear();
    keys->press(t.clock.nowMs() + 2500);
    run(InterfaceChoice::CompactE1OfT);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kStartBox, "Messung beendet."}));
    EXPECT_EQ(column(1).values[0], 2.0);
    EXPECT_EQ(column(1).values[1], 2.0);
}

// An answer that comes late but within its time-out is a reading like any other.
TEST_F(SlowMeasurement, ALateAnswerWithinItsTimeOutIsAReading) {
    rsBox(102, 51);
    // Three answers of 450 ms take 1350 ms, before the key at 1500 and inside the 2000 ms
    // interval, so the row is complete when the key ends the run.
    box->byteDelayMs = 450;
    clearTable();
    keys->press(start + 1500);
    run(InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(column(1).count, 1);
    EXPECT_EQ(column(1).values[0], 2.0);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{kStartBox, "Messung beendet."}));
}

}  // namespace
}  // namespace zepo

namespace zepo {
namespace {

/// The same runs typed into the editor's own input handlers (command 702).
struct ThroughTheEditor : ::testing::Test {
    test::EditorFixture f;
    FakeBoxBackend::Shared wire;
    test::TimedKeys* keys = nullptr;

    void SetUp() override {
        auto k = std::make_unique<test::TimedKeys>(f.t.clock);
        keys = k.get();
        f.app.devices.setAbortKey(std::move(k));
    }
    void box(BoxOptions o) {
        f.app.devices.serial.setBackend(std::make_unique<FakeBoxBackend>(f.t.clock, o, wire));
    }
    const Column& column(int c) { return (*f.app.table)[c]; }
};

TEST_F(ThroughTheEditor, ThreeReadingsEndOnRowThreeOfX) {
    BoxOptions o;
    o.inputs[0] = constantRaw(102);
    box(o);
    keys->press(f.t.clock.nowMs() + 4500);
    runCommand(f.app, CmdStart);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(column(0).values[i], 2.0 * i);
        EXPECT_EQ(column(1).values[i], 2.0);
    }
    EXPECT_EQ(f.view.currentRow, 3);
    EXPECT_EQ(f.view.currentColumn, 0);
    EXPECT_EQ(f.view.cursorColumn, 0);
    EXPECT_EQ(f.app.statusText, " Messung 2");
    EXPECT_GE(f.host.plotterRepaints, 2);
    EXPECT_FALSE(wire.open);
}

TEST_F(ThroughTheEditor, FourInputsScrollRightAndBack) {
    BoxOptions o;
    o.kind = BoxOptions::Kind::Porbe;
    // Raw 50, 100, 150 and 200 give 0.5 to 2.0 V at a full scale of 2.55 V.
    for (std::size_t i = 0; i < 4; ++i)
        o.inputs[i] = constantRaw(50 * int(i + 1), 2.55);
    box(o);
    keys->press(f.t.clock.nowMs() + 2500);
    f.app.measurement.interfaceChoice = InterfaceChoice::PorbeE1ToE4OfT;
    runCommand(f.app, CmdStart);
    const double expected[2][5] = {{0, 0.5, 1.0, 1.5, 2.0}, {2, 0.5, 1.0, 1.5, 2.0}};
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(row * 10 + c);
            EXPECT_DOUBLE_EQ(column(c).values[row], expected[row][c]);
        }
    EXPECT_EQ(f.view.currentRow, 2);
    EXPECT_EQ(f.view.currentColumn, 0);
    // Back to 0 after the scroll needed to reach the fifth column.
    EXPECT_EQ(f.view.firstYColumn, 0);
}

TEST_F(ThroughTheEditor, TheLastRowIsNotOverwritten) {
    BoxOptions o;
    o.inputs[0] = constantRaw(102);
    box(o);
    // The run starts at the cursor's row; 997 leaves three rows, stamped 0, 2 and 4 s, and no key
    // is scheduled.
    showRowInEditor(f.app, 997);
    ASSERT_EQ(f.view.currentRow, 997);
    runCommand(f.app, CmdStart);
    for (int row = 997; row < 1000; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(column(0).values[row], 2.0 * (row - 997));
        EXPECT_EQ(column(1).values[row], 2.0);
    }
    ASSERT_EQ(f.t.desktop.messages.size(), 2u);
    EXPECT_EQ(f.t.desktop.messages[1].text, "Messung beendet.");
}

}  // namespace
}  // namespace zepo
