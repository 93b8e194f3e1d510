/*
 * Turns drawing calls into the text of an SVG picture. The constructor fixes the prologue in
 * m_head, drawing appends to m_body in call order, and document() joins the two with the closing
 * tags. Line segments of one colour gather in m_path first; whatever else is written goes through
 * element(), which flushes that path, so later drawing still lies on top of earlier lines. A clip
 * is a group held open in m_body, with m_openClip remembering which rectangle it has, until
 * clipChanged replaces or ends it.
 */
#include "platform/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/pixel_stroke.h"
#include "platform/xml_text.h"

namespace zepo {
namespace {

/// Long paths are slow to edit in drawing programs; a diagram's grid stays well below.
constexpr std::size_t kSegmentsPerPath = 2000;

void appendNumber(std::string& out, double v) {
    // Thousandths: finer than any viewer draws, and short.
    v = std::round(v * 1000) / 1000;
    // The shortest text that reads back as the same double takes at most 24 characters, so the
    // conversion cannot run out of room and its error code need not be looked at.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

void appendNumber(std::string& out, int64_t v) {
    // The longest value, the lowest int64_t, takes 20 characters with its sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

// Without this overload a plain int would convert equally well to double and to int64_t, and the
// call would be ambiguous.
void appendNumber(std::string& out, int v) {
    appendNumber(out, int64_t(v));
}

/// name="value" with a leading blank.
template <typename Number>
void appendAttribute(std::string& out, std::string_view name, Number value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, value);
    out += '"';
}

// Each part gives two digits, high half first: 10 becomes 0a, so the value always has six digits.
void appendColour(std::string& out, std::string_view name, Colour c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += ' ';
    out += name;
    out += "=\"#";
    for (const uint8_t part : {redOf(c), greenOf(c), blueOf(c)}) {
        out += kHex[part >> 4];
        out += kHex[part & 15];
    }
    out += '"';
}

/// An open <rect>, in 64 bits: a canvas's rectangle may reach across the whole int range.
void appendRect(std::string& out, int64_t left, int64_t top, int64_t width, int64_t height) {
    out += "<rect";
    appendAttribute(out, "x", left);
    appendAttribute(out, "y", top);
    appendAttribute(out, "width", width);
    appendAttribute(out, "height", height);
}

// The sides must be in order: a reversed r would give a negative width or height, which SVG does
// not allow. Callers therefore sort, bound or check them first.
void appendRect(std::string& out, const Rect& r) {
    appendRect(out, r.left, r.top, int64_t(r.right) - r.left, int64_t(r.bottom) - r.top);
}

// Sorts each pair of sides, so {10, 5, 2, 9} becomes {2, 5, 10, 9}.
Rect normalised(const Rect& r) {
    return Rect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

/// The font family for CSS: the family drawn, then the generic one for fixed pitch.
void appendFontFamily(std::string& out, const FontFace& face) {
    // The name stands in single quotes inside a double-quoted attribute, so characters that could
    // end either string are dropped. Going byte by byte cannot split a UTF-8 character, whose
    // longer sequences contain no ASCII bytes.
    std::string family;
    for (char c : face.family)
        if (c != '\'' && c != '"' && c != '\\' && c != ';') family += c;
    out += " font-family=\"'";
    appendXmlText(out, Utf8View(family));
    out += face.fixedPitch ? "', monospace\"" : "'\"";
}

}  // namespace

SvgCanvas::SvgCanvas(const DeviceSize& device, int width, int height, const FontMeasure& measure,
                     Cp1252View title)
    : StatefulCanvas(device),
      m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_measure(measure) {
    // Whole-pixel drawing without smoothing, as the plotter draws; texts keep their spaces.
    m_head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    m_head += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    appendAttribute(m_head, "width", m_width);
    appendAttribute(m_head, "height", m_height);
    // The view box has the same size as the picture, so one unit is one pixel. Square caps reach
    // half a pixel past each end: a line from 2.5 to 6.5 covers pixels 2 to 6 whole.
    m_head += " viewBox=\"0 0 ";
    appendNumber(m_head, m_width);
    m_head += ' ';
    appendNumber(m_head, m_height);
    m_head +=
        "\" stroke-linecap=\"square\" shape-rendering=\"crispEdges\" xml:space=\"preserve\">\n";
    m_head += "<title>";
    appendXmlText(m_head, title);
    m_head += "</title>\n";
    // The base constructor cannot reach this class's override, so the first face is fetched here;
    // textMetrics and textOut dereference m_face without a check.
    fontChanged();
}

// Segments still held in m_path must reach m_body first. An open clip group is closed only in the
// returned copy, so drawing may go on afterwards and the document may be taken again.
std::string SvgCanvas::document() {
    flushPath();
    std::string svg = m_head + m_body;
    if (m_openClip) svg += "</g>\n";
    svg += "</svg>\n";
    return svg;
}

// Keeps a pointer, not a copy, so the face has to stay alive in m_measure for as long as it is the
// current one.
void SvgCanvas::fontChanged() {
    m_face = &m_measure.face(deviceFont());
}

TextMetrics SvgCanvas::textMetrics() const {
    return m_face->metrics;
}

int SvgCanvas::textWidth(Cp1252View text) const {
    return m_measure.textWidth(*m_face, text);
}

void SvgCanvas::clipChanged() {
    std::optional<Rect> wanted;
    if (hasClip()) {
        // Bounded to the picture as the image canvas bounds it: a reversed rectangle is empty.
        const Rect c = clipRect();
        // On a picture 100 by 80, a clip of {90, 10, 150, 5} gives {90, 10, 100, 5} here; the next
        // lines raise bottom to 10, leaving a clip of no height that hides everything.
        Rect r{std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, m_width),
               std::min(c.bottom, m_height)};
        r.right = std::max(r.right, r.left);
        r.bottom = std::max(r.bottom, r.top);
        wanted = r;
    }
    // An unchanged clip keeps its group open, which also lets the pending path go on collecting
    // segments.
    if (wanted == m_openClip) return;
    // The flush must come before the old group closes, since the pending segments were drawn under
    // the old clip. Closing it before opening another keeps the groups from nesting, which would
    // intersect the clips.
    std::string& out = element();
    if (m_openClip) out += "</g>\n";
    m_openClip = wanted;
    if (!wanted) return;
    // An id is the rectangle's place in m_clipPaths counted from 1, so entries must never be
    // removed or reordered. A rectangle used again finds its earlier definition and writes only
    // the group.
    auto known = std::find(m_clipPaths.begin(), m_clipPaths.end(), *wanted);
    const int id = int(known - m_clipPaths.begin()) + 1;
    if (known == m_clipPaths.end()) {
        m_clipPaths.push_back(*wanted);
        out += "<clipPath id=\"clip";
        appendNumber(out, id);
        out += "\">";
        appendRect(out, *wanted);
        out += "/></clipPath>\n";
    }
    out += "<g clip-path=\"url(#clip";
    appendNumber(out, id);
    out += ")\">\n";
}

// Uses the colour the segments were collected under, as the pen may have changed since.
void SvgCanvas::flushPath() {
    if (m_path.empty()) return;
    m_body += "<path fill=\"none\"";
    appendColour(m_body, "stroke", m_pathColour);
    m_body += " d=\"";
    m_body += m_path;
    m_body += "\"/>\n";
    m_path.clear();
    m_pathSegments = 0;
}

// Every element other than the pending path has to be started through here; appending to m_body
// directly would put it beneath lines drawn before it.
std::string& SvgCanvas::element() {
    flushPath();
    return m_body;
}

void SvgCanvas::lineTo(int x, int y) {
    const Point points[2] = {state().pos, {x, y}};
    polyline(points);
    // The position moves even when the raster op kept the line from being drawn, so the next
    // lineTo starts at the right place.
    setPosition({x, y});
}

void SvgCanvas::polyline(std::span<const Point> points) {
    if (points.size() < 2 || state().rop == RasterOp::Invert) return;
    const Colour colour = state().pen;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PixelStroke s = pixelStroke(points[i - 1], points[i]);
        if (s.kind == PixelStroke::Kind::Nothing) continue;
        // A single pixel becomes a filled square. Going through element(), it ends the path
        // collected so far.
        if (s.kind == PixelStroke::Kind::Dot) {
            std::string& out = element();
            appendRect(out, int64_t(s.x0), int64_t(s.y0), 1, 1);
            appendColour(out, "fill", colour);
            out += "/>\n";
            continue;
        }
        PixelStroke line = s;
        if (points[i - 1].x == points[i].x || points[i - 1].y == points[i].y) {
            // Along an axis the stroke's edges fall on pixel edges without the nudge.
            line.x0 = std::floor(s.x0) + 0.5;
            line.y0 = std::floor(s.y0) + 0.5;
            line.x1 = std::floor(s.x1) + 0.5;
            line.y1 = std::floor(s.y1) + 0.5;
        }
        // Must run before m_pathColour is overwritten, because the flush writes the old colour.
        if (m_pathColour != colour || m_pathSegments >= kSegmentsPerPath) flushPath();
        m_pathColour = colour;
        // Every segment starts with its own move, as in M1 2L3 4 M3 4L5 6, so each has caps at
        // both ends and none are joined.
        m_path += m_path.empty() ? "M" : " M";
        appendNumber(m_path, line.x0);
        m_path += ' ';
        appendNumber(m_path, line.y0);
        m_path += 'L';
        appendNumber(m_path, line.x1);
        m_path += ' ';
        appendNumber(m_path, line.y1);
        ++m_pathSegments;
    }
}

// start and end need not lie on the ellipse: only their directions from the centre of box count.
// The arc runs counter-clockwise from start to end.
void SvgCanvas::arc(const Rect& box, Point start, Point end) {
    if (state().rop == RasterOp::Invert) return;
    // The ellipse through the centres of the pixels along the box's inside, as Qt draws it
    // on the image canvas.
    const double rx = std::max(0.0, double(box.right) - box.left - 1) / 2.0;
    const double ry = std::max(0.0, double(box.bottom) - box.top - 1) / 2.0;
    const double cx = box.left + rx + 0.5, cy = box.top + ry + 0.5;
    std::string& out = element();
    out += "<path fill=\"none\"";
    appendColour(out, "stroke", state().pen);
    out += " d=\"";
    // The y difference is taken upwards, so a start straight above the centre is at 90 degrees, or
    // 1440.
    const double bx = (double(box.left) + box.right) / 2.0;
    const double by = (double(box.top) + box.bottom) / 2.0;
    // Angles in the sixteenths of a degree the image canvas rounds them to.
    const double a0 =
        std::round(std::atan2(by - start.y, start.x - bx) * 180.0 / std::numbers::pi * 16);
    // Brought above zero to keep the direction: from 1440 to 0 is -1440, which becomes 4320, three
    // quarters of a turn.
    double span = std::atan2(by - end.y, end.x - bx) * 180.0 / std::numbers::pi * 16 - a0;
    while (span <= 0)
        span += 360.0 * 16;
    span = std::round(span);
    // SVG's y grows downwards, hence the minus before the sine.
    auto pointAt = [&](double sixteenths) {
        const double a = sixteenths / 16 * std::numbers::pi / 180;
        appendNumber(out, cx + rx * std::cos(a));
        out += ' ';
        appendNumber(out, cy - ry * std::sin(a));
    };
    // Equal points need their own test: a0 is rounded and the end angle is not, so their span may
    // come out as a fraction instead of a full turn.
    if (start == end || span >= 360 * 16) {
        // Two halves: one arc command cannot close on its own start.
        out += 'M';
        pointAt(0);
        for (const double to : {180.0 * 16, 0.0}) {
            out += 'A';
            appendNumber(out, rx);
            out += ' ';
            appendNumber(out, ry);
            out += " 0 0 0 ";
            pointAt(to);
        }
        out += 'Z';
    } else {
        out += 'M';
        pointAt(a0);
        out += 'A';
        appendNumber(out, rx);
        out += ' ';
        appendNumber(out, ry);
        // The first flag picks the longer way round, needed past half a turn; the second, 0, means
        // counter-clockwise on the screen.
        out += span > 180 * 16 ? " 0 1 0 " : " 0 0 0 ";
        pointAt(a0 + span);
    }
    out += "\"/>\n";
}

void SvgCanvas::textOut(int x, int y, Cp1252View text) {
    // Also keeps the division by the text's length below from meeting zero.
    if (text.empty()) return;
    const CanvasState& st = state();
    const FontFace& face = *m_face;
    const int width = m_measure.textWidth(face, text);
    const Point box = textBoxOrigin(st.align, width, face.metrics);
    const int64_t left = int64_t(x) + box.x, top = int64_t(y) + box.y;
    std::string rotation;
    // The escapement counts tenths of a degree counter-clockwise while SVG turns clockwise, so 900
    // becomes -90. The turn is about the reference point x, y, not the box's corner, and
    // background and text share it.
    if (st.font.lfEscapement != 0) {
        rotation = " transform=\"rotate(";
        appendNumber(rotation, -st.font.lfEscapement / 10.0);
        rotation += ' ';
        appendNumber(rotation, x);
        rotation += ' ';
        appendNumber(rotation, y);
        rotation += ")\"";
    }
    std::string& out = element();
    if (st.bkMode == BkMode::Opaque) {
        appendRect(out, left, top, width, face.metrics.tmHeight);
        appendColour(out, "fill", st.bkColour);
        out += rotation;
        out += "/>\n";
    }
    out += "<text";
    appendAttribute(out, "x", left);
    // SVG places text by its baseline: a top of 10 and an ascent of 12 give 22.
    appendAttribute(out, "y", top + face.metrics.tmAscent);
    appendFontFamily(out, face);
    appendAttribute(out, "font-size", face.pixelSize);
    if (face.weight != 400) appendAttribute(out, "font-weight", face.weight);
    if (face.italic) out += " font-style=\"italic\"";
    if (face.underline || face.strikeOut) {
        out += " text-decoration=\"";
        out += face.underline && face.strikeOut ? "underline line-through"
               : face.underline                 ? "underline"
                                                : "line-through";
        out += '"';
    }
    // Viewers place unhinted glyphs: spaced out to the layout's width, the text ends where
    // the other pictures end it (whole characters apart in a fixed-pitch font).
    const double spacing =
        std::round((width - m_measure.naturalWidth(face, text)) / double(text.size()) * 1000) /
        1000;
    // A layout width of 80 against a natural 77.6 over 8 characters gives 0.3 after each.
    if (spacing != 0) appendAttribute(out, "letter-spacing", spacing);
    appendColour(out, "fill", st.textColour);
    out += rotation;
    out += '>';
    appendXmlText(out, text);
    out += "</text>\n";
}

void SvgCanvas::fillRect(const Rect& r, Colour colour) {
    const Rect n = normalised(r);
    if (n.right == n.left || n.bottom == n.top) return;
    std::string& out = element();
    appendRect(out, n);
    appendColour(out, "fill", colour);
    out += "/>\n";
}

void SvgCanvas::invertRect(const Rect&) {
    // The picture's pixels are not there to invert.
}

void SvgCanvas::drawFocusRect(const Rect&) {
    // Drawn by inversion, like invertRect.
}

void SvgCanvas::copyBlock(int, int, int, int, int, int) {
    // A file cannot be read back.
}

void SvgCanvas::copyFrom(const Canvas&, int, int, int, int, int, int) {
    // Only surfaces of the same backend copy, and this one has no pixels.
}

// The bitmap has one bit a pixel, set for black, with the leftmost pixel in the high bit and each
// row filling whole bytes. A reversed or empty dst draws nothing.
void SvgCanvas::stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) {
    if (!bitmap.bits || bitmap.width <= 0 || bitmap.height <= 0) return;
    const double width = double(dst.right) - dst.left, height = double(dst.bottom) - dst.top;
    if (width <= 0 || height <= 0) return;
    // White under black runs, in the bitmap's own pixels scaled onto dst.
    std::string& out = element();
    out += "<g transform=\"translate(";
    appendNumber(out, dst.left);
    out += ' ';
    appendNumber(out, dst.top);
    out += ") scale(";
    appendNumber(out, width / bitmap.width);
    out += ' ';
    appendNumber(out, height / bitmap.height);
    out += ")\">";
    appendRect(out, Rect{0, 0, bitmap.width, bitmap.height});
    out += " fill=\"#ffffff\"/><g fill=\"#000000\">";
    // Rounded up, so a row 10 pixels wide takes 2 bytes; pixel 10 of a wider row is bit 5 of its
    // second byte.
    const int rowBytes = (bitmap.width + 7) / 8;
    for (int y = 0; y < bitmap.height; ++y) {
        const uint8_t* row = bitmap.bits + std::size_t(y) * rowBytes;
        auto black = [row](int x) { return (row[x / 8] >> (7 - x % 8)) & 1; };
        for (int x = 0; x < bitmap.width;) {
            if (!black(x)) {
                ++x;
                continue;
            }
            // Neighbouring black pixels become one rectangle: pixels 3 to 5 give x 3 and width 3.
            // Since x itself is black, end passes it and the loop moves on.
            int end = x;
            while (end < bitmap.width && black(end))
                ++end;
            appendRect(out, Rect{x, y, end, y + 1});
            out += "/>";
            x = end;
        }
    }
    out += "</g></g>\n";
}

}  // namespace zepo
