// The diagram on screens that report anything from no millimetres to two metres: its title and
// markers follow the pixel ratio alone, drawn with the real fonts.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "diagram/qt_diagram_picture.h"
#include "platform/qt_canvas.h"
#include "platform/screen_device.h"
#include "state/app_state.h"
#include "support/test_support.h"

namespace zepo {
namespace {

struct Picture {
    QImage image;
    DiagramState state;
    QRect title;  ///< the ink between the status strip and the plot, over the plot
};

Picture draw(double reportedMm, double ratio) {
    // A 1280 x 800 desktop at 96 dpi; the hardware claims reportedMm across.
    const ScreenFacts screen{1280, 800, 96, 96, reportedMm, reportedMm * 0.625};
    test::TestApp t;
    t.app.diagram.Titel = "Schiefer Wurf";
    Picture p;
    p.image = drawDiagramImage(t.app, physicalSize(QSize(640, 400), ratio),
                               screenDevice(screen, ratio), ratio);
    p.state = t.app.diagramState;
    const int strip = toPhysical(t.app.frame.menuBarHeight, ratio);
    const DiagramState& s = p.state;
    for (int y = strip; y < s.plotTop; ++y)
        for (int x = s.plotLeft + 1; x < s.plotLeft + s.plotWidth; ++x)
            if (p.image.pixel(x, y) != qRgb(255, 255, 255)) p.title |= QRect(x, y, 1, 1);
    return p;
}

TEST(ScreenScale, TitleAndMarkersFollowTheRatioAlone) {
    const Picture base = draw(0, 1);
    ASSERT_GT(base.title.height(), 5);
    ASSERT_GT(base.state.radiusX, 0);
    for (double ratio : {1.0, 1.5, 2.0}) {
        const Picture first = draw(0, ratio);
        for (double mm : {0.0, 163.0, 290.0, 1600.0, 1920.0}) {
            SCOPED_TRACE(std::to_string(mm) + " mm at " + std::to_string(ratio));
            const Picture p = draw(mm, ratio);
            EXPECT_EQ(p.image, first.image);
            EXPECT_NEAR(p.title.width(), ratio * base.title.width(),
                        0.1 * ratio * base.title.width());
            EXPECT_NEAR(p.title.height(), ratio * base.title.height(),
                        0.1 * ratio * base.title.height() + 1);
            EXPECT_NEAR(p.state.radiusX, ratio * base.state.radiusX, 1);
            EXPECT_NEAR(p.state.radiusY, ratio * base.state.radiusY, 1);
        }
    }
}

}  // namespace
}  // namespace zepo
