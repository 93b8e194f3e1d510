// What a canvas reports as drawn covers every pixel it changed, and a drawing kept within
// bounds changes nothing outside them and, inside, exactly what the whole drawing does.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "platform/qt_canvas.h"
#include "platform/screen_device.h"

namespace zepo {
namespace {

using Drawing = std::function<void(Canvas&)>;

// The name goes into the trace, so a failure tells which drawing caused it.
struct Named {
    const char* name;
    Drawing draw;
};

/// Every kind of drawing, several at once as a handler draws them (a batch between save and
/// restore too).
std::vector<Named> drawings() {
    // Static because the bitmap drawing runs after this function has returned; it also lets the
    // lambda use the array without capturing it.
    static const unsigned char bits[] = {0xA5, 0x5A};
    return {
        {"a line", [](Canvas& c) { c.line(3, 4, 40, 30); }},
        {"a horizontal and a vertical line, batched",
         [](Canvas& c) {
             c.save();
             c.line(2, 20, 60, 20);
             c.line(50, 2, 50, 45);
             c.restore();
         }},
        {"a polyline",
         [](Canvas& c) {
             const Point p[] = {{5, 5}, {20, 40}, {30, 8}, {45, 40}, {60, 3}, {62, 47}};
             c.polyline(p);
         }},
        {"a fill",
         [](Canvas& c) {
             c.fillRect({10, 12, 30, 25}, rgb(0, 0, 255));
         }},
        {"an inversion",
         [](Canvas& c) {
             c.invertRect({20, 5, 55, 18});
         }},
        {"a focus rectangle",
         [](Canvas& c) {
             c.drawFocusRect({4, 6, 44, 40});
         }},
        {"a text", [](Canvas& c) { c.textOut(6, 10, "0.25"); }},
        {"a text on its box",
         [](Canvas& c) {
             c.setBkMode(BkMode::Opaque);
             c.setBkColour(rgb(255, 255, 0));
             c.textOut(12, 22, "Wert");
         }},
        {"a turned text",
         [](Canvas& c) {
             // Only the angles of the current font change. They are in tenths of a degree, so 900
             // is a quarter turn and the text runs upwards from its point.
             LogFont f = c.font();
             f.lfEscapement = f.lfOrientation = 900;
             c.setFont(f);
             c.textOut(30, 44, "E1/Volt");
         }},
        {"an arc",
         [](Canvas& c) {
             c.arc({20, 10, 40, 30}, {20, 10}, {20, 10});
         }},
        {"a block copy", [](Canvas& c) { c.copyBlock(30, 20, 20, 12, 2, 2); }},
        {"a bitmap",
         [](Canvas& c) {
             c.stretchBitmap({40, 30, 56, 46}, MonoBitmap{8, 2, bits});
         }},
    };
}

/// A picture to draw over: some of every colour.
QImage background() {
    // The factors keep each channel within a byte: 63 * 4 = 252 and 47 * 5 = 235. Blue flips from
    // pixel to pixel, so a copied or inverted block differs from what it covers.
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) % 2 ? 255 : 0));
    return image;
}

// Right and bottom edges are exclusive, as for all rectangles here.
bool inside(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects)
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return true;
    return false;
}

// Compares the picture before and after each drawing and looks up every changed pixel in the
// reported rectangles. The check goes one way: a rectangle may also cover pixels that stayed the
// same.
TEST(QtCanvasDamage, WhatIsReportedCoversEveryChangedPixel) {
    for (const Named& d : drawings()) {
        SCOPED_TRACE(d.name);
        QImage image = background();
        // QImage shares its pixels until one of the copies is written to, so this keeps the
        // untouched picture.
        const QImage before = image;
        std::vector<Rect> drawn;
        {
            // The inner scope destroys the canvas before the pixels are compared; drawn is
            // declared outside it to survive.
            QtCanvas canvas(image, screenDevice(ScreenFacts{}, 1.0));
            canvas.setPen(rgb(255, 0, 0));
            // Empties the list first, so that only the drawing under test is reported below.
            canvas.takeDamage();
            d.draw(canvas);
            canvas.image();
            drawn = canvas.takeDamage();
            EXPECT_TRUE(canvas.takeDamage().empty()) << "taken once";
        }
        int changed = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    EXPECT_TRUE(inside(drawn, x, y)) << x << "," << y;
                }
        // Without this, a drawing that changed nothing would pass the loop unnoticed.
        EXPECT_GT(changed, 0);
        // Keeps the report short even for drawings made of several strokes.
        EXPECT_LE(drawn.size(), 4u);
    }
}

// Draws the same thing twice on equal backgrounds, once freely and once within bounds. Inside, the
// bounded picture must match the free one; outside, it must match the background.
TEST(QtCanvasDamage, WithinBoundsTheWholeDrawingsPixelsAndNothingOutside) {
    // Covers x 17 to 40 and y 9 to 32, so that drawings cross its edges. The block copy reads from
    // x 2 onwards, left of the bounds, and writes from x 30: bounds limit what is written, not
    // what may be read.
    const Rect bounds{17, 9, 41, 33};
    for (const Named& d : drawings()) {
        SCOPED_TRACE(d.name);
        auto draw = [&](QImage& image, bool bounded) {
            QtCanvas canvas(image, screenDevice(ScreenFacts{}, 1.0));
            if (bounded) canvas.setBounds(bounds);
            canvas.setPen(rgb(255, 0, 0));
            d.draw(canvas);
            if (bounded) {
                // Lifting the bounds must not widen the damage already collected, which is checked
                // right after.
                canvas.clearBounds();
                for (const Rect& r : canvas.takeDamage())
                    EXPECT_TRUE(r.left >= bounds.left && r.top >= bounds.top &&
                                r.right <= bounds.right && r.bottom <= bounds.bottom);
            }
        };
        QImage whole = background();
        QImage part = background();
        const QImage before = background();
        draw(whole, false);
        draw(part, true);
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const bool in =
                    bounds.left <= x && x < bounds.right && bounds.top <= y && y < bounds.bottom;
                // ASSERT stops at the first wrong pixel, so one fault does not print thousands of
                // lines.
                ASSERT_EQ(part.pixel(x, y), in ? whole.pixel(x, y) : before.pixel(x, y))
                    << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace zepo
