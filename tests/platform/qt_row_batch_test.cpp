// Fills and axis-parallel lines kept back between save and restore come out exactly as drawn at
// once, in whatever order they mix with the other drawing, and are there whenever the pixels are
// read.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <random>
#include <vector>

#include "platform/qt_canvas.h"

namespace zepo {
namespace {

/// The same drawing twice: once at the top level, where every line is drawn at once, and once
/// between save and restore, where fills and straight lines wait.
void expectSamePixels(const std::function<void(QtCanvas&)>& draw, int width = 97, int height = 61) {
    QImage direct(width, height, QImage::Format_RGB32),
        batched(width, height, QImage::Format_RGB32);
    direct.fill(Qt::white);
    batched.fill(Qt::white);
    {
        QtCanvas canvas(direct, DeviceSize{});
        draw(canvas);
    }
    QtCanvas canvas(batched, DeviceSize{});
    canvas.save();
    draw(canvas);
    canvas.restore();
    EXPECT_EQ(direct, batched);
}

struct Case {
    const char* name;
    std::function<void(QtCanvas&)> draw;
};

const std::vector<Case>& mixedDrawings() {
    static const std::vector<Case> cases = {
        {"later colours win where columns cross rows",
         [](QtCanvas& c) {
             c.setPen(rgb(255, 0, 0));
             c.line(10, 5, 10, 50);
             c.line(40, 55, 40, 2);  // upwards
             c.setPen(rgb(0, 0, 255));
             c.line(3, 20, 90, 20);   // horizontal over both
             c.line(10, 30, 10, 40);  // and again down the first
         }},
        {"the last of overlapping columns wins",
         [](QtCanvas& c) {
             c.setPen(rgb(255, 0, 0));
             c.line(10, 0, 10, 60);
             c.setPen(rgb(0, 0, 255));
             c.line(10, 20, 10, 40);
             c.setRasterOp(RasterOp::Invert);
             c.line(10, 30, 10, 50);  // inverts blue, then red
             c.setRasterOp(RasterOp::CopyPen);
             c.line(10, 45, 10, 35);  // upwards over the inversion
         }},
        {"random columns over few places",
         [](QtCanvas& c) {
             std::mt19937 random(5);
             std::uniform_int_distribution<int> x(30, 34), y(-5, 70), kind(0, 3);
             for (int i = 0; i < 200; ++i) {
                 c.setPen(rgb(uint8_t(random()), uint8_t(random()), uint8_t(random())));
                 c.setRasterOp(kind(random) == 0 ? RasterOp::Invert : RasterOp::CopyPen);
                 const int at = x(random);
                 c.line(at, y(random), at, y(random));
             }
         }},
        {"inversions cancel in order",
         [](QtCanvas& c) {
             c.fillRect(Rect{0, 0, 50, 30}, rgb(10, 200, 30));
             c.setRasterOp(RasterOp::Invert);
             c.line(20, 0, 20, 61);
             c.line(20, 10, 20, 20);
             c.setRasterOp(RasterOp::CopyPen);
             c.setPen(rgb(1, 2, 3));
             c.line(21, 0, 21, 61);
             c.invertRect(Rect{15, 5, 30, 25});
         }},
        {"clipped, with text and markers over them",
         [](QtCanvas& c) {
             c.setClipRect(Rect{5, 5, 80, 50});
             for (int x = 0; x < 97; x += 7)
                 c.line(x, -100, x, 100);
             c.textOut(30, 20, "1000");
             c.setPen(rgb(0, 128, 0));
             const Point diamond[5] = {{50, 30}, {54, 34}, {50, 38}, {46, 34}, {50, 30}};
             c.polyline(diamond);
             c.drawFocusRect(Rect{8, 8, 60, 40});
         }},
        {"labels among the grid, on fills, opaque and clear",
         [](QtCanvas& c) {
             c.fillRect(Rect{0, 0, 97, 61}, rgb(250, 250, 250));
             for (int k = 0; k < 6; ++k) {
                 c.line(10 + 15 * k, 5, 10 + 15 * k, 40);
                 c.setBkMode(k % 2 ? BkMode::Opaque : BkMode::Transparent);
                 c.setBkColour(rgb(0, 200, 200));
                 c.textOut(5 + 15 * k, 30 + k, "42");
                 c.line(0, 12 + 5 * k, 97, 12 + 5 * k);
             }
             c.invertRect(Rect{20, 20, 60, 50});
             c.textOut(40, 35, "x");
         }},
        {"texts above and below what was kept before",
         [](QtCanvas& c) {
             c.line(30, 20, 30, 30);
             c.textOut(25, 22, "1");  // rows drawn ahead: 22 on
             c.line(40, 45, 40, 60);  // further down
             c.textOut(35, 47, "2");
             c.line(50, 2, 50, 12);  // further up
             c.textOut(45, 3, "3");
             c.invertRect(Rect{0, 0, 97, 61});
         }},
        {"texts over lines that start and end on their rows",
         [](QtCanvas& c) {
             c.line(20, 10, 20, 40);
             c.textOut(10, 15, "12");  // its rows drawn ahead
             c.line(30, 22, 30, 50);   // starts among them
             c.line(0, 25, 97, 25);
             c.line(40, 5, 40, 28);   // ends among them
             c.textOut(12, 8, "34");  // over rows drawn ahead and rows not
             c.line(50, 0, 50, 61);
             c.textOut(45, 30, "5");
             c.line(60, 31, 60, 33);
         }},
        {"a polyline of steps",
         [](QtCanvas& c) {
             const Point steps[] = {{5, 5}, {5, 40}, {30, 40}, {30, 10}, {60, 10}, {60, 55}};
             c.polyline(steps);
             c.fillRect(Rect{28, 0, 33, 61}, rgb(200, 200, 0));
         }},
        {"random lines",
         [](QtCanvas& c) {
             std::mt19937 random(11);
             std::uniform_int_distribution<int> coord(-20, 120), kind(0, 5);
             for (int i = 0; i < 300; ++i) {
                 c.setPen(rgb(uint8_t(random()), uint8_t(random()), uint8_t(random())));
                 c.setRasterOp(kind(random) == 0 ? RasterOp::Invert : RasterOp::CopyPen);
                 const int x = coord(random), y = coord(random);
                 switch (kind(random)) {
                     case 0:
                         c.line(x, y, coord(random), coord(random));
                         break;
                     case 1:
                         c.line(x, y, coord(random), y);
                         break;
                     case 2:
                         c.fillRect(Rect{x, y, x + 5, y + 3}, rgb(9, 9, 9));
                         break;
                     default:
                         c.line(x, y, x, coord(random));
                 }
             }
         }},
    };
    return cases;
}

TEST(RowBatch, MixedDrawingMatchesDrawingEachLineAtOnce) {
    for (const Case& c : mixedDrawings()) {
        SCOPED_TRACE(c.name);
        expectSamePixels(c.draw);
    }
}

// On a surface larger than the cache, rows that a piece sets whole are composed aside and
// streamed: after a clear (the frame's first piece), under a fill that is not first on its
// rows, under an inverted whole row, with rows drawn ahead by texts and markers, and on rows
// that do not start at a 16-byte boundary (1101 pixels a row).
TEST(RowBatch, StreamedRowsOfALargeSurfaceMatchDrawingEachLineAtOnce) {
    constexpr int kWidth = 1101, kHeight = 1000;  // 4.4 MB
    for (const Case& c : mixedDrawings()) {
        SCOPED_TRACE(c.name);
        expectSamePixels(
            [&c](QtCanvas& canvas) {
                canvas.fillRect(Rect{0, 0, kWidth, kHeight}, rgb(255, 255, 255));
                c.draw(canvas);
                canvas.setPen(rgb(0, 0, 200));
                canvas.line(1100, 0, 1100, 1000);
                canvas.textOut(900, 500, "Die X-Achse");
                const Point diamond[5] = {
                    {700, 600}, {710, 610}, {700, 620}, {690, 610}, {700, 600}};
                canvas.polyline(diamond);
                canvas.line(0, 700, 1101, 700);
                canvas.fillRect(Rect{0, 800, kWidth, 850}, rgb(1, 2, 3));  // whole rows, not first
                canvas.setRasterOp(RasterOp::Invert);
                canvas.line(0, 900, 1101, 900);  // an inverted whole row
                canvas.invertRect(Rect{0, 950, kWidth, 960});
            },
            kWidth, kHeight);
    }
}

// Rows alike are composed once; what one frame composed never shows in the next, whose pieces
// take the same places in the batch with other colours and other columns.
TEST(RowBatch, StreamedFramesOneAfterAnotherMatchDrawingEachLineAtOnce) {
    constexpr int kWidth = 1101, kHeight = 1000;
    struct Frame {
        Colour background, grid;
        int column;
    };
    const Frame frames[] = {{rgb(255, 255, 255), rgb(0, 0, 0), 100},
                            {rgb(255, 255, 255), rgb(0, 0, 0), 101},
                            {rgb(10, 20, 30), rgb(0, 0, 0), 101},
                            {rgb(10, 20, 30), rgb(200, 0, 0), 101}};
    QImage direct(kWidth, kHeight, QImage::Format_RGB32),
        batched(kWidth, kHeight, QImage::Format_RGB32);
    QtCanvas once(direct, DeviceSize{}), kept(batched, DeviceSize{});
    auto draw = [](QtCanvas& c, const Frame& f) {
        c.fillRect(Rect{0, 0, kWidth, kHeight}, f.background);
        c.setPen(f.grid);
        c.line(f.column, 0, f.column, kHeight);
        c.line(f.column + 300, 200, f.column + 300, 400);  // rows 200-399 differ from the rest
        c.line(0, 500, kWidth, 500);
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.column);
        draw(once, f);
        kept.save();
        draw(kept, f);
        kept.restore();
        EXPECT_EQ(once.image(), kept.image());
    }
}

// The save stays open until the end, and each way of reading gets a new line first, because an
// earlier read may already have brought out the older ones.
TEST(RowBatch, KeptDrawingIsThereWheneverThePixelsAreRead) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QtCanvas canvas(image, DeviceSize{});
    canvas.save();
    canvas.line(5, 0, 5, 30);
    // The image as the canvas hands it out, a block copy and a copy to another surface.
    EXPECT_EQ(canvas.image().pixel(5, 10), qRgb(0, 0, 0));
    canvas.line(6, 0, 6, 30);
    // Copies columns 5 and 6 to 20 and 21; the check looks at 21, since column 6 is the one drawn
    // after the last read.
    canvas.copyBlock(20, 0, 2, 30, 5, 0);
    EXPECT_EQ(image.pixel(21, 29), qRgb(0, 0, 0));
    canvas.line(7, 0, 7, 30);
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::white);
    QtCanvas target(other, DeviceSize{});
    // The source is the canvas with the waiting line, not the target, so column 7 must be written
    // out there before it is copied.
    target.copyFrom(canvas, 0, 0, 40, 30, 0, 0);
    EXPECT_EQ(other.pixel(7, 15), qRgb(0, 0, 0));
    canvas.line(8, 0, 8, 30);
    canvas.restore();
    // The canvas still exists here, so restore alone has to deliver column 8.
    EXPECT_EQ(image.pixel(8, 0), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace zepo
