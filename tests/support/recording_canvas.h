#pragma once

// A canvas that records every call, for drawing tests without pixels. Fonts have simple fixed
// metrics: height |lfHeight| (16 when 0), average width height / 2, every character that wide.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zepo::test {

struct CanvasCall {
    std::string op;         ///< "line", "polyline", "arc", "text", "fill", "invert", "focus",
                            ///< "copyBlock", "copyFrom", "bitmap", "clip", "noclip"
    std::vector<int> args;  ///< coordinates in call order (line: x0 y0 x1 y1)
    std::string text;       ///< textOut's text
    Colour colour = 0;      ///< pen for lines, text colour for text, fill colour
    RasterOp rasterOp = RasterOp::CopyPen;
    unsigned align = 0;
    LogFont font;
    Rect clip;  ///< the clip in force (or the device bounds)
    bool clipped = false;
};

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(int widthPx = 640, int heightPx = 480, int widthMm = 208, int heightMm = 156)
        : m_device{widthPx, heightPx, widthMm, heightMm} {}

    std::vector<CanvasCall> calls;
    void clearCalls() { calls.clear(); }
    /// The calls with op.
    std::vector<CanvasCall> callsOf(const std::string& op) const;

    int deviceCaps(DeviceCap cap) const override;
    void save() override;
    void restore() override;
    void setPen(Colour colour) override { m_state.pen = colour; }
    Colour pen() const override { return m_state.pen; }
    void setRasterOp(RasterOp op) override { m_state.rop = op; }
    RasterOp rasterOp() const override { return m_state.rop; }
    void setTextColour(Colour colour) override { m_state.textColour = colour; }
    void setBkColour(Colour colour) override { m_state.bkColour = colour; }
    void setBkMode(BkMode mode) override { m_state.bkMode = mode; }
    void setTextAlign(unsigned flags) override { m_state.align = flags; }
    void setFont(const LogFont& font) override { m_state.font = font; }
    LogFont font() const override { return m_state.font; }
    TextMetrics textMetrics() const override;
    int textWidth(std::string_view text) const override;
    void setClipRect(const Rect& r) override;
    void clearClip() override;
    void moveTo(int x, int y) override { m_state.pos = {x, y}; }
    void lineTo(int x, int y) override;
    void polyline(std::span<const Point> points) override;
    void arc(const Rect& box, Point start, Point end) override;
    void textOut(int x, int y, std::string_view text) override;
    void fillRect(const Rect& r, Colour colour) override;
    void invertRect(const Rect& r) override;
    void drawFocusRect(const Rect& r) override;
    void copyBlock(int dx, int dy, int w, int h, int sx, int sy) override;
    void copyFrom(const Canvas& source, int dx, int dy, int w, int h, int sx, int sy) override;
    void stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) override;

    BkMode bkMode() const { return m_state.bkMode; }
    unsigned textAlign() const { return m_state.align; }
    Colour textColour() const { return m_state.textColour; }
    bool hasClip() const { return m_state.clipped; }
    Rect clipRect() const { return m_state.clip; }

private:
    struct State {
        Colour pen = 0;
        RasterOp rop = RasterOp::CopyPen;
        Colour textColour = 0;
        Colour bkColour = 0xFFFFFF;
        BkMode bkMode = BkMode::Opaque;
        unsigned align = 0;
        LogFont font;
        Rect clip;
        bool clipped = false;
        Point pos;
    };
    CanvasCall make(const std::string& op) const;

    DeviceSize m_device;
    State m_state;
    std::vector<State> m_saved;
};

}  // namespace zepo::test
