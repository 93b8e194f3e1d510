// The SVG canvas's pictures as a viewer shows them: rasterised by rsvg-convert, they have the
// image canvas's pixels (lines within one pixel, clips as clip paths, texts in the same place),
// they are well-formed XML, and every cp1252 text reads back as itself.
#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt_canvas.h"
#include "platform/qt_font_faces.h"
#include "platform/svg_canvas.h"
#include "platform/text_encoding.h"
#include "support/qt_svg_tools.h"

namespace zepo {
namespace {

// Most tests here hand one drawing callback to drawBoth, which runs it on a QtCanvas over a white
// image and on an SvgCanvas, then rasterise the SVG at the same 200 by 120 size. The two images
// are compared by their dark pixels: with unmatched in both directions for lines and areas, by the
// box around the ink for texts. These tests skip when the rasteriser yields no picture. The last
// test needs no raster: it writes awkward strings with textOut, parses the document and compares
// what comes back.
constexpr int W = 200, H = 120;

// Reduces a pixel to ink or no ink, so that antialiased edges can be compared: black over half of
// a white pixel is about the limit, as grey 127 counts as ink and 128 does not.
bool dark(QRgb p) {
    return qGray(p) < 128;
}

/// The dark pixels of a that have no dark pixel of b within one pixel.
int unmatched(const QImage& a, const QImage& b) {
    int n = 0;
    // This looks one way only. Ink in b that a lacks goes unnoticed, so callers run it a second
    // time with the images swapped.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a.pixel(x, y))) continue;
            bool found = false;
            // Searches the 3 by 3 block around the pixel and stops at the first hit. At (0, 0) the
            // block reaches to -1, so contains() has to come before pixel().
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.rect().contains(x + dx, y + dy) && dark(b.pixel(x + dx, y + dy));
            n += !found;
        }
    return n;
}

int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += dark(image.pixel(x, y));
    return n;
}

/// The same drawing on the image canvas and as an SVG picture.
struct Drawn {
    QImage direct;
    QByteArray svg;
};

// The callback runs twice, once for each canvas, so it must set its own pen, font and clip and
// carry nothing over from the first run.
Drawn drawBoth(const std::function<void(Canvas&)>& draw) {
    const DeviceSize device{W, H, 53, 32};
    Drawn d{QImage(W, H, QImage::Format_RGB32), {}};
    d.direct.fill(Qt::white);
    {
        // The inner scope ends this canvas before d is returned. Without it the image could be
        // moved out of d while a canvas drawing on it was still alive.
        QtCanvas canvas(d.direct, device);
        draw(canvas);
    }
    const QtFontFaces faces;
    SvgCanvas canvas(device, W, H, faces);
    draw(canvas);
    const std::string svg = canvas.document();
    // Copies the bytes, as the string they come from ends with this function.
    d.svg = QByteArray(svg.data(), qsizetype(svg.size()));
    return d;
}

constexpr const char* kNoRsvg = "rsvg-convert (librsvg2-bin) is not installed";

TEST(SvgCanvasPicture, LinesArcsAndAreasHaveTheImageCanvasPixels) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        bool exact;  ///< pixel for pixel, not just within one pixel
    };
    // The returned function holds its own copy of the points, because the parameter is gone by the
    // time a case is drawn.
    auto lines = [](std::vector<Point> points) {
        return [points](Canvas& dc) {
            dc.setPen(rgb(0, 0, 0));
            dc.polyline(points);
        };
    };
    const std::vector<Case> cases = {
        {"horizontal", lines({{2, 5}, {12, 5}}), true},
        {"vertical upwards", lines({{7, 30}, {7, 20}}), true},
        {"closed box outline", lines({{20, 20}, {30, 20}, {30, 28}, {20, 28}, {20, 20}}), true},
        {"single step: the dot marker", lines({{4, 4}, {3, 3}}), true},
        {"diagonal", lines({{1, 1}, {60, 60}}), false},
        {"steep and shallow", lines({{50, 50}, {53, 91}, {120, 95}}), false},
        {"a diamond marker", lines({{100, 40}, {104, 44}, {100, 48}, {96, 44}, {100, 40}}), false},
        {"filled areas",
         [](Canvas& dc) {
             dc.fillRect(Rect{10, 10, 50, 30}, rgb(0, 0, 0));
         },
         true},
        {"an ellipse",
         [](Canvas& dc) {
             dc.setPen(0);
             dc.arc(Rect{20, 20, 121, 81}, {0, 0}, {0, 0});
         },
         false},
        {"a quarter arc",
         [](Canvas& dc) {
             dc.setPen(0);
             // The centre of the box is near (70, 50). The first point lies to its right and the
             // second above it, so the quarter is the upper right one.
             dc.arc(Rect{20, 20, 121, 81}, {140, 60}, {80, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = drawBoth(c.draw);
        const std::optional<QImage> picture = test::rasteriseSvg(d.svg, QSize(W, H));
        if (!picture) GTEST_SKIP() << kNoRsvg;
        ASSERT_EQ(picture->size(), QSize(W, H));
        // Two empty pictures would match perfectly, so the reference must have ink before the
        // comparison means anything.
        ASSERT_GT(darkPixels(d.direct), 0);
        // The first call finds ink the SVG lacks, the second ink it has in excess.
        EXPECT_EQ(unmatched(d.direct, *picture), 0);
        EXPECT_EQ(unmatched(*picture, d.direct), 0);
        if (c.exact) {
            // Compares full colour values, so a grey edge that passes as dark above still fails
            // here.
            EXPECT_EQ(*picture, d.direct);
        }
    }
}

TEST(SvgCanvasPicture, LinesStopAtTheClip) {
    const Drawn d = drawBoth([](Canvas& dc) {
        dc.setPen(0);
        dc.setClipRect(Rect{50, 20, 150, 80});
        // Three separate lines, taken two points at a time below so that no stroke joins one to
        // the next. All three pass through (100, 50) and cross the whole clip.
        const Point across[] = {{0, 50}, {199, 50}, {100, 0}, {100, 99}, {10, 10}, {190, 90}};
        dc.polyline(std::span<const Point>(across, 2));
        dc.polyline(std::span<const Point>(across + 2, 2));
        dc.polyline(std::span<const Point>(across + 4, 2));
        // These steps stay left of column 50 and the dot below lies under row 80, so neither may
        // leave ink.
        const Point outside[] = {{0, 0}, {40, 0}, {40, 10}};
        dc.polyline(outside);
        const Point dot[] = {{10, 95}, {11, 96}};
        dc.polyline(dot);
        dc.clearClip();
        const Point after[] = {{0, 99}, {199, 99}};
        dc.polyline(after);
    });
    EXPECT_TRUE(d.svg.contains("<clipPath"));
    const std::optional<QImage> drawn = test::rasteriseSvg(d.svg, QSize(W, H));
    if (!drawn) GTEST_SKIP() << kNoRsvg;
    const QImage& picture = *drawn;
    ASSERT_EQ(picture.size(), QSize(W, H));
    int inside = 0, outsideInk = 0;
    // Stops before row 99, where the line drawn after clearClip() has ink outside the old clip.
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < W; ++x) {
            const bool ink = dark(picture.pixel(x, y));
            // The right and bottom edges are exclusive: columns 50 to 149 and rows 20 to 79 are
            // inside.
            const bool within = x >= 50 && x < 150 && y >= 20 && y < 80;
            (within ? inside : outsideInk) += ink;
        }
    EXPECT_EQ(outsideInk, 0);
    // The level line gives 100 pixels, the upright one 60 and the slanted one 100, less a few
    // shared where they cross, about 256. With one line missing at most 200 remain.
    EXPECT_GT(inside, 250);  // the three lines across the clip are there
    EXPECT_TRUE(dark(picture.pixel(100, 99))) << "the clip has been removed";
    EXPECT_EQ(unmatched(d.direct, picture), 0);
    EXPECT_EQ(unmatched(picture, d.direct), 0);
}

/// The box around the dark pixels.
QRect inkBox(const QImage& image) {
    // A default QRect is null, and uniting it with a pixel gives just that pixel. Without ink it
    // stays null, which isEmpty() reports.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(SvgCanvasPicture, TextsSitWhereTheImageCanvasDrawsThem) {
    struct Case {
        const char* name;
        const char* face;
        int16_t height;
        // In tenths of a degree, so 900 is a quarter turn.
        int16_t escapement;
        unsigned align;
    };
    const Case cases[] = {
        {"the axis font", "Helv", -13, 0, TA_LEFT | TA_TOP},
        {"centred on the baseline", "Helv", -16, 0, TA_CENTER | TA_BASELINE},
        {"the fixed-pitch font, right aligned", "Courier New", 18, 0, TA_RIGHT | TA_BOTTOM},
        {"turned upwards", "Helv", -14, 900, TA_CENTER | TA_TOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = drawBoth([&](Canvas& dc) {
            LogFont font;
            std::strcpy(font.lfFaceName, c.face);
            font.lfHeight = c.height;
            font.lfEscapement = c.escapement;
            dc.setFont(font);
            dc.setBkMode(BkMode::Transparent);
            dc.setTextAlign(c.align);
            // The temporary from cp1252() lasts until the end of this statement, so the view is
            // still good while textOut runs.
            dc.textOut(100, 60, Cp1252View(cp1252("Weg s in m")));
        });
        const std::optional<QImage> picture = test::rasteriseSvg(d.svg, QSize(W, H));
        if (!picture) GTEST_SKIP() << kNoRsvg;
        const QRect expected = inkBox(d.direct), got = inkBox(*picture);
        ASSERT_FALSE(expected.isEmpty());
        // Viewers hint glyphs in their own way: a pixel or two, not a character.
        EXPECT_LE(std::abs(got.left() - expected.left()), 2) << d.svg.toStdString();
        EXPECT_LE(std::abs(got.right() - expected.right()), 2);
        EXPECT_LE(std::abs(got.top() - expected.top()), 2);
        EXPECT_LE(std::abs(got.bottom() - expected.bottom()), 2);
    }
}

/// The texts of the <text> elements, as an XML reader reads them.
std::vector<std::string> readTexts(const QByteArray& svg, QString* error) {
    QXmlStreamReader xml(svg);
    std::vector<std::string> texts;
    // atEnd() also turns true after a parse error, so malformed input ends the loop.
    // readElementText() reads up to the closing tag and raises an error if it meets a child
    // element.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts.push_back(xml.readElementText().toStdString());
    // Written only on failure, so the caller must pass in an empty string. The texts read before
    // the error are still returned.
    if (xml.hasError()) *error = xml.errorString();
    return texts;
}

TEST(SvgCanvasPicture, EveryTextReadsBackAsItselfFromWellFormedXml) {
    std::string everyByte;
    // Zero is left out here; the text with control characters has one, appended as a char because
    // a literal would end there.
    for (int b = 1; b < 256; ++b)
        everyByte += char(b);
    const std::vector<std::string> texts = {
        "<Meßwert> & \"Zeit\" 'in' s",  cp1252("Größe ÄÖÜ äöü ß € „Anführung“ – …"),
        "]]> <!-- --> <![CDATA[ x ]]>", std::string("Steuer\x01zeichen\x1B\x7F") + '\0' + "ende",
        "  Tab\tZeile\nWagen\r  ",      everyByte,
    };
    const QtFontFaces faces;
    // The first text goes to the constructor as well, so its markup characters are also tried
    // outside textOut.
    SvgCanvas canvas(DeviceSize{}, 300, 300, faces, Cp1252View(texts[0]));
    for (const std::string& t : texts)
        canvas.textOut(10, 10, Cp1252View(t));
    const std::string document = canvas.document();
    const QByteArray svg(document.data(), qsizetype(document.size()));

    QString error;
    const std::vector<std::string> read = readTexts(svg, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Guards the indexing below; the texts are matched by their order in the document.
    ASSERT_EQ(read.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // What XML cannot hold is left out: the controls other than tab, line feed, return.
        std::string expected;
        // Filters UTF-8 bytes, not characters. The cast matters where char is signed: the bytes of
        // ä, C3 A4, would be negative and be dropped.
        for (char ch : cp1252ToUtf8(Cp1252View(texts[i])))
            if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r')
                expected += ch;
        // A return survives only as a character reference, since an XML parser turns a bare one
        // into a line feed.
        EXPECT_EQ(read[i], expected);
    }

    // A second opinion from another parser, asked last so that a missing tool skips nothing but
    // this check.
    const std::optional<QString> complaint = test::xmlComplaint(svg);
    if (!complaint) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    EXPECT_TRUE(complaint->isEmpty()) << complaint->toStdString();
}

}  // namespace
}  // namespace zepo
