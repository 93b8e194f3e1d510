#include "diagram/printing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "diagram/diagram_painter.h"
#include "diagram/diagram_rendering.h"
#include "state/app_state.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using Events = std::vector<std::string>;

/// A 300-dpi page: 2400 x 3300 pixels over 203 x 279 mm.
std::shared_ptr<test::ScriptedPrinter> page300dpi() {
    return std::make_shared<test::ScriptedPrinter>(2400, 3300, 203, 279);
}

struct Printing : ::testing::Test {
    test::TestApp t;
    AppState& app = t.app;
    DiagramState& s = app.diagramState;
    test::RecordingCanvas screen;  // 640 x 480 pixels over 208 x 156 mm

    /// The plotter's paint: a 600 x 400 window, which takes X steps of 10 for the parabola.
    void paintScreen() { drawDiagram(app, screen, 0, 0, 600, 400); }
    std::shared_ptr<test::ScriptedPrinter> answerWith(std::shared_ptr<test::ScriptedPrinter> p) {
        t.desktop.printAnswers.push_back(p);
        return p;
    }
};

TEST_F(Printing, DrawsTheWholePageWithThePrinterCapsAndTheScreenSteps) {
    paintScreen();
    ASSERT_DOUBLE_EQ(s.xStep, 10);
    const double screenYStep = s.yStep;
    auto printer = answerWith(page300dpi());
    int ownStepsAtStart = -1;
    printer->onStart = [&] { ownStepsAtStart = s.ownSteps; };

    printDiagram(app);

    EXPECT_EQ(printer->events,
              (Events{"start ZEPO: TEST", "end page", "end document", "released"}));
    EXPECT_EQ(ownStepsAtStart, 0);
    // Back as it was; the mapping is the printer's until the plotter paints again.
    EXPECT_EQ(s.ownSteps, 1);
    EXPECT_EQ(s.plotLeft, 400);
    EXPECT_EQ(s.plotTop, 471);
    EXPECT_EQ(s.plotWidth, 1760);
    EXPECT_EQ(s.plotHeight, 2358);
    // Marker radius in true millimetres: 1 mm at 2400 px / 203 mm.
    EXPECT_EQ(s.radiusX, 11);
    EXPECT_EQ(s.radiusY, 11);
    EXPECT_DOUBLE_EQ(s.xStep, 10);
    EXPECT_DOUBLE_EQ(s.yStep, screenYStep);
    EXPECT_FALSE(t.desktop.waitCursor);
    EXPECT_TRUE(t.desktop.messages.empty());

    // The title over the page's whole width from its very top, at about its nominal size.
    const auto texts = printer->page.callsOf("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].args, (std::vector<int>{400 + 1760 / 2, 0}));
    EXPECT_EQ(texts[0].align, TA_CENTER | TA_TOP);
    EXPECT_EQ(texts[0].font.lfHeight, outputFontHeight(160, 3300, 3300, 279));
    EXPECT_EQ(texts[0].font.lfHeight, 66);
    // The markers and the connection reach the page.
    EXPECT_GT(printer->page.callsOf("polyline").size(), 100u);

    // On its own the page would have divided X differently.
    test::TestApp fresh;
    test::RecordingCanvas alone(2400, 3300, 203, 279);
    drawDiagram(fresh.app, alone, 0, 0, 2400, 3300);
    EXPECT_NE(fresh.app.diagramState.xStep, 10);
}

TEST_F(Printing, BeforeAnyScaledDrawingThePageTakesItsOwnSteps) {
    ASSERT_EQ(s.savedXStep, 0);
    auto printer = answerWith(page300dpi());
    printDiagram(app);

    test::TestApp fresh;
    test::RecordingCanvas alone(2400, 3300, 203, 279);
    drawDiagram(fresh.app, alone, 0, 0, 2400, 3300);
    EXPECT_GT(s.xStep, 0);
    EXPECT_DOUBLE_EQ(s.xStep, fresh.app.diagramState.xStep);
    EXPECT_DOUBLE_EQ(s.yStep, fresh.app.diagramState.yStep);
    EXPECT_EQ(printer->page.calls.size(), alone.calls.size());
    EXPECT_EQ(s.ownSteps, 1);
}

TEST_F(Printing, CancelledDialogPrintsAndShowsNothing) {
    paintScreen();
    const DiagramState before = s;
    t.desktop.printAnswers.push_back(nullptr);
    dispatchCommand(app, CmdPrint);
    EXPECT_EQ(t.desktop.printDialogs, 1);
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_EQ(s.ownSteps, 1);
    EXPECT_EQ(s.plotLeft, before.plotLeft);
    EXPECT_EQ(s.xScale, before.xScale);
}

TEST_F(Printing, RefusedDocumentSaysNoDeviceAndStillReleasesThePrinter) {
    paintScreen();
    auto printer = answerWith(page300dpi());
    printer->refusesDocument = true;
    printDiagram(app);
    EXPECT_EQ(printer->events, (Events{"start ZEPO: TEST", "released"}));
    EXPECT_TRUE(printer->page.calls.empty());
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text, "NO DEVICE");
    EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OK);
    EXPECT_EQ(s.ownSteps, 1);
    EXPECT_EQ(s.plotLeft, 100);  // the screen's mapping: nothing was drawn
}

TEST_F(Printing, CommandsReachThePrintDialogAndThePageSetup) {
    auto printer = answerWith(page300dpi());
    dispatchCommand(app, CmdPrint);
    EXPECT_EQ(printer->events.size(), 4u);
    dispatchCommand(app, CmdPageSetup);
    EXPECT_EQ(t.desktop.pageSetups, 1);
    EXPECT_EQ(t.desktop.printDialogs, 1);
}

}  // namespace
}  // namespace zepo
