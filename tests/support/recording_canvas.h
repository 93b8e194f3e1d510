#pragma once

// A canvas that records every call, for drawing tests without pixels. Fonts have simple fixed
// metrics: height |lfHeight| (16 when 0) in device pixels, average width height / 2, every
// character that wide.

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/stateful_canvas.h"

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

class RecordingCanvas : public StatefulCanvas {
public:
    RecordingCanvas(int widthPx = 640, int heightPx = 480, int widthMm = 208, int heightMm = 156)
        : StatefulCanvas(DeviceSize{widthPx, heightPx, widthMm, heightMm}) {}
    /// A device of physical pixels at its pixel ratio, whose fonts count units.
    explicit RecordingCanvas(const DeviceSize& device, FontUnits units = FontUnits::DevicePixels)
        : StatefulCanvas(device, units) {}

    std::vector<CanvasCall> calls;
    void clearCalls() { calls.clear(); }
    /// The calls with op.
    std::vector<CanvasCall> callsOf(const std::string& op) const;

    TextMetrics textMetrics() const override;
    int textWidth(Cp1252View text) const override;
    void setClipRect(const Rect& r) override;
    void clearClip() override;
    void lineTo(int x, int y) override;
    void polyline(std::span<const Point> points) override;
    void arc(const Rect& box, Point start, Point end) override;
    void textOut(int x, int y, Cp1252View text) override;
    void fillRect(const Rect& r, Colour colour) override;
    void invertRect(const Rect& r) override;
    void drawFocusRect(const Rect& r) override;
    void copyBlock(int dx, int dy, int w, int h, int sx, int sy) override;
    void copyFrom(const Canvas& source, int dx, int dy, int w, int h, int sx, int sy) override;
    void stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) override;

private:
    CanvasCall make(const std::string& op) const;
};

}  // namespace zepo::test
