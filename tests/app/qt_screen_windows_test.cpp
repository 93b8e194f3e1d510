// The diagram windows on the screen the tests run on: offscreen, and a Wayland compositor with
// and without scaling in the weston end-to-end test. The full-screen window covers the screen,
// and both windows draw what a 96-dpi X screen of the same size draws at their pixel ratio.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/frame_window.h"
#include "diagram/full_screen_window.h"
#include "diagram/plotter_window.h"
#include "diagram/qt_diagram_picture.h"
#include "platform/qt_canvas.h"
#include "platform/screen_device.h"
#include "state/app_state.h"
#include "support/test_support.h"

namespace zepo {
namespace {

QWidget* fullScreenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FULL" && w->isVisible()) return w;
    return nullptr;
}

class ScreenWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Exposed, not activated: a headless compositor may have no seat to give focus.
        ASSERT_TRUE(frame.create());
        frame.resize(1000, 700);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.startUp();
        ASSERT_TRUE(frame.plotterWindow());
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FULL") delete w;
    }
    /// What a window of a surface's size draws at ratio on a 96-dpi screen of this one's size.
    QImage onA96DpiScreen(const QImage& surface, double ratio) {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const DiagramState kept = t.app.diagramState;
        QImage image = drawDiagramImage(
            t.app, surface.size(), screenDevice({screen.width(), screen.height()}, ratio), ratio);
        t.app.diagramState = kept;
        return image.convertToFormat(QImage::Format_RGB32);
    }

    test::TestApp t{false};
    FrameWindow frame{t.app};
};

TEST_F(ScreenWindows, ThePlotterDrawsTheDiagramOfA96DpiScreen) {
    auto* plotter = static_cast<DiagramWidget*>(frame.plotterWindow()->widget());
    QApplication::processEvents();
    plotter->repaint();
    const double ratio = surfaceRatio(*plotter);
    EXPECT_EQ(plotter->surface().size(), physicalSize(plotter->size(), ratio));
    EXPECT_EQ(plotter->surface().convertToFormat(QImage::Format_RGB32),
              onA96DpiScreen(plotter->surface(), ratio));
}

TEST_F(ScreenWindows, TheFullScreenWindowCoversTheScreenAndAKeyClosesIt) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    openFullScreenWindow(t.app);
    QWidget* full = fullScreenWindow();
    ASSERT_TRUE(full);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
    // A compositor sizes it when it grants the full-screen state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return full->size() == screen->geometry().size(); }));
    EXPECT_TRUE(full->isFullScreen());
    EXPECT_EQ(full->size(), screen->geometry().size());
    full->repaint();
    const double ratio = surfaceRatio(*full);
    const QImage& surface = static_cast<FullScreenWidget*>(full)->surface();
    EXPECT_EQ(surface.size(), physicalSize(screen->geometry().size(), ratio));
    EXPECT_EQ(surface.convertToFormat(QImage::Format_RGB32), onA96DpiScreen(surface, ratio));

    QTest::keyClick(full, Qt::Key_A);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fullScreenWindow());
}

}  // namespace
}  // namespace zepo
