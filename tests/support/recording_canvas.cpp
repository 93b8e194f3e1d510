#include "support/recording_canvas.h"

#include <cstdlib>

namespace zepo::test {

std::vector<CanvasCall> RecordingCanvas::callsOf(const std::string& op) const {
    std::vector<CanvasCall> out;
    for (const auto& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

int RecordingCanvas::deviceCaps(DeviceCap cap) const {
    return m_device.cap(cap);
}

void RecordingCanvas::save() {
    m_saved.push_back(m_state);
}

void RecordingCanvas::restore() {
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

TextMetrics RecordingCanvas::textMetrics() const {
    TextMetrics m;
    m.tmHeight = m_state.font.lfHeight ? std::abs(m_state.font.lfHeight) : 16;
    m.tmAveCharWidth = m.tmHeight / 2;
    m.tmMaxCharWidth = m.tmAveCharWidth;
    m.tmAscent = m.tmHeight * 3 / 4;
    m.tmDescent = m.tmHeight - m.tmAscent;
    return m;
}

int RecordingCanvas::textWidth(std::string_view text) const {
    return static_cast<int>(text.size()) * textMetrics().tmAveCharWidth;
}

void RecordingCanvas::setClipRect(const Rect& r) {
    m_state.clip = r;
    m_state.clipped = true;
    auto c = make("clip");
    c.args = {r.left, r.top, r.right, r.bottom};
    calls.push_back(c);
}

void RecordingCanvas::clearClip() {
    m_state.clipped = false;
    calls.push_back(make("noclip"));
}

CanvasCall RecordingCanvas::make(const std::string& op) const {
    CanvasCall c;
    c.op = op;
    c.colour = m_state.pen;
    c.rasterOp = m_state.rop;
    c.align = m_state.align;
    c.font = m_state.font;
    c.clipped = m_state.clipped;
    c.clip = m_state.clipped ? m_state.clip : Rect{0, 0, m_device.horzRes, m_device.vertRes};
    return c;
}

void RecordingCanvas::lineTo(int x, int y) {
    auto c = make("line");
    c.args = {m_state.pos.x, m_state.pos.y, x, y};
    calls.push_back(c);
    m_state.pos = {x, y};
}

void RecordingCanvas::polyline(std::span<const Point> points) {
    auto c = make("polyline");
    for (const Point& p : points) {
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

void RecordingCanvas::textOut(int x, int y, std::string_view text) {
    auto c = make("text");
    c.args = {x, y};
    c.text = std::string(text);
    c.colour = m_state.textColour;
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
