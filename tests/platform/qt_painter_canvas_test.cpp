/*
 * Runs one drawing callback through the QPainter-backed canvas and through the image canvas, each
 * on its own white image, then compares the two. Black pixels are counted on the painter's image
 * only; zero differing pixels carries that result over to the other. The tests go from single
 * lines to a whole diagram and clipping.
 */
#include "platform/qt_painter_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "diagram/diagram_rendering.h"
#include "platform/qt_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

/// The painter canvas on an image, beside the image canvas on another of the same size: what
/// each draws can be compared pixel for pixel.
struct PainterCanvasTest : ::testing::Test {
    static constexpr int W = 600, H = 400;
    PainterCanvasTest() {
        viaPainter.fill(Qt::white);
        direct.fill(Qt::white);
    }
    template <typename Draw>
    void drawBoth(Draw draw) {
        {
            // The inner scope ends the painter before its image is read; the canvas, declared
            // after the painter, is destroyed before it.
            QPainter painter(&viaPainter);
            QtPainterCanvas canvas(painter, device);
            draw(static_cast<Canvas&>(canvas));
        }
        QtCanvas canvas(direct, device);
        draw(static_cast<Canvas&>(canvas));
    }
    int differingPixels() const {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                n += viaPainter.pixel(x, y) != direct.pixel(x, y);
        return n;
    }
    int blackPixels() const {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                n += viaPainter.pixel(x, y) == qRgb(0, 0, 0);
        return n;
    }

    DeviceSize device{W, H, 160, 107};
    QImage viaPainter{W, H, QImage::Format_RGB32};
    QImage direct{W, H, QImage::Format_RGB32};
};

TEST_F(PainterCanvasTest, LinesCoverTheSamePixelsAsOnTheImage) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        int pixels;  ///< black pixels of the painter's drawing
    };
    // A segment covers as many pixels as its longer side is long, one end being left out, so a
    // shared corner counts once: the box gives 10 + 8 + 10 + 8 = 36.
    const std::vector<Case> cases = {
        {"horizontal", {{2, 5}, {12, 5}}, 10},
        {"vertical upwards", {{7, 30}, {7, 20}}, 10},
        {"diagonal", {{1, 1}, {6, 6}}, 5},
        {"single step: the dot marker", {{4, 4}, {3, 3}}, 1},
        {"zero length", {{9, 9}, {9, 9}}, 0},
        {"closed box outline", {{20, 20}, {30, 20}, {30, 28}, {20, 28}, {20, 20}}, 36},
        {"steep and shallow", {{50, 50}, {53, 91}, {120, 95}}, 41 + 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so lines left from one would add to the next count.
        viaPainter.fill(Qt::white);
        direct.fill(Qt::white);
        drawBoth([&](Canvas& dc) {
            dc.setPen(rgb(0, 0, 0));
            dc.polyline(c.points);
        });
        EXPECT_EQ(blackPixels(), c.pixels);
        EXPECT_EQ(differingPixels(), 0);
    }
}

TEST_F(PainterCanvasTest, TheDiagramComesOutAsOnTheScreenSurface) {
    test::TestApp t;
    drawBoth([&](Canvas& dc) { drawDiagram(t.app, dc, 0, 0, W, H); });
    // Texts, frame, divisions and markers agree; a long line may take its half-way steps
    // differently here and there (about 150 of the 240 000 pixels).
    EXPECT_LT(differingPixels(), 300);
    // Two blank images would agree as well, so enough must be drawn.
    EXPECT_GT(blackPixels(), 1000);
}

TEST_F(PainterCanvasTest, ClipSaveAndRestore) {
    drawBoth([&](Canvas& dc) {
        dc.setPen(rgb(0, 0, 0));
        dc.save();
        dc.setClipRect(Rect{10, 10, 20, 20});
        // Runs far past both edges, but only x 10 to 19 lie inside the clip: 10 pixels.
        dc.line(-30000, 15, 30000, 15);
        dc.restore();
        // Row 40 is below the clip, so these 10 pixels appear only once restore has lifted it.
        dc.line(0, 40, 10, 40);
    });
    EXPECT_EQ(blackPixels(), 10 + 10);
    EXPECT_EQ(differingPixels(), 0);
}

}  // namespace
}  // namespace zepo
