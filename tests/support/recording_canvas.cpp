/*
 * Turns drawing calls into CanvasCall records that tests can inspect. A drawing method takes a
 * snapshot of the current pen, font, alignment and clip through make(), adds its own coordinates
 * and appends the result to calls. The state itself lives in StatefulCanvas, so the order of state
 * change and snapshot decides what a record shows.
 */
#include "support/recording_canvas.h"

#include <cstdlib>

namespace zepo::test {

// Returns copies in call order, which stay usable after clearCalls().
std::vector<CanvasCall> RecordingCanvas::callsOf(const std::string& op) const {
    std::vector<CanvasCall> out;
    for (const auto& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

TextMetrics RecordingCanvas::textMetrics() const {
    TextMetrics m;
    const LogFont f = deviceFont();
    // A negative lfHeight counts by its size: -13 gives height 13, average width 6, ascent 39 / 4
    // = 9. The descent is the remainder, 4, so that ascent and descent add up to the height
    // despite the integer division.
    m.tmHeight = f.lfHeight ? std::abs(f.lfHeight) : 16;
    m.tmAveCharWidth = m.tmHeight / 2;
    m.tmMaxCharWidth = m.tmAveCharWidth;
    m.tmAscent = m.tmHeight * 3 / 4;
    m.tmDescent = m.tmHeight - m.tmAscent;
    return m;
}

int RecordingCanvas::textWidth(Cp1252View text) const {
    return static_cast<int>(text.size()) * textMetrics().tmAveCharWidth;
}

void RecordingCanvas::setClipRect(const Rect& r) {
    // The base class goes first so that the snapshot already carries the new clip; clearClip()
    // keeps the same order.
    StatefulCanvas::setClipRect(r);
    auto c = make("clip");
    c.args = {r.left, r.top, r.right, r.bottom};
    calls.push_back(c);
}

void RecordingCanvas::clearClip() {
    StatefulCanvas::clearClip();
    calls.push_back(make("noclip"));
}

CanvasCall RecordingCanvas::make(const std::string& op) const {
    CanvasCall c;
    c.op = op;
    const CanvasState& s = state();
    // The pen is the default colour; textOut and fillRect replace it with their own.
    c.colour = s.pen;
    c.rasterOp = s.rop;
    c.align = s.align;
    c.font = s.font;
    c.clipped = s.clipped;
    c.clip = s.clipped ? s.clip : Rect{0, 0, device().horzRes, device().vertRes};
    return c;
}

void RecordingCanvas::lineTo(int x, int y) {
    auto c = make("line");
    // Reads the old position as the start, so it must come before setPosition. From (0, 0), lines
    // to (10, 5) and (20, 5) record 0 0 10 5 and 10 5 20 5.
    c.args = {state().pos.x, state().pos.y, x, y};
    calls.push_back(c);
    setPosition({x, y});
}

void RecordingCanvas::polyline(std::span<const Point> points) {
    auto c = make("polyline");
    for (const Point& p : points) {
        // Flattened to x0 y0 x1 y1 and so on; the current position is left alone, unlike in
        // lineTo.
        c.args.push_back(p.x);
        c.args.push_back(p.y);
    }
    calls.push_back(c);
}

void RecordingCanvas::arc(const Rect& box, Point start, Point end) {
    auto c = make("arc");
    c.args = {box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y};
    calls.push_back(c);
}

void RecordingCanvas::textOut(int x, int y, Cp1252View text) {
    auto c = make("text");
    c.args = {x, y};
    c.text = std::string(text.bytes());
    c.colour = state().textColour;
    calls.push_back(c);
}

void RecordingCanvas::fillRect(const Rect& r, Colour colour) {
    auto c = make("fill");
    c.args = {r.left, r.top, r.right, r.bottom};
    c.colour = colour;
    calls.push_back(c);
}

void RecordingCanvas::invertRect(const Rect& r) {
    auto c = make("invert");
    c.args = {r.left, r.top, r.right, r.bottom};
    calls.push_back(c);
}

void RecordingCanvas::drawFocusRect(const Rect& r) {
    auto c = make("focus");
    c.args = {r.left, r.top, r.right, r.bottom};
    calls.push_back(c);
}

void RecordingCanvas::copyBlock(int dx, int dy, int w, int h, int sx, int sy) {
    auto c = make("copyBlock");
    c.args = {dx, dy, w, h, sx, sy};
    calls.push_back(c);
}

void RecordingCanvas::copyFrom(const Canvas&, int dx, int dy, int w, int h, int sx, int sy) {
    auto c = make("copyFrom");
    c.args = {dx, dy, w, h, sx, sy};
    calls.push_back(c);
}

void RecordingCanvas::stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) {
    auto c = make("bitmap");
    c.args = {dst.left, dst.top, dst.right, dst.bottom, bitmap.width, bitmap.height};
    calls.push_back(c);
}

}  // namespace zepo::test
