/*
 * Runs the measurement parameter procedure against a fake dialog, without a window. Each test
 * passes a script of clicks and typed text to open(), which queues it on the fake desktop, opens
 * the dialog and reports whether the script left it open. The checks then read the application
 * state the procedure wrote. That state lives as long as the fixture, so several openings within
 * one test build on each other, while each test starts from the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/measurement_devices.h"
#include "measure/parameter_procedure.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::FakeDialog;

struct ParameterDialog : ::testing::Test {
    // Must be declared before app, which is a reference into it and is bound in declaration order.
    test::TestApp t;
    AppState& app = t.app;

    /// Opens dialog 15 with a script; returns whether the dialog was still open afterwards.
    bool open(std::function<void(FakeDialog&)> script) {
        bool stillOpen = false;
        // The script runs inside openMeasurementParameters, so capturing locals by reference
        // works. A false result alone does not prove that a dialog ran, because stillOpen starts
        // as false.
        t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
            script(d);
            stillOpen = !d.ended;
        });
        openMeasurementParameters(app);
        return stillOpen;
    }
};

TEST_F(ParameterDialog, ShowsTheCurrentChoices) {
    std::map<int, std::string> texts;
    std::map<int, bool> checked;
    // The maps are copied out so that the checks can run after the dialog has returned.
    open([&](FakeDialog& d) {
        texts = d.texts;
        checked = d.checked;
    });
    EXPECT_EQ(t.desktop.dialogsRun, std::vector<int>{15});
    EXPECT_EQ(texts[kIdInterval], "2");
    EXPECT_EQ(texts[kIdPortAddress], "$300");
    // Two radio groups, 101 to 106 for the interface and 111 to 114 for the port, each with
    // exactly one button set at the start.
    for (int id : {101, 102, 103, 104, 105, 106, 111, 112, 113, 114}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(checked[id], id == 101 || id == 112);
    }
}

TEST_F(ParameterDialog, OkTakesEverythingOver) {
    open([](FakeDialog& d) {
        d.click(105);
        d.click(114);
        d.type(kIdInterval, "0,5");
        d.type(kIdPortAddress, "$3e0");
        d.click(IDOK);
    });
    EXPECT_EQ(app.measurement.interfaceChoice, InterfaceChoice::PorbeE2OfE1);
    EXPECT_EQ(app.measurement.comPort, 4);
    EXPECT_EQ(app.devices.serial.portName, "COM4");
    // The typed comma is stored as a point, so the text kept differs from the text entered.
    EXPECT_EQ(app.measurement.intervalText, "0.5");
    EXPECT_EQ(app.measurement.intervalSeconds, 0.5);
    EXPECT_EQ(app.devices.card.baseAddress, 0x3E0);
    EXPECT_TRUE(t.desktop.messages.empty());
}

TEST_F(ParameterDialog, IntervalsAreFormulas) {
    struct Case {
        const char* name;
        const char* typed;
        const char* stored;
        double seconds;
    };
    // In the last case only the stored text can show the cut: the lost 9 is far below the
    // resolution of a double, so the seconds would be 1.0 either way.
    const std::vector<Case> cases = {
        {"decimal comma", "0,5", "0.5", 0.5},
        {"an expression", "1/4", "1/4", 0.25},
        {"a constant in it", "PI", "PI", 3.141592653589793},
        {"cut to 19 characters", "1.00000000000000000009", "1.00000000000000000", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool stillOpen = open([&](FakeDialog& d) {
            d.type(kIdInterval, c.typed);
            d.click(IDOK);
        });
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(app.measurement.intervalText, c.stored);
        EXPECT_DOUBLE_EQ(app.measurement.intervalSeconds, c.seconds);
    }
}

TEST_F(ParameterDialog, PortAddresses) {
    struct Case {
        const char* name;
        const char* text;
        uint16_t expected;
    };
    // Zero and unreadable text differ: a number that reads as 0 gives 0x300, while text without a
    // leading digit leaves the address alone. 992 is 3*256 + 14*16, the same address as $3E0.
    const std::vector<Case> cases = {
        {"hexadecimal after $", "$3E0", 0x3E0},
        {"decimal", "992", 0x3E0},
        {"zero becomes the default", "0", 0x300},
        {"hexadecimal zero too", "$0", 0x300},
        {"a letter first keeps the previous address", "A12", 0x280},
        {"$ alone keeps it", "$", 0x280},
        {"reading stops at the first stranger", "$2F8h", 0x2F8},
        {"decimal stops at a hex digit", "76A", 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, to a value other than the default 0x300, so that a kept address
        // can be told from a defaulted one and from the previous case's result.
        app.devices.card.baseAddress = 0x280;
        open([&](FakeDialog& d) {
            d.type(kIdPortAddress, c.text);
            d.click(IDOK);
        });
        EXPECT_EQ(app.devices.card.baseAddress, c.expected);
    }
}

TEST_F(ParameterDialog, ARejectedIntervalKeepsTheDialogOpen) {
    for (const char* bad : {"0", "-1"}) {
        SCOPED_TRACE(bad);
        // Messages pile up across openings; without this the second pass would count two.
        t.desktop.messages.clear();
        const bool stillOpen = open([&](FakeDialog& d) {
            // Picks another interface along with the bad interval, to show that the interval is
            // checked before the choice is taken over.
            d.click(103);
            d.type(kIdInterval, bad);
            d.click(IDOK);
        });
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text, "Fehler beim Zeitintervall!");
        EXPECT_EQ(t.desktop.messages[0].flags, MB_OK | MB_ICONSTOP);
        // Closed without OK afterwards: the rejected value stays, nothing else is taken.
        EXPECT_EQ(app.measurement.intervalText, bad);
        EXPECT_LE(app.measurement.intervalSeconds, 0.0);
        EXPECT_EQ(app.measurement.interfaceChoice, InterfaceChoice::RsBoxE1OfT);
    }
    std::string shown;
    // A new opening shows the text left by the last rejected pass, since the rejected value was
    // stored before it was refused.
    open([&](FakeDialog& d) { shown = d.texts[kIdInterval]; });
    EXPECT_EQ(shown, "-1");
}

TEST_F(ParameterDialog, CancelChangesNothing) {
    open([](FakeDialog& d) {
        d.click(106);
        d.click(111);
        d.type(kIdInterval, "7");
        d.click(IDCANCEL);
    });
    // The clicks on 106 and 111 stay within the dialog until OK, so the defaults remain: first
    // interface, port 2.
    EXPECT_EQ(app.measurement.interfaceChoice, InterfaceChoice::RsBoxE1OfT);
    EXPECT_EQ(app.measurement.comPort, 2);
    EXPECT_EQ(app.measurement.intervalText, "2");
    EXPECT_EQ(app.devices.serial.portName, "COM2");
}

}  // namespace
}  // namespace zepo
