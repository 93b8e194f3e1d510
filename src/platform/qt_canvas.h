#pragma once

// Canvas on a QImage. Lines, fills, inversions and block copies write the pixels directly
// (1-unit pens, no antialiasing, the end point left out as GDI does); text, arcs and bitmaps go
// through a short-lived QPainter on the same image.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <memory>
#include <vector>

#include "platform/canvas.h"

namespace zepo {

/// The primary screen's size in pixels and millimetres.
DeviceSize screenDeviceSize();

/// A QFont for a LOGFONT: positive lfHeight asks for the cell height, negative for the
/// character height, 0 for a 16-pixel cell; escapement is applied when drawing.
QFont fontFromLogFont(const LogFont& font);

class QtCanvas : public Canvas {
public:
    /// Draws on image, which must be Format_RGB32 or Format_ARGB32 and outlive the canvas.
    QtCanvas(QImage& image, const DeviceSize& device);
    ~QtCanvas() override;

    QImage& image() { return m_image; }

    int deviceCaps(DeviceCap cap) const override;
    void save() override;
    void restore() override;
    void setPen(Colour colour) override;
    Colour pen() const override { return m_state.pen; }
    void setRasterOp(RasterOp op) override { m_state.rop = op; }
    RasterOp rasterOp() const override { return m_state.rop; }
    void setTextColour(Colour colour) override { m_state.textColour = colour; }
    void setBkColour(Colour colour) override { m_state.bkColour = colour; }
    void setBkMode(BkMode mode) override { m_state.bkMode = mode; }
    void setTextAlign(unsigned flags) override { m_state.align = flags; }
    void setFont(const LogFont& font) override;
    LogFont font() const override { return m_state.font; }
    TextMetrics textMetrics() const override;
    int textWidth(std::string_view text) const override;
    void setClipRect(const Rect& r) override;
    void clearClip() override;
    void moveTo(int x, int y) override;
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

private:
    struct FontEntry;
    struct State {
        Colour pen = 0;
        uint32_t penPixel = 0xFF000000;
        RasterOp rop = RasterOp::CopyPen;
        Colour textColour = 0;
        Colour bkColour = 0xFFFFFF;
        BkMode bkMode = BkMode::Opaque;
        unsigned align = 0;
        LogFont font;
        const FontEntry* fontEntry = nullptr;
        Rect clip;  ///< always set: the image bounds when nothing else
        Point pos;
    };

    /// The pixels the segment from (x0, y0) towards (x1, y1) covers, without (x1, y1).
    void drawSegment(int x0, int y0, int x1, int y1);
    void plot(int x, int y);
    Rect clipped(const Rect& r) const;
    const FontEntry& fontEntry(const LogFont& font) const;
    void beginPainter(class QPainter& painter) const;

    QImage& m_image;
    DeviceSize m_device;
    State m_state;
    std::vector<State> m_saved;
    mutable std::vector<std::unique_ptr<FontEntry>> m_fonts;
};

}  // namespace zepo
