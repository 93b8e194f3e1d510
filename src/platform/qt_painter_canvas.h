#pragma once

// Canvas on an active QPainter, for devices whose pixels cannot be read back, such as a printer
// page: everything is drawn as vector paths and text, at the device's own resolution. Lines
// cover the same device pixels as on the image canvas (1 unit wide, the end point left out).
// Inverting needs the page's pixels, so it draws only where the device can combine raster ops;
// block copies within the page are not possible and do nothing.

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt_canvas.h"

namespace zepo {

class QtPainterCanvas : public Canvas {
public:
    /// painter must be active on its device and outlive the canvas; device gives the caps.
    QtPainterCanvas(QPainter& painter, const DeviceSize& device);
    ~QtPainterCanvas() override;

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
    void setFont(const LogFont& font) override;
    LogFont font() const override { return m_state.font; }
    TextMetrics textMetrics() const override;
    int textWidth(std::string_view text) const override;
    void setClipRect(const Rect& r) override;
    void clearClip() override;
    void moveTo(int x, int y) override { m_state.pos = {x, y}; }
    void lineTo(int x, int y) override;
    void polyline(std::span<const Point> points) override;
    void arc(const Rect& box, Point start, Point end) override;
    void textOut(int x, int y, std::string_view cp1252Text) override;
    void fillRect(const Rect& r, Colour colour) override;
    void invertRect(const Rect& r) override;
    void drawFocusRect(const Rect& r) override;
    void copyBlock(int dx, int dy, int w, int h, int sx, int sy) override;
    void copyFrom(const Canvas& source, int dx, int dy, int w, int h, int sx, int sy) override;
    void stretchBitmap(const Rect& dst, const MonoBitmap& bitmap) override;

private:
    struct Face;
    struct State {
        Colour pen = 0;
        RasterOp rop = RasterOp::CopyPen;
        Colour textColour = 0;
        Colour bkColour = 0xFFFFFF;
        BkMode bkMode = BkMode::Opaque;
        unsigned align = 0;
        LogFont font;
        const Face* face = nullptr;
        bool clipped = false;
        Rect clip;
        Point pos;
    };

    const Face& face(const LogFont& font) const;
    void applyClip();
    /// The painter ready for lines in the current pen; false when nothing is to be drawn
    /// (inversion on a device without raster ops).
    bool beginStroke();

    QPainter& m_painter;
    DeviceSize m_device;
    State m_state;
    std::vector<State> m_saved;
    mutable std::vector<std::unique_ptr<Face>> m_faces;
};

}  // namespace zepo
