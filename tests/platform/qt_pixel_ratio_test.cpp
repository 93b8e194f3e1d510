// The diagram and the editor drawn into QImages at pixel ratios 1 and 2: the 2x picture is
// the 1x picture at twice the resolution, with thin lines still one physical pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <climits>
#include <cmath>

#include "diagram/diagram_rendering.h"
#include "model/point_list.h"
#include "platform/device_coordinate.h"
#include "platform/qt_canvas.h"
#include "state/app_state.h"
#include "support/test_support.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr Colour kTitle = rgb(255, 0, 0);
constexpr Colour kMarkers = rgb(0, 160, 0);
constexpr Colour kXGrid = rgb(0, 0, 255);

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

QRgb qrgbOf(Colour c) {
    return (QRgb(redOf(c)) << 16) | (QRgb(greenOf(c)) << 8) | blueOf(c);
}

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

/// The pixels of one colour inside [x0, x1) x [y0, y1).
Box boxOf(const QImage& image, Colour colour, int x0, int y0, int x1, int y1) {
    Box b;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
            if (at(image, x, y) == qrgbOf(colour)) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

/// The 2x picture at 1x: a pixel is drawn where any of its four is.
QImage inkHalved(const QImage& two) {
    QImage one(two.width() / 2, two.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            bool ink = false;
            for (int k = 0; k < 4; ++k)
                ink = ink || at(two, 2 * x + k % 2, 2 * y + k / 2) != kWhite;
            one.setPixel(x, y, ink ? 0xFF000000u : 0xFFFFFFFFu);
        }
    return one;
}

/// The share of drawn pixels of either picture with nothing drawn within one pixel of them in
/// the other: 0 when the pictures match up to a pixel's shift.
double mismatch(const QImage& a, const QImage& b) {
    auto inkNear = [](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int u = x + dx, v = y + dy;
                if (u >= 0 && v >= 0 && u < image.width() && v < image.height() &&
                    at(image, u, v) != kWhite)
                    return true;
            }
        return false;
    };
    int ink = 0, lonely = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = at(a, x, y) != kWhite, inB = at(b, x, y) != kWhite;
            if (!inA && !inB) continue;
            ++ink;
            if ((inA && !inkNear(b, x, y)) || (inB && !inkNear(a, x, y))) ++lonely;
        }
    return ink ? double(lonely) / ink : 0.0;
}

// [SECTION] the diagram

struct DiagramPicture {
    test::TestApp t;
    QImage image;
    DiagramState state;

    DiagramPicture(double ratio, int width = 640, int height = 480) {
        DiagramSettings& d = t.app.diagram;
        d.fonts.Titel.rgbColors = kTitle;
        d.colours.Punkte = kMarkers;
        d.colours.Xachse = kXGrid;
        const DeviceSize device = DeviceSize{640, 480, 208, 156}.scaledTo(ratio);
        image = QImage(toPhysical(width, ratio), toPhysical(height, ratio), QImage::Format_RGB32);
        image.fill(Qt::white);
        QtCanvas canvas(image, device);
        EXPECT_TRUE(drawDiagram(t.app, canvas, 0, 0, image.width(), image.height()));
        state = t.app.diagramState;
    }
};

TEST(PixelRatio, TheDiagramAtTwiceTheResolution) {
    const DiagramPicture one(1), two(2);
    const DiagramState &s1 = one.state, &s2 = two.state;

    // The title, above the plot area, twice as wide and high.
    const Box t1 = boxOf(one.image, kTitle, 0, 0, one.image.width(), s1.plotTop);
    const Box t2 = boxOf(two.image, kTitle, 0, 0, two.image.width(), s2.plotTop);
    ASSERT_GT(t1.width(), 20);
    EXPECT_NEAR(double(t2.width()) / t1.width(), 2.0, 0.1);
    EXPECT_NEAR(double(t2.height()) / t1.height(), 2.0, 0.1);

    // A marker reaches twice as far from its point.
    EXPECT_EQ(s2.radiusX, 2 * s1.radiusX);
    // (Upwards in the flat start of the parabola, where no neighbour's marker is in the way.)
    const PixelPoint p1 = s1.pointPixels[5], p2 = s2.pointPixels[5];
    const Box m1 = boxOf(one.image, kMarkers, p1.x, p1.y - 3 * s1.radiusY, p1.x + 1, p1.y + 1);
    const Box m2 = boxOf(two.image, kMarkers, p2.x, p2.y - 3 * s2.radiusY, p2.x + 1, p2.y + 1);
    EXPECT_EQ(p1.y - m1.top, s1.radiusY);
    EXPECT_EQ(p2.y - m2.top, 2 * (p1.y - m1.top));

    // The same divisions; a vertical grid line is one physical pixel wide, low in the plot area
    // where the parabola has not risen yet.
    EXPECT_EQ(s1.xStep, s2.xStep);
    EXPECT_EQ(s1.yStep, s2.yStep);
    for (const DiagramPicture* p : {&one, &two}) {
        const DiagramState& s = p->state;
        const int y = s.plotTop + s.plotHeight / 3;
        const int x = toDevice(s.plotLeft + (s.xStep * 5 - s.xLow) * s.xScale);
        SCOPED_TRACE(p->image.width());
        EXPECT_EQ(at(p->image, x, y), qrgbOf(kXGrid));
        EXPECT_EQ(at(p->image, x - 1, y), kWhite);
        EXPECT_EQ(at(p->image, x + 1, y), kWhite);
    }

    // Halved, the 2x picture is the 1x picture up to a pixel's shift: under 2 % of the drawn
    // pixels (glyphs shaped at twice the size) have nothing within a pixel in the other.
    EXPECT_LT(mismatch(one.image, inkHalved(two.image)), 0.02);
}

TEST(PixelRatio, FractionalRatiosDrawTheSameDiagram) {
    const DiagramPicture one(1);
    for (double ratio : {1.25, 1.5, 3.0, 4.0}) {
        SCOPED_TRACE(ratio);
        const DiagramPicture scaled(ratio);
        EXPECT_EQ(scaled.state.xStep, one.state.xStep);
        EXPECT_EQ(scaled.state.yStep, one.state.yStep);
        const Box t1 = boxOf(one.image, kTitle, 0, 0, one.image.width(), one.state.plotTop);
        const Box tr =
            boxOf(scaled.image, kTitle, 0, 0, scaled.image.width(), scaled.state.plotTop);
        EXPECT_NEAR(double(tr.width()) / t1.width(), ratio, 0.1 * ratio);
    }
}

// [SECTION] the editor

struct EditorPicture {
    test::TestApp t;
    QImage image;

    explicit EditorPicture(double ratio) {
        QImage probe(1, 1, QImage::Format_RGB32);
        const DeviceSize device = DeviceSize{640, 480, 208, 156}.scaledTo(ratio);
        QtCanvas measure(probe, device, FontUnits::LogicalPixels);
        createEditor(t.app.editor, measure, toPhysical(400, ratio));
        const EditorView& v = t.app.editor;
        image = QImage(v.client.width, v.client.height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QtCanvas canvas(image, device, FontUnits::LogicalPixels);
        t.app.editorSurface = &canvas;
        repaintEditor(t.app);
        t.app.editorSurface = nullptr;
    }
};

TEST(PixelRatio, TheEditorAtTwiceTheResolution) {
    const EditorPicture one(1), two(2);
    const EditorView &v1 = one.t.app.editor, &v2 = two.t.app.editor;
    EXPECT_EQ(v2.cellWidth, 2 * v1.cellWidth);
    EXPECT_EQ(v2.lineHeight, 2 * v1.lineHeight);
    EXPECT_EQ(v2.visibleRows, v1.visibleRows);
    EXPECT_EQ(v2.client.width, 2 * v1.client.width);

    // A row number ("12") in the strip: text twice as wide and high.
    auto strip = [](const QImage& image, const EditorView& v) {
        Box b;
        for (int y = gridRowTop(v, 12) + 1; y < gridRowTop(v, 13); ++y)
            for (int x = 0; x < kStripCells * v.cellWidth - 1; ++x)
                if (qGray(image.pixel(x, y)) < 128) {  // the editor's text is smoothed
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        return b;
    };
    const Box s1 = strip(one.image, v1), s2 = strip(two.image, v2);
    EXPECT_NEAR(double(s2.width()) / s1.width(), 2.0, 0.1);
    EXPECT_NEAR(double(s2.height()) / s1.height(), 2.0, 0.15);

    // A row line stays one physical pixel.
    for (const EditorPicture* p : {&one, &two}) {
        const EditorView& v = p->t.app.editor;
        const int x = cellLeft(v, 1) + 3 * v.cellWidth, y = gridRowTop(v, 3);
        SCOPED_TRACE(v.cellWidth);
        EXPECT_EQ(at(p->image, x, y), 0u);
        EXPECT_EQ(at(p->image, x, y - 1), kWhite);
        EXPECT_EQ(at(p->image, x, y + 1), kWhite);
    }

    // Halved, under 1 % of the drawn pixels have nothing within a pixel in the 1x picture.
    EXPECT_LT(mismatch(one.image, inkHalved(two.image)), 0.01);
}

// [SECTION] bad input

TEST(PixelRatio, OddSurfacesAndRatiosDrawSafely) {
    struct Case {
        const char* name;
        int width, height;
        double ratio;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 1.0},       {"one pixel at 4", 1, 1, 4.0},
        {"widest", 32767, 2, 1.0},      {"widest at 2", 32767, 3, 2.0},
        {"ratio below 1", 50, 40, 0.5}, {"ratio above 4", 20, 16, 9.0},
        {"NaN ratio", 20, 16, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        const DeviceSize device = DeviceSize{640, 480, 208, 156}.scaledTo(c.ratio);
        EXPECT_GE(device.devicePixelRatio, 1.0);
        EXPECT_LE(device.devicePixelRatio, 4.0);
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QtCanvas canvas(image, device);
        drawDiagram(t.app, canvas, 0, 0, c.width, c.height);
        canvas.drawFocusRect(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    }
    // Extreme values at 2x and 3x.
    for (double ratio : {2.0, 3.0}) {
        test::TestApp t;
        PointList& p = *t.app.currentPoints;
        p.x[0] = -1e308, p.y[0] = 1e308;
        p.x[1] = 1e308, p.y[1] = -1e308;
        p.x[2] = 1e-308, p.y[2] = NAN;
        computeExtents(t.app, p);
        QImage image(toPhysical(300, ratio), toPhysical(200, ratio), QImage::Format_RGB32);
        image.fill(Qt::white);
        QtCanvas canvas(image, DeviceSize{}.scaledTo(ratio));
        drawDiagram(t.app, canvas, 0, 0, image.width(), image.height());
    }
}

}  // namespace
}  // namespace zepo
