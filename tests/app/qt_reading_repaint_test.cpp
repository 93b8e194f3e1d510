// A slow measurement through the real frame repaints only what each reading changes: after
// every reading, what reached the screen (the frame's backing store) is what repainting the
// whole editor and drawing the whole diagram anew puts there. ctest runs this at ratio 1 and
// again at 2 (QT_SCALE_FACTOR).

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <memory>
#include <string>

#include "app/frame_window.h"
#include "diagram/plotter_window.h"
#include "measure/measure_fakes.h"
#include "measure/measurement_devices.h"
#include "measure/slow_measurement.h"
#include "platform/virtual_keys.h"
#include "support/qt_frame.h"
#include "support/test_support.h"
#include "table/editor_window.h"

namespace zepo {
namespace {

using test::onScreen;

/// Types into the real editor and, at the start of each reading after the first, compares
/// what the readings before left on the screen with a repaint of everything.
class ComparingKeys : public EditorKeys {
public:
    ComparingKeys(AppState& app, FrameWindow& frame, EditorWidget& editor, PlotterWidget& plotter)
        : m_keys(app), m_frame(frame), m_editor(editor), m_plotter(plotter) {}

    void character(unsigned char ch) override {
        // A reading starts with Escape; the one before ended with Left.
        if (ch == VK_ESCAPE && m_afterLeft) compare();
        m_afterLeft = false;
        m_keys.character(ch);
    }
    void keyDown(int virtualKey) override {
        m_afterLeft = virtualKey == VK_LEFT;
        m_keys.keyDown(virtualKey);
    }
    void text(const char* typed) override {
        m_afterLeft = false;
        m_keys.text(typed);
    }

    void compare() {
        ++compared;
        SCOPED_TRACE("after reading " + std::to_string(compared));
        m_frame.processPaintEvents();
        // The editor's client, without the scroll bars (which follow it a paint later).
        const QRect client(QPoint(0, 0), m_editor.clientSize());
        const QImage editorShown = onScreen(m_editor, client);
        const QImage plotterShown = onScreen(m_plotter, m_plotter.rect());
        ASSERT_FALSE(editorShown.isNull());
        m_editor.repaint();
        m_plotter.redraw();
        m_plotter.repaint();
        EXPECT_TRUE(editorShown == onScreen(m_editor, client)) << "editor";
        // The first reading is not drawn (the run's new axis captions come with the second).
        if (compared > 1) {
            EXPECT_TRUE(plotterShown == onScreen(m_plotter, m_plotter.rect())) << "plotter";
        }
    }
    int compared = 0;

private:
    EditorInputKeys m_keys;
    FrameWindow& m_frame;
    EditorWidget& m_editor;
    PlotterWidget& m_plotter;
    bool m_afterLeft = false;
};

struct ReadingRepaint : ::testing::Test {
    test::TestApp t{false};
    FrameWindow frame{t.app};
    test::FakeBoxBackend::Shared wire;
    test::TimedKeys* keys = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test::startFrame(frame));
        BoxOptions box;
        box.inputs[0].shape = SignalModel::Shape::Sine;
        box.inputs[0].amplitude = 2.0;
        box.inputs[0].period = 7.0;
        box.inputs[1] = test::constantRaw(60);
        t.app.devices.serial.setBackend(std::make_unique<test::FakeBoxBackend>(t.clock, box, wire));
        auto k = std::make_unique<test::TimedKeys>(t.clock);
        keys = k.get();
        t.app.devices.setAbortKey(std::move(k));
        QApplication::processEvents();
    }
};

TEST_F(ReadingRepaint, EveryReadingLeavesTheScreenAsAWholeRepaintWould) {
    // Rows beyond the editor's last visible one scroll it; the time axis grows now and then.
    struct Case {
        const char* name;
        InterfaceChoice choice;
        bool markers;
        bool line;
    };
    const Case cases[] = {
        {"markers and line", InterfaceChoice::RsBoxE1OfT, true, true},
        {"markers alone", InterfaceChoice::RsBoxE1OfT, true, false},
        {"line alone", InterfaceChoice::RsBoxE1OfT, false, true},
        {"input 2 over input 1", InterfaceChoice::RsBoxE2OfE1, true, true},
    };
    auto* editor = dynamic_cast<EditorSubWindow*>(frame.editorWindow())->editor();
    auto* plotter = static_cast<PlotterWidget*>(frame.plotterWindow()->widget());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int col = 0; col < kColumnCount; ++col)
            (*t.app.table)[col].count = 0;
        t.app.diagram.Punkte = c.markers;
        t.app.diagram.Kurve = c.line;
        t.app.measurement.interfaceChoice = c.choice;
        t.app.measurement.intervalSeconds = 0.5;
        keys->press(t.clock.nowMs() + 45 * 500 + 250, 1);
        ComparingKeys comparing(t.app, frame, *editor, *plotter);
        const int drawnInPart = plotter->pointsDrawnInPart();
        runSlowMeasurement(t.app, comparing);
        comparing.compare();
        EXPECT_GE(comparing.compared, 40);
        EXPECT_GE(t.app.editor.firstRow, 1) << "the editor scrolled";
        // Most points are drawn in part; the others went with a new scaling.
        EXPECT_GT(plotter->pointsDrawnInPart() - drawnInPart, comparing.compared / 5);
    }
}

}  // namespace
}  // namespace zepo
