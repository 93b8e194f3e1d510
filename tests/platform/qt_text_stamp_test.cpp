// Texts drawn again from their stamps come out exactly as QPainter draws them, wherever they
// land, however they are aligned, rotated, clipped or backed.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstring>

#include "platform/qt_canvas.h"
#include "platform/qt_text.h"

namespace zepo {
namespace {

// Each case is drawn by paintDirectly with a plain QPainter to give the expected image, then twice
// by one QtCanvas set up from the same values, and both results must equal it in every pixel.
// fontOf gives both sides the same LogFont. The colours are not part of a case: the yellow
// background and the red text are written out once in paintDirectly and once in the test, and the
// two places must agree.
struct Case {
    const char* name;
    const char* face;
    int16_t height;
    int16_t weight;
    uint8_t italic, underline;
    int16_t escapement;
    unsigned align;
    BkMode bk;
    int x, y;
    Rect clip;
    const char* text;
};

LogFont fontOf(const Case& c) {
    LogFont f;
    std::strncpy(f.lfFaceName, c.face, sizeof f.lfFaceName - 1);
    f.lfHeight = c.height;
    f.lfWeight = c.weight;
    f.lfItalic = c.italic;
    f.lfUnderline = c.underline;
    // Both angles get the same value, so the glyphs turn together with their baseline.
    f.lfEscapement = f.lfOrientation = c.escapement;
    return f;
}

/// The text as QPainter draws it on the image, the way the canvas did before it kept stamps.
void paintDirectly(QImage& image, const Case& c) {
    const LogFont lf = fontOf(c);
    const QFont font = fontFromLogFont(lf);
    const QFontMetrics fm(font);
    const QString s = fromCp1252(Cp1252View(c.text));
    const TextMetrics tm{fm.height(),           fm.ascent(),   fm.descent(),
                         fm.averageCharWidth(), fm.maxWidth(), 0};
    const int w = fm.horizontalAdvance(s);
    QPainter painter(&image);
    // Set before the painter is moved and turned, because a clip is taken in the coordinates in
    // force at the call. Later it would shift and rotate with the text.
    painter.setClipRect(QRect(c.clip.left, c.clip.top, c.clip.width(), c.clip.height()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without smoothing a pixel has either the text colour or what was there before, which makes
    // an exact comparison possible.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.translate(c.x, c.y);
    // Turns about the reference point, which translate() has just made the origin. QPainter turns
    // clockwise for positive angles and the escapement counts tenths of a degree the other way:
    // 900 becomes -90, and the text reads upwards.
    if (c.escapement != 0) painter.rotate(-c.escapement / 10.0);
    // Relative to the reference point, not to the image, as the origin has already moved there.
    const Point box = textBoxOrigin(c.align, w, tm);
    // Comes before the text, which it would otherwise cover, and turns with it.
    if (c.bk == BkMode::Opaque) painter.fillRect(QRect(box.x, box.y, w, tm.tmHeight), Qt::yellow);
    painter.setPen(QColor(200, 0, 40));
    // drawText() takes the baseline, so the ascent is added to the top of the box.
    painter.drawText(QPoint(box.x, box.y + tm.tmAscent), s);
}

TEST(TextStamp, StampedTextsMatchQPainterPixelForPixel) {
    const Rect all{0, 0, 300, 200};
    const Case cases[] = {
        {"axis value", "Liberation Sans", 21, 400, 0, 0, 0, TA_CENTER | TA_TOP, BkMode::Transparent,
         150, 40, all, "10000"},
        {"right on the baseline", "Liberation Sans", -14, 400, 0, 0, 0, TA_RIGHT | TA_BASELINE,
         BkMode::Transparent, 200, 100, all, "-0,25"},
        {"upright caption", "Liberation Mono", 24, 400, 0, 0, 900, TA_CENTER | TA_TOP,
         BkMode::Transparent, 20, 100, all, "Die Y-Achse"},
        {"bold italic underlined", "Liberation Serif", 30, 700, 1, 1, 0, TA_LEFT | TA_BOTTOM,
         BkMode::Transparent, 10, 150, all, "Überschrift"},
        {"opaque", "Liberation Sans", 18, 400, 0, 0, 0, TA_LEFT | TA_TOP, BkMode::Opaque, 30, 30,
         all, "Notiz"},
        {"opaque and upright", "Liberation Sans", 18, 400, 0, 0, 900, TA_LEFT | TA_TOP,
         BkMode::Opaque, 100, 150, all, "Notiz"},
        {"cut by the clip", "Liberation Sans", 40, 400, 0, 0, 0, TA_LEFT | TA_TOP, BkMode::Opaque,
         20, 20, Rect{40, 30, 120, 50}, "Abgeschnitten"},
        {"half outside", "Liberation Sans", 20, 400, 0, 0, 0, TA_RIGHT | TA_TOP,
         BkMode::Transparent, 30, -8, all, "1O"},
        {"large, drawn as outlines", "Liberation Sans", 120, 400, 0, 0, 0, TA_LEFT | TA_TOP,
         BkMode::Transparent, 0, 0, all, "Ag"},
        {"slanted", "Liberation Sans", 22, 400, 0, 0, 300, TA_LEFT | TA_BASELINE,
         BkMode::Transparent, 60, 160, all, "schräg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected(300, 200, QImage::Format_RGB32);
        expected.fill(Qt::white);
        paintDirectly(expected, c);

        QImage image(300, 200, QImage::Format_RGB32);
        // One canvas serves both rounds, since a new one for the second could not show what the
        // first had left for it.
        QtCanvas canvas(image, DeviceSize{});
        canvas.setFont(fontOf(c));
        canvas.setTextAlign(c.align);
        canvas.setBkMode(c.bk);
        canvas.setBkColour(rgb(255, 255, 0));
        canvas.setTextColour(rgb(200, 0, 40));
        canvas.setClipRect(c.clip);
        for (int round = 0; round < 2; ++round) {  // first stamped, then drawn from the stamp
            // Clears the first round's text. Otherwise a second round that drew nothing would
            // still match.
            image.fill(Qt::white);
            canvas.textOut(c.x, c.y, Cp1252View(c.text));
            EXPECT_EQ(image, expected) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace zepo
