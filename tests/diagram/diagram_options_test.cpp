/*
 * Drives the diagram's dialogs and its font and colour commands through runCommand, then checks
 * what lands in app.diagram. A dialog test queues a script on the fake desktop, runs the command,
 * and compares the controls as they stood on opening and the settings left after OK or Cancel.
 * Font and colour tests queue an answer function instead, whose return value accepts or refuses
 * the change. A script or answer has to be queued before its command runs, and settings carry over
 * between commands within a test.
 */
#include "diagram/diagram_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "diagram/axis_options.h"
#include "diagram/axis_scaling.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"
#include "support/test_support.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

// Counts instead of painting, so one repaint after OK can be told from none after Cancel.
struct CountingWindows : WindowHost {
    int plotterRepaints = 0;
    void repaintPlotter() override { ++plotterRepaints; }
};

struct Options : ::testing::Test {
    // Has to come before app, which is a reference into it.
    test::TestApp t;
    AppState& app = t.app;
    CountingWindows windows;
    Options() { app.setWindowHost(&windows); }

    /// Runs command id with a script; returns what the dialog showed on opening.
    test::FakeDialog run(int id, std::function<void(test::FakeDialog&)> script) {
        // Filled from inside the script, which captures it by reference, so the command has to
        // open its dialog before runCommand returns; the dereference at the end relies on that.
        std::optional<test::FakeDialog> copy;
        t.desktop.dialogScripts.push_back([&](test::FakeDialog& d) {
            // Copied before the script touches the dialog, so the caller gets the opening state
            // and not the typed values.
            copy.emplace(d);
            if (script) script(d);
        });
        runCommand(app, id);
        return *copy;
    }
};

TEST_F(Options, StartUpDefaults) {
    const DiagramSettings& d = app.diagram;
    EXPECT_EQ(d.Titel, cp1252("Die Überschrift"));
    EXPECT_EQ(d.Notiz, "Notiz");
    EXPECT_EQ(d.Xachse, "Die X-Achse");
    EXPECT_EQ(d.Yachse, "Die Y-Achse");
    EXPECT_TRUE(d.Rahmen && d.Punkte && d.Raute && d.Kurve && d.Linear);
    EXPECT_FALSE(d.Punkt || d.Kreis || d.Kreuz || d.Exakt || d.Gemittel || d.Regress);
    EXPECT_DOUBLE_EQ(d.Radius, 1.0);
    for (const AxisOptions* a : {&d.xAxis, &d.yAxis}) {
        EXPECT_TRUE(a->value && a->major && a->minor && a->majgrid && a->n && a->autoScale);
        EXPECT_FALSE(a->log || a->mingrid || a->a || a->r);
        EXPECT_EQ(a->abs, "");
        EXPECT_EQ(a->rel, "5");
        EXPECT_DOUBLE_EQ(a->umn, 0);
        EXPECT_DOUBLE_EQ(a->umx, 100);
        EXPECT_DOUBLE_EQ(a->uein, 10);
    }
    // Sizes are in tenths of a point, so 160 is 16 pt.
    EXPECT_EQ(d.fonts.Notiz.iPointSize, 160);
    EXPECT_EQ(std::string(d.fonts.Titel.logFont.lfFaceName), "Courier New");
    EXPECT_EQ(d.customColours[4], 0x0000FFu);
    EXPECT_TRUE(app.diagramState.ownSteps);
    EXPECT_FALSE(app.diagramState.scaleOk);
}

TEST_F(Options, DiagramDialogShowsAndStoresEveryField) {
    auto shown = run(301, [](test::FakeDialog& d) {
        // 100 characters are more than the title keeps; 79 are expected back.
        d.type(101, std::string(100, 'T'));
        d.type(121, "Meine Notiz");
        d.click(104);  // frame off
        // Choosing the cross has to release the diamond set at start-up, hence Kreuz 1 and Raute 0
        // below. The spline does the same to Linear.
        d.click(111);  // cross
        d.click(114);  // spline
        d.click(117);  // exponential
        // A decimal comma is taken like a point and gives 1.5.
        d.type(120, "1,5");
        d.click(IDOK);
    });
    EXPECT_EQ(shown.itemText(101), cp1252("Die Überschrift"));
    EXPECT_EQ(shown.itemText(120), "1.00");
    EXPECT_TRUE(shown.isChecked(104));
    EXPECT_TRUE(shown.isChecked(110));
    EXPECT_TRUE(shown.isChecked(112));
    EXPECT_TRUE(shown.isChecked(107));
    EXPECT_FALSE(shown.isChecked(105));

    const DiagramSettings& d = app.diagram;
    EXPECT_EQ(d.Titel, std::string(79, 'T'));
    EXPECT_EQ(d.Notiz, "Meine Notiz");
    EXPECT_EQ(d.Rahmen, 0);
    EXPECT_EQ(d.Kreuz, 1);
    EXPECT_EQ(d.Raute, 0);
    EXPECT_EQ(d.Exakt, 1);
    EXPECT_EQ(d.Linear, 0);
    EXPECT_EQ(d.Regress, 1);
    EXPECT_EQ(d.Rexp, 1);
    EXPECT_DOUBLE_EQ(d.Radius, 1.5);
    EXPECT_EQ(windows.plotterRepaints, 1);
}

TEST_F(Options, RadiusNumbers) {
    // Each pair is the typed text and what the next opening shows. 0 and negative values fall back
    // to 1, and 1,25 comes back as 1.25.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "1.00"}, {"-3", "1.00"}, {"2.5", "2.50"}, {"1,25", "1.25"}};
    for (const auto& [typed, shownNext] : cases) {
        SCOPED_TRACE(typed);
        run(301, [&](test::FakeDialog& d) {
            d.type(120, typed);
            d.click(IDOK);
        });
        // Cancelled, so this run only reads back what the first one stored.
        auto again = run(301, [](test::FakeDialog& d) { d.click(IDCANCEL); });
        EXPECT_EQ(again.itemText(120), shownNext);
    }
}

TEST_F(Options, KeineClearsTheWholeChoice) {
    run(301, [](test::FakeDialog& d) {
        // Start-up has diamonds and a straight connection chosen, so both clicks have something to
        // clear.
        d.click(105);
        d.click(106);
        d.click(IDOK);
    });
    const DiagramSettings& d = app.diagram;
    EXPECT_FALSE(d.Punkte || d.Punkt || d.Kreis || d.Raute || d.Kreuz);
    EXPECT_FALSE(d.Kurve || d.Linear || d.Gemittel || d.Exakt);
    auto shown = run(301, nullptr);
    EXPECT_TRUE(shown.isChecked(105));
    EXPECT_TRUE(shown.isChecked(106));
}

TEST_F(Options, CancelChangesNothingAndDoesNotRepaint) {
    const DiagramSettings before = app.diagram;
    for (int id : {301, 302, 303}) {
        SCOPED_TRACE(id);
        run(id, [](test::FakeDialog& d) {
            // Types into and clicks every id from 101 to 121 whichever dialog is open, so a field
            // stored before OK would show up as a changed setting.
            for (int c = 101; c <= 121; ++c) {
                d.type(c, "7");
                d.click(c);
            }
            d.click(IDCANCEL);
        });
    }
    const DiagramSettings& d = app.diagram;
    EXPECT_EQ(d.Titel, before.Titel.view());
    EXPECT_EQ(d.Radius, before.Radius);
    EXPECT_EQ(d.Raute, before.Raute);
    EXPECT_EQ(d.Rahmen, before.Rahmen);
    EXPECT_EQ(d.xAxis.major, before.xAxis.major);
    EXPECT_EQ(d.xAxis.abs, before.xAxis.abs.view());
    EXPECT_EQ(d.yAxis.umx, before.yAxis.umx);
    EXPECT_EQ(d.yAxis.autoScale, before.yAxis.autoScale);
    EXPECT_EQ(windows.plotterRepaints, 0);
}

TEST_F(Options, AxisDialogShowsAndStoresItsOwnAxis) {
    // Command 303 edits the Y axis; xAxis.log is checked afterwards to show that the X axis was
    // left alone.
    auto shown = run(303, [](test::FakeDialog& d) {
        d.click(103);  // minor off
        d.click(106);  // minor grid on
        d.click(107);  // log on
        d.click(111);  // relative
        // Eleven digits typed, nine kept.
        d.type(113, "12345678901");
        d.type(112, "0.5");
        d.click(115);  // manual
        d.type(116, "2*PI");
        d.type(117, "1e3");
        d.type(118, "0");
        d.click(IDOK);
    });
    EXPECT_EQ(shown.templateId, 7);
    EXPECT_EQ(shown.itemText(116), "0");
    EXPECT_EQ(shown.itemText(117), "100");
    EXPECT_EQ(shown.itemText(118), "10");
    EXPECT_EQ(shown.itemText(113), "5");
    EXPECT_TRUE(shown.isChecked(109));
    EXPECT_TRUE(shown.isChecked(114));

    const AxisOptions& y = app.diagram.yAxis;
    EXPECT_EQ(y.minor, 0);
    EXPECT_EQ(y.mingrid, 1);
    EXPECT_EQ(y.log, 1);
    EXPECT_EQ(y.n, 0);
    EXPECT_EQ(y.r, 1);
    EXPECT_EQ(y.rel, "123456789");
    EXPECT_EQ(y.abs, "0.5");
    EXPECT_EQ(y.autoScale, 0);
    EXPECT_DOUBLE_EQ(y.umx, 1000);
    EXPECT_DOUBLE_EQ(y.uein, 1.0);  // 0 or less becomes 1
    EXPECT_EQ(app.diagram.xAxis.log, 0);
    EXPECT_EQ(windows.plotterRepaints, 1);

    // The corrected step is what was stored, so the dialog opens with 1 and not with the typed 0.
    auto again = run(303, nullptr);
    EXPECT_EQ(again.itemText(118), "1");
    EXPECT_TRUE(again.isChecked(115));
    EXPECT_FALSE(again.isChecked(114));
}

TEST_F(Options, LogSwitchedOffByTheRendererShowsCleared) {
    app.diagram.xAxis.log = 1;
    // Zero has no logarithm, so this one value rules out a log X axis. The extents are computed
    // again after the change and before scaling.
    app.currentPoints->x[0] = 0;
    computeExtents(app, *app.currentPoints);
    // No drawing happens here, so the test fills in the plot size and point count that scaling
    // needs.
    app.diagramState.plotWidth = 440;
    app.diagramState.plotHeight = 286;
    app.diagramState.pointCount = 100;
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    auto shown = run(302, nullptr);
    EXPECT_FALSE(shown.isChecked(107));
}

TEST_F(Options, ReopensWhereItWasClosed) {
    run(302, [](test::FakeDialog& d) {
        // The position is kept per dialog: after this move the Y axis dialog still opens at its
        // own place.
        d.moveWindow(Rect{10, 20, 310, 220});
        d.click(IDOK);
    });
    auto shown = run(302, nullptr);
    EXPECT_EQ(shown.rect, (Rect{10, 20, 310, 220}));
    auto other = run(303, nullptr);
    EXPECT_EQ(other.rect, (Rect{100, 100, 400, 300}));
}

TEST_F(Options, FontCommandsEditTheirFont) {
    struct Case {
        int id;
        FontChoice DiagramFonts::*font;
    };
    const std::vector<Case> cases = {
        {310, &DiagramFonts::Titel},  {311, &DiagramFonts::Xachse}, {312, &DiagramFonts::Xnum},
        {313, &DiagramFonts::Yachse}, {314, &DiagramFonts::Ynum},   {315, &DiagramFonts::Formel},
        {316, &DiagramFonts::Notiz},
    };
    int repaints = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        t.desktop.fontAnswers.push_back([](FontDialogValue& v) {
            // Every font should still have its start-up size here. Had an earlier command written
            // into the wrong font, that font's own turn would find 120.
            EXPECT_EQ(v.pointSizeTenths, 160);
            std::snprintf(v.logFont.lfFaceName, sizeof v.logFont.lfFaceName, "Arial");
            v.logFont.lfItalic = 1;
            v.pointSizeTenths = 120;
            v.colour = rgb(255, 0, 0);
            return true;
        });
        runCommand(app, c.id);
        const FontChoice& f = app.diagram.fonts.*c.font;
        EXPECT_EQ(std::string(f.logFont.lfFaceName), "Arial");
        EXPECT_EQ(f.logFont.lfItalic, 1);
        EXPECT_EQ(f.iPointSize, 120);
        EXPECT_EQ(f.rgbColors, rgb(255, 0, 0));
        EXPECT_EQ(windows.plotterRepaints, ++repaints);
    }
    // Changes the value and then refuses it. The command has to drop the 400: the size stays at
    // 120 from the loop and the repaint count stands still.
    t.desktop.fontAnswers.push_back([](FontDialogValue& v) {
        v.pointSizeTenths = 400;
        return false;
    });
    runCommand(app, 310);
    EXPECT_EQ(app.diagram.fonts.Titel.iPointSize, 120);
    EXPECT_EQ(windows.plotterRepaints, repaints);
}

TEST_F(Options, ColourCommandsEditTheirColour) {
    struct Case {
        int id;
        Colour DiagramColours::*colour;
    };
    const std::vector<Case> cases = {
        {320, &DiagramColours::Rahmen},   {321, &DiagramColours::Xachse},
        {322, &DiagramColours::Yachse},   {323, &DiagramColours::Punkte},
        {324, &DiagramColours::Verbinde}, {325, &DiagramColours::Funktion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        t.desktop.colourAnswers.push_back([](Colour& colour, std::array<Colour, 16>& custom) {
            // Colours start at 0, so one overwritten by another command's earlier turn would be
            // noticed here.
            EXPECT_EQ(colour, 0u);
            EXPECT_EQ(custom[0], 0xFFFFFFu);
            colour = rgb(255, 0, 0);
            custom[15] = rgb(1, 2, 3);
            return true;
        });
        runCommand(app, c.id);
        EXPECT_EQ(app.diagram.colours.*c.colour, rgb(255, 0, 0));
        app.diagram.customColours[15] = 0x800080;
    }
    t.desktop.colourAnswers.push_back([](Colour& colour, std::array<Colour, 16>&) {
        colour = rgb(0, 255, 0);
        return false;
    });
    runCommand(app, 320);
    EXPECT_EQ(app.diagram.colours.Rahmen, rgb(255, 0, 0));
    // One repaint for each of the six accepted colours, none for the refused one.
    EXPECT_EQ(windows.plotterRepaints, 6);
}

}  // namespace
}  // namespace zepo
