// The diagram drawn into a QImage through QtCanvas: a few probed pixels.

#include <gtest/gtest.h>

#include <QImage>

#include "diagram/diagram_rendering.h"
#include "platform/qt_canvas.h"
#include "state/app_state.h"
#include "support/test_support.h"

namespace zepo {
namespace {

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(QtDiagram, FrameAndMarkersOnPixels) {
    test::TestApp t;
    t.app.diagram.colours.Punkte = rgb(255, 0, 0);
    t.app.diagram.colours.Rahmen = rgb(0, 0, 255);
    t.app.diagram.xAxis.majgrid = t.app.diagram.yAxis.majgrid = 0;
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtCanvas canvas(image, DeviceSize{640, 480, 208, 156});
    ASSERT_TRUE(drawDiagram(t.app, canvas, 0, 0, 600, 400));

    // The frame, two pixels thick and outward, in its colour.
    for (auto [x, y] : {std::pair{100, 57}, {99, 56}, {539, 342}, {540, 343}, {300, 57}})
        EXPECT_EQ(at(image, x, y), 0x0000FFu) << x << "," << y;
    EXPECT_EQ(at(image, 98, 200), 0xFFFFFFu);

    // A diamond around point 30 in the marker colour, its top vertex ry above the centre.
    const DiagramState& s = t.app.diagramState;
    const PixelPoint p = s.pointPixels[30];
    EXPECT_EQ(at(image, p.x, p.y - s.radiusY), 0xFF0000u);
    EXPECT_EQ(at(image, p.x - s.radiusX, p.y), 0xFF0000u);
}

}  // namespace
}  // namespace zepo
