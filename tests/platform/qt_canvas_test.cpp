/*
 * Checks the pixels a QtCanvas leaves in the image it draws on, against rules known from GDI:
 * lines without their last pixel, exclusive right and bottom edges, inversion that undoes itself.
 * The fixture pairs a small white image with a canvas on it, and its tests draw through the canvas
 * and read the image directly while the canvas is still alive. The font table stands apart from
 * the fixture, since it asks only which family a face name leads to.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <vector>

#include "platform/qt_canvas.h"

namespace zepo {
namespace {

class QtCanvasTest : public ::testing::Test {
protected:
    // A new QImage has undefined pixels, so the fill is what gives the tests a known white ground.
    QtCanvasTest() : image(64, 48, QImage::Format_RGB32), canvas(image, DeviceSize{}) {
        image.fill(Qt::white);
    }
    bool black(int x, int y) const { return image.pixel(x, y) == qRgb(0, 0, 0); }
    // Counts exact black only; a pixel blended to grey would be missed and the count would fall
    // short.
    int blackCount() const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += black(x, y);
        return n;
    }
    // Must stay declared before canvas: members are built in this order, and the canvas is given
    // the image in its constructor.
    QImage image;
    QtCanvas canvas;
};

// The start is drawn and the end is not, in any direction: 2 to 12 gives the ten pixels 2 to 11,
// and the diagonal from 1 to 6 gives five. A line of no length draws nothing, so its start is not
// checked.
TEST_F(QtCanvasTest, LinesStopShortOfTheirEndPoint) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        int pixels;
    };
    const Case cases[] = {
        {"horizontal", 2, 5, 12, 5, 10}, {"vertical upwards", 7, 30, 7, 20, 10},
        {"diagonal", 1, 1, 6, 6, 5},     {"single step", 3, 3, 4, 3, 1},
        {"zero length", 9, 9, 9, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(Qt::white);
        canvas.setPen(rgb(0, 0, 0));
        canvas.line(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(blackCount(), c.pixels);
        if (c.pixels) {
            EXPECT_TRUE(black(c.x0, c.y0));
            EXPECT_FALSE(black(c.x1, c.y1));
        }
    }
}

// The far ends use the full 16-bit range, where a step count or product kept too narrow would
// overflow and bend the line.
TEST_F(QtCanvasTest, ClipKeepsEveryPixelInsideEvenForFarLines) {
    canvas.setPen(rgb(0, 0, 0));
    canvas.setClipRect(Rect{10, 10, 20, 20});
    canvas.line(-32768, -32768, 32767, 32767);
    canvas.line(-30000, 15, 30000, 15);
    canvas.fillRect(Rect{0, 0, 64, 12}, rgb(0, 0, 0));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (x < 10 || x >= 20 || y < 10 || y >= 20) {
                ASSERT_FALSE(black(x, y)) << x << "," << y;
            }
    EXPECT_TRUE(black(15, 15));
    // The fill covers rows up to 11 and the level line is on row 15, so only the diagonal can have
    // blackened this pixel.
    EXPECT_TRUE(black(12, 12));
    canvas.clearClip();
    canvas.line(0, 40, 5, 40);
    EXPECT_TRUE(black(0, 40));
}

TEST_F(QtCanvasTest, InvertingTwiceRestoresThePicture) {
    canvas.setPen(rgb(200, 10, 10));
    canvas.line(0, 0, 63, 47);
    // A deep copy, which later drawing on the image cannot touch.
    const QImage before = image.copy();
    canvas.invertRect(Rect{5, 5, 30, 20});
    EXPECT_EQ(image.pixel(20, 6), qRgb(0, 0, 0));  // white became black
    canvas.invertRect(Rect{5, 5, 30, 20});
    canvas.drawFocusRect(Rect{3, 4, 40, 30});
    // Shows that the focus rectangle was visible, so the equality at the end is not met by drawing
    // nothing.
    EXPECT_NE(image, before);
    canvas.drawFocusRect(Rect{3, 4, 40, 30});
    canvas.setRasterOp(RasterOp::Invert);
    canvas.line(10, 2, 10, 40);
    canvas.line(10, 2, 10, 40);
    EXPECT_EQ(image, before);
}

// Each of the first ten rows carries its own number as its grey value, so a misplaced row shows at
// once.
TEST_F(QtCanvasTest, BlockCopyMovesOverlappingRowsIntact) {
    for (int y = 0; y < 10; ++y)
        image.setPixel(0, y, qRgb(y, y, y));
    // Source and target overlap. Copying from the top down in place would overwrite row 1 before
    // it is read and spread row 0 over all the others.
    canvas.copyBlock(0, 1, 64, 9, 0, 0);  // scroll down by one line
    for (int y = 1; y < 10; ++y)
        EXPECT_EQ(qRed(image.pixel(0, y)), y - 1);
    canvas.copyBlock(0, 0, 64, 9, 0, 1);  // and back up
    // Row 9 is left out: nothing was copied into it, and it still holds 8 from the first copy.
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(qRed(image.pixel(0, y)), y);
}

TEST_F(QtCanvasTest, TextAlignmentPlacesTheReferencePoint) {
    LogFont font;
    std::strcpy(font.lfFaceName, "Liberation Mono");
    font.lfHeight = 16;
    canvas.setFont(font);
    const TextMetrics tm = canvas.textMetrics();
    // A positive lfHeight asks for the height of the whole cell, so the metrics may not exceed it.
    EXPECT_LE(tm.tmHeight, 16);
    EXPECT_GT(tm.tmAveCharWidth, 4);
    EXPECT_EQ(canvas.textWidth("WWWW"), 4 * canvas.textWidth("W"));  // fixed pitch
    canvas.setBkMode(BkMode::Transparent);
    canvas.setTextAlign(TA_RIGHT | TA_BOTTOM);
    canvas.textOut(40, 30, "MM");
    // Everything drawn lies left of and above the reference point.
    bool any = false;
    // Looks for anything that is not white, since smoothed glyph edges need not be black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                any = true;
                EXPECT_LT(x, 40);
                EXPECT_LT(y, 30);
            }
    EXPECT_TRUE(any);
}

// Upper and lower case make no difference, an empty face leads to the fixed-pitch family, and a
// face with no twin keeps its name.
TEST(QtCanvasFonts, OldAndCoreFontsAreDrawnWithTheirLiberationTwins) {
    // By name, not through the system's substitutions: Windows has none of these twins.
    struct Case {
        const char* face;
        const char* family;
    };
    const std::vector<Case> cases = {
        {"helv", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Courier", "Liberation Mono"},
        {"", "Liberation Mono"},
        {"Courier New", "Liberation Mono"},
        {"COURIER NEW", "Liberation Mono"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        LogFont font;
        std::strncpy(font.lfFaceName, c.face, sizeof font.lfFaceName - 1);
        // family() gives the name that was asked for, so the result does not depend on the fonts
        // installed.
        EXPECT_EQ(fontFromLogFont(font).family(), c.family);
    }
}

// Each row takes two bytes, the highest bit leftmost. Doubling the size turns bit (9,1) into the
// pixels 18 to 19 by 2 to 3, which is why (18,2) is black.
TEST_F(QtCanvasTest, StretchedBitmapShowsSetBitsBlack) {
    const uint8_t bits[] = {0x80, 0x00, 0x00, 0x40};  // 2 x 2... 8 wide: (0,0) and (9,1)
    const MonoBitmap bitmap{16, 2, bits};
    canvas.stretchBitmap(Rect{0, 0, 32, 4}, bitmap);
    EXPECT_TRUE(black(0, 0));
    EXPECT_TRUE(black(1, 1));
    EXPECT_FALSE(black(4, 0));
    EXPECT_TRUE(black(18, 2));
}

}  // namespace
}  // namespace zepo
