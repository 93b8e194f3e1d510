// The SVG canvas: the file's frame, strokes gathered by colour, clips as clip paths, texts as
// text in the measured faces, and texts escaped for XML.

#include "platform/svg_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/xml_text.h"

namespace zepo {
namespace {

/// Every character 7 pixels wide; the face's family is the LOGFONT's face name.
class FixedMeasure : public FontMeasure {
public:
    // Looks for a face made earlier for the same height, weight, italic, underline, strikeout and
    // name, and makes one only if there is none. Asking twice for a font therefore gives the same
    // object, and a caller may keep the reference as long as this measure lives.
    const FontFace& face(const LogFont& font) const override {
        for (const auto& f : m_faces)
            if (f->logFont.lfHeight == font.lfHeight && f->logFont.lfWeight == font.lfWeight &&
                f->logFont.lfItalic == font.lfItalic &&
                f->logFont.lfUnderline == font.lfUnderline &&
                f->logFont.lfStrikeOut == font.lfStrikeOut &&
                std::strcmp(f->logFont.lfFaceName, font.lfFaceName) == 0)
                return *f;
        auto f = std::make_unique<Face>();
        f->logFont = font;
        f->family = font.lfFaceName;
        // Negative heights count by their amount, so -13 gives 13 pixels, and 0 falls back to 16.
        f->pixelSize = font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
        f->weight = font.lfWeight;
        f->italic = font.lfItalic;
        f->underline = font.lfUnderline;
        f->strikeOut = font.lfStrikeOut;
        // The lowest bit of lfPitchAndFamily marks a fixed-pitch font; the canvas answers it with
        // a monospace fallback family.
        f->fixedPitch = font.lfPitchAndFamily & 1;
        // Height 20, ascent 15 and descent 5 are what the expected text positions and opaque boxes
        // below are worked out from; changing them shifts those numbers.
        f->metrics = TextMetrics{20, 15, 5, 7, 7, 0};
        m_faces.push_back(std::move(f));
        return *m_faces.back();
    }
    // The text is cp1252, one byte per character, so its size is the character count: "abcd" is 28
    // wide.
    int textWidth(const FontFace&, Cp1252View text) const override { return 7 * int(text.size()); }

private:
    struct Face : FontFace {
        LogFont logFont;
    };
    // Mutable because face() is const yet adds to it. The faces are held by pointer so that a
    // growing vector doesn't move those already handed out by reference.
    mutable std::vector<std::unique_ptr<Face>> m_faces;
};

// Gives a test a fresh 800 x 500 canvas and reads results back from the written SVG text. Both
// helpers take a new document() per call, so a test can draw, look, and draw on; what they return
// covers everything drawn since the test began.
struct SvgCanvasTest : ::testing::Test {
    /// The elements named tag in the document, each from its "<tag" to its end.
    std::vector<std::string> elements(const std::string& tag) {
        const std::string svg = canvas.document();
        std::vector<std::string> found;
        const std::string open = "<" + tag;
        // The search is flat: an element inside another one is found too, such as the rect within
        // a clipPath. A longer tag name that merely begins with tag is stepped over by one
        // character, or find would stop at the same place for ever.
        for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at)) {
            const char after = svg[at + open.size()];
            if (after != ' ' && after != '>' && after != '/') {
                ++at;
                continue;
            }
            // The tag closes itself if the next "/>" ends at the tag's own first '>'. Otherwise
            // the element runs to its closing tag, whose length is the name plus the three
            // characters of "</" and ">". The first closing tag counts, so this suits elements
            // that don't nest in their own kind.
            const std::size_t selfClosed = svg.find("/>", at);
            const std::size_t closed = svg.find("</" + tag + ">", at);
            const std::size_t tagEnd = svg.find('>', at);
            const std::size_t end =
                selfClosed + 1 == tagEnd ? selfClosed + 2 : closed + tag.size() + 3;
            found.push_back(svg.substr(at, end - at));
            at = end;
        }
        return found;
    }
    std::size_t count(const std::string& what) {
        const std::string svg = canvas.document();
        std::size_t n = 0;
        for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1))
            ++n;
        return n;
    }

    // Declared before the canvas because members are built in that order and the canvas is
    // constructed with it.
    FixedMeasure measure;
    SvgCanvas canvas{DeviceSize{800, 500, 211, 132}, 800, 500, measure};
};

TEST_F(SvgCanvasTest, TheFileIsOnePictureOfItsSizeInPixels) {
    const std::string svg = canvas.document();
    // rfind from position 0 can match only at the very start, so this checks how the file begins.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find(" width=\"800\" height=\"500\" viewBox=\"0 0 800 500\""), std::string::npos);
    EXPECT_NE(svg.find("<title>ZEPO</title>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_EQ(canvas.deviceCaps(DeviceCap::HorzSize), 211);

    // Taken before the end, the picture has what was drawn so far and the canvas draws on.
    canvas.fillRect(Rect{0, 0, 10, 10}, rgb(1, 2, 3));
    EXPECT_EQ(elements("rect").size(), 1u);
    canvas.fillRect(Rect{10, 10, 20, 20}, rgb(1, 2, 3));
    EXPECT_EQ(elements("rect").size(), 2u);
    // The documents taken above must not leave their closing tag behind in the canvas.
    EXPECT_EQ(count("</svg>"), 1u);

    FixedMeasure other;
    // A size of 0 by -5 is raised to 1 by 1. The title arrives in cp1252 and has to come out as
    // UTF-8, its ß as the two bytes C3 9F, with the angle brackets escaped.
    SvgCanvas titled(DeviceSize{}, 0, -5, other, Cp1252View(cp1252("Meßwerte <1>")));
    const std::string t = titled.document();
    EXPECT_NE(t.find("viewBox=\"0 0 1 1\""), std::string::npos) << "at least one pixel";
    EXPECT_NE(t.find("<title>Me\xC3\x9Fwerte &lt;1&gt;</title>"), std::string::npos);
}

TEST_F(SvgCanvasTest, StrokesOfOneColourShareAPathAndDotsArePixels) {
    canvas.setPen(rgb(255, 0, 0));
    canvas.line(0, 0, 100, 0);
    // Three points make two segments, and each segment starts with its own M: with the line
    // before, the red path has three.
    const Point zigzag[] = {{0, 10}, {10, 20}, {20, 10}};
    canvas.polyline(zigzag);
    canvas.setPen(rgb(0, 0, 255));
    canvas.line(0, 30, 0, 60);
    // A line leaves out its end point, as in GDI, so a single step paints just its start pixel (5,
    // 5), and a line that ends where it starts paints none.
    canvas.line(5, 5, 6, 6);  // one step: the dot marker
    canvas.line(7, 7, 7, 7);  // nothing
    const std::vector<std::string> paths = elements("path");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NE(paths[0].find("stroke=\"#ff0000\""), std::string::npos);
    EXPECT_EQ(std::count(paths[0].begin(), paths[0].end(), 'M'), 3);
    EXPECT_NE(paths[1].find("stroke=\"#0000ff\""), std::string::npos);
    EXPECT_NE(paths[1].find("fill=\"none\""), std::string::npos);
    const std::vector<std::string> rects = elements("rect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], "<rect x=\"5\" y=\"5\" width=\"1\" height=\"1\" fill=\"#0000ff\"/>");
    // lineTo moves on from where it ended.
    canvas.moveTo(1, 1);
    // The second lineTo starts at (1, 40), written as the pixel's centre 1.5 40.5. The two
    // segments give two M's, so the blue stroke drawn earlier isn't part of this last path.
    canvas.lineTo(1, 40);
    canvas.lineTo(30, 40);
    const std::string corner = elements("path").back();
    EXPECT_EQ(std::count(corner.begin(), corner.end(), 'M'), 2) << corner;
    EXPECT_NE(corner.find(" M1.5 40.5L"), std::string::npos) << corner;
}

TEST_F(SvgCanvasTest, WhatNeedsThePicturesPixelsIsLeftOut) {
    // Inverting depends on the colours already there, which a list of SVG elements can't look up,
    // so lines and arcs drawn with this raster operation vanish.
    canvas.setRasterOp(RasterOp::Invert);
    canvas.line(0, 0, 100, 100);
    canvas.arc(Rect{0, 0, 10, 10}, {0, 0}, {0, 0});
    // Back to plain drawing, so that the calls below are left out for what they are and not
    // because of the raster operation.
    canvas.setRasterOp(RasterOp::CopyPen);
    canvas.invertRect(Rect{0, 0, 50, 50});
    canvas.drawFocusRect(Rect{0, 0, 50, 50});
    canvas.copyBlock(0, 0, 10, 10, 20, 20);
    canvas.copyFrom(canvas, 0, 0, 10, 10, 20, 20);
    canvas.fillRect(Rect{5, 5, 5, 50}, 0);  // empty
    EXPECT_TRUE(elements("path").empty());
    EXPECT_TRUE(elements("rect").empty());
}

TEST_F(SvgCanvasTest, ClipsAreClipPathsMadeOnceEach) {
    canvas.setClipRect(Rect{10, 20, 110, 220});
    canvas.line(0, 0, 500, 500);
    canvas.save();
    // Cut to the 800 x 500 picture, this leaves x from 0 to 800 and y from 400 to 500, hence the
    // expected 800 x 100.
    canvas.setClipRect(Rect{-50, 400, 900, 900});  // bounded to the picture
    canvas.line(0, 0, 500, 500);
    canvas.restore();  // the first clip again: its path is used again
    canvas.line(0, 0, 500, 500);
    // The width of 20 - 30 is held at 0, since a negative width is an error in SVG; the height
    // stays 10.
    canvas.setClipRect(Rect{30, 30, 20, 40});  // reversed: nothing is drawn
    canvas.line(0, 0, 500, 500);
    canvas.clearClip();
    canvas.line(0, 0, 500, 500);
    // The first rectangle for the third time: it opens a group again, though nothing is drawn in
    // it, but makes no new clipPath.
    canvas.setClipRect(Rect{10, 20, 110, 220});

    const std::vector<std::string> clips = elements("clipPath");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_NE(clips[0].find("id=\"clip1\"><rect x=\"10\" y=\"20\" width=\"100\" height=\"200\"/>"),
              std::string::npos);
    EXPECT_NE(clips[1].find("<rect x=\"0\" y=\"400\" width=\"800\" height=\"100\"/>"),
              std::string::npos);
    EXPECT_NE(clips[2].find("<rect x=\"30\" y=\"30\" width=\"0\" height=\"10\"/>"),
              std::string::npos);
    EXPECT_EQ(count("clip-path=\"url(#clip1)\""), 3u);
    // The groups use clips 1, 2, 1, 3 and 1 in turn; the line after clearClip stands in none.
    EXPECT_EQ(count("<g clip-path"), 5u);
    EXPECT_EQ(count("</g>"), 5u) << "every group is closed, the last at the end";
    // The stroke before clearClip lies in the reversed clip's group, the next one after it.
    const std::string svg = canvas.document();
    EXPECT_LT(svg.find("url(#clip3)"), svg.rfind("</g>\n<path"));
}

TEST_F(SvgCanvasTest, TextsAreTextInTheMeasuredFaceAtTheirAlignedPlace) {
    struct Case {
        const char* name;
        unsigned align;
        int x, y;  ///< of the text's baseline start for "abcd" (28 wide) drawn at (100, 50)
    };
    // The width of 28 moves x back by 28 for right and 14 for centre. For the baseline, top adds
    // the ascent, 50 + 15 = 65, and bottom takes off the descent, 50 - 5 = 45.
    const Case cases[] = {
        {"left top", TA_LEFT | TA_TOP, 100, 65},
        {"right bottom", TA_RIGHT | TA_BOTTOM, 72, 45},
        {"centre baseline", TA_CENTER | TA_BASELINE, 86, 50},
    };
    LogFont font;
    std::strcpy(font.lfFaceName, "Liberation Sans");
    font.lfHeight = -13;
    canvas.setFont(font);
    canvas.setBkMode(BkMode::Transparent);
    canvas.setTextColour(rgb(0x12, 0x34, 0x56));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.setTextAlign(c.align);
        canvas.textOut(100, 50, "abcd");
        // Texts of the earlier cases are still in the document, so the newest is the last.
        const std::string text = elements("text").back();
        EXPECT_EQ(text, "<text x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) +
                            "\" font-family=\"'Liberation Sans'\" font-size=\"13\" "
                            "fill=\"#123456\">abcd</text>");
    }
    EXPECT_EQ(canvas.textWidth("abc"), 21);
    EXPECT_EQ(canvas.textMetrics().tmAscent, 15);
    canvas.textOut(0, 0, "");
    EXPECT_EQ(elements("text").size(), 3u) << "an empty text draws nothing";
}

TEST_F(SvgCanvasTest, FontStylesRotationAndTheOpaqueBox) {
    LogFont font;
    // Quotes in the name would end the quoted family or the attribute early; the expected family
    // has them dropped.
    std::strcpy(font.lfFaceName, "Courier's \"Mono\"");
    font.lfHeight = 16;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    font.lfPitchAndFamily = 1;
    // Escapement counts tenths of a degree anticlockwise, while SVG's rotate turns clockwise for
    // positive angles: 900 becomes rotate(-90), about the point given to textOut.
    font.lfEscapement = 900;
    canvas.setFont(font);
    canvas.setBkMode(BkMode::Opaque);
    canvas.setBkColour(rgb(0xFF, 0xFF, 0x00));
    canvas.textOut(40, 300, "Weg");
    const std::string text = elements("text").at(0);
    for (const char* part : {" font-family=\"'Couriers Mono', monospace\"", " font-size=\"16\"",
                             " font-weight=\"700\"", " font-style=\"italic\"",
                             " text-decoration=\"underline line-through\"",
                             " transform=\"rotate(-90 40 300)\">Weg</text>"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // The box under the text, turned with it: the text's width and the cell's height.
    EXPECT_EQ(elements("rect").at(0),
              "<rect x=\"40\" y=\"300\" width=\"21\" height=\"20\" "
              "fill=\"#ffff00\" transform=\"rotate(-90 40 300)\"/>");
}

TEST_F(SvgCanvasTest, ArcsAndEllipsesFollowTheBoxInside) {
    // The right and bottom edges are exclusive, so the curve runs through pixel centres 10.5 to
    // 30.5 and 10.5 to 20.5: radii 10 and 5 around (20.5, 15.5). Equal start and end points mean
    // the whole ellipse, which takes two halves because an SVG arc back to its own start draws
    // nothing.
    canvas.arc(Rect{10, 10, 31, 21}, {0, 0}, {0, 0});     // whole: two half arcs
    canvas.arc(Rect{10, 10, 31, 21}, {40, 15}, {20, 0});  // a quarter, anticlockwise
    canvas.arc(Rect{10, 10, 31, 21}, {20, 0}, {40, 15});  // the other three quarters
    const std::vector<std::string> arcs = elements("path");
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_NE(arcs[0].find("d=\"M30.5 15.5A10 5 0 0 0 10.5 15.5A10 5 0 0 0 30.5 15.5Z\""),
              std::string::npos)
        << arcs[0];
    // The three numbers are the axis rotation, the large-arc flag and the sweep flag. Sweep 0 is
    // anticlockwise; swapping the two points turns the quarter into the larger part and sets the
    // middle flag.
    EXPECT_NE(arcs[1].find(" 0 0 0 "), std::string::npos) << arcs[1];
    EXPECT_NE(arcs[2].find(" 0 1 0 "), std::string::npos) << arcs[2];
}

TEST_F(SvgCanvasTest, BitmapsAreTheirBlackRunsOnWhite) {
    // Nine pixels take two bytes per row, the leftmost pixel in the highest bit. Row 0 has runs at
    // 0 and 6, the latter crossing into the second byte for a width of 3; row 1 has one run of 4
    // from pixel 2.
    const uint8_t bits[] = {0b11000011, 0b10000000, 0b00111100, 0b00000000};
    // The target is 20 by 4, so the scales are 20 / 9 = 2.222 and 4 / 2 = 2.
    canvas.stretchBitmap(Rect{100, 200, 120, 204}, MonoBitmap{9, 2, bits});
    const std::string svg = canvas.document();
    EXPECT_NE(svg.find("<g transform=\"translate(100 200) scale(2.222 2)\">"
                       "<rect x=\"0\" y=\"0\" width=\"9\" height=\"2\" fill=\"#ffffff\"/>"
                       "<g fill=\"#000000\">"
                       "<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\"/>"
                       "<rect x=\"6\" y=\"0\" width=\"3\" height=\"1\"/>"
                       "<rect x=\"2\" y=\"1\" width=\"4\" height=\"1\"/></g></g>"),
              std::string::npos)
        << svg;
    // A bitmap without width and a target without width add no group.
    canvas.stretchBitmap(Rect{0, 0, 10, 10}, MonoBitmap{0, 2, bits});
    canvas.stretchBitmap(Rect{0, 0, 0, 10}, MonoBitmap{9, 2, bits});
    EXPECT_EQ(count("<g transform"), 1u);
}

TEST_F(SvgCanvasTest, CoordinatesAcrossTheWholeIntRangeAreWrittenAsTheyAre) {
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Corners given in reverse are put in order, and the width hi - lo = 4294967295 no longer fits
    // an int, so sizes need wider arithmetic.
    canvas.fillRect(Rect{hi, hi, lo, lo}, 0);
    canvas.line(hi, hi, hi - 1, hi - 1);  // the dot at the very corner
    canvas.line(lo, 0, hi, 0);
    canvas.arc(Rect{lo, lo, hi, hi}, {0, 0}, {0, 0});
    canvas.setTextAlign(TA_RIGHT | TA_BOTTOM);
    // Right and bottom alignment go below the smallest int: lo - 21 = -2147483669 and lo - 5 =
    // -2147483653.
    canvas.textOut(lo, lo, "abc");
    canvas.setBkMode(BkMode::Opaque);
    canvas.setTextAlign(TA_LEFT);
    canvas.textOut(hi, hi, "abc");
    canvas.stretchBitmap(Rect{lo, lo, hi, hi},
                         MonoBitmap{1, 1, reinterpret_cast<const uint8_t*>("\x80")});
    const std::string svg = canvas.document();
    for (const char* part :
         {"<rect x=\"-2147483648\" y=\"-2147483648\" width=\"4294967295\" height=\"4294967295\"",
          "<rect x=\"2147483647\" y=\"2147483647\" width=\"1\" height=\"1\"",
          "<text x=\"-2147483669\" y=\"-2147483653\"",
          "<rect x=\"2147483647\" y=\"2147483647\" width=\"21\" height=\"20\"",
          "scale(4294967295 4294967295)"})
        EXPECT_NE(svg.find(part), std::string::npos) << part;
}

TEST(XmlText, MarkupIsEscapedAndWhatXmlForbidsIsLeftOut) {
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
    };
    const Case cp1252Cases[] = {
        {"plain", "Zeit t in s", "Zeit t in s"},
        {"markup", "<a href=\"x\">&'", "&lt;a href=&quot;x&quot;&gt;&amp;&apos;"},
        {"umlauts and the euro", cp1252("Meßwerte äÖü €"), "Meßwerte äÖü €"},
        {"cp1252's undefined bytes as Windows maps them", "\x81\x9D", "\xC2\x81\xC2\x9D"},
        {"tab, line feed and carriage return as references", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        {"other controls are left out", std::string("a\x01\x1F") + '\0' + "b\x7F", "ab\x7F"},
    };
    for (const Case& c : cp1252Cases) {
        SCOPED_TRACE(c.name);
        // Starting with a character already in the string shows that the function appends and
        // doesn't overwrite.
        std::string out = "=";
        appendXmlText(out, Cp1252View(c.input));
        EXPECT_EQ(out, "=" + c.expected);
    }
    // Each byte that can't be part of a valid character is replaced by its own U+FFFD, the bytes
    // EF BF BD. The overlong C0 AF thus gives two of them and the four bytes beyond U+10FFFF give
    // four.
    const Case utf8Cases[] = {
        {"valid UTF-8 stays", "Łódź \xF0\x9F\x98\x80", "Łódź \xF0\x9F\x98\x80"},
        {"a lone continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"a cut sequence at the end", "a\xC3", "a\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"U+FFFE is no XML character", "\xEF\xBF\xBE", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : utf8Cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        appendXmlText(out, Utf8View(c.input));
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
}  // namespace zepo
