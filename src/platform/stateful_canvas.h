#pragma once

// The drawing state every canvas keeps in the same way (pen, raster op, colours, background
// mode, alignment, font, clip, current position, with save and restore) and the device it
// stands for, with its pixel ratio. Backends draw; this only remembers.

#include <vector>

#include "platform/canvas.h"

namespace zepo {

/// What a surface's font heights count: the device's own pixels (the diagram derives its fonts
/// from the device caps), or the screen's logical pixels (fixed sizes such as the editor font
/// and the default font), which the canvas scales by the pixel ratio.
enum class FontUnits { DevicePixels, LogicalPixels };

struct CanvasState {
    Colour pen = 0;
    RasterOp rop = RasterOp::CopyPen;
    Colour textColour = 0;
    Colour bkColour = 0xFFFFFF;
    BkMode bkMode = BkMode::Opaque;
    unsigned align = 0;
    LogFont font;
    bool clipped = false;
    Rect clip;  ///< as given to setClipRect; each backend bounds it to its surface
    Point pos;
};

class StatefulCanvas : public Canvas {
public:
    explicit StatefulCanvas(const DeviceSize& device, FontUnits units = FontUnits::DevicePixels);

    int deviceCaps(DeviceCap cap) const final { return m_device.cap(cap); }
    double devicePixelRatio() const final { return m_device.devicePixelRatio; }
    const DeviceSize& device() const { return m_device; }
    FontUnits fontUnits() const { return m_units; }
    void setFontUnits(FontUnits units);

    void save() override;
    void restore() override;
    void setPen(Colour colour) override { m_state.pen = colour; }
    Colour pen() const final { return m_state.pen; }
    void setRasterOp(RasterOp op) final { m_state.rop = op; }
    RasterOp rasterOp() const final { return m_state.rop; }
    void setTextColour(Colour colour) final { m_state.textColour = colour; }
    void setBkColour(Colour colour) final { m_state.bkColour = colour; }
    void setBkMode(BkMode mode) final { m_state.bkMode = mode; }
    void setTextAlign(unsigned flags) final { m_state.align = flags; }
    void setFont(const LogFont& font) override;
    LogFont font() const final { return m_state.font; }
    void setClipRect(const Rect& r) override;
    void clearClip() override;
    void moveTo(int x, int y) final { m_state.pos = {x, y}; }

    BkMode bkMode() const { return m_state.bkMode; }
    unsigned textAlign() const { return m_state.align; }
    Colour textColour() const { return m_state.textColour; }
    Colour bkColour() const { return m_state.bkColour; }
    bool hasClip() const { return m_state.clipped; }
    Rect clipRect() const { return m_state.clip; }

protected:
    const CanvasState& state() const { return m_state; }
    void setPosition(Point p) { m_state.pos = p; }
    /// How many saves restore has still to undo.
    std::size_t saveDepth() const { return m_saved.size(); }
    /// The current font in device pixels: heights and widths in logical pixels scaled by the
    /// ratio, the default cell (lfHeight 0, 16 pixels) too.
    LogFont deviceFont() const { return m_deviceFont; }
    /// Called after the font or the clip may have changed (setFont, clip calls, restore).
    virtual void fontChanged() {}
    virtual void clipChanged() {}

private:
    void updateDeviceFont();

    DeviceSize m_device;
    FontUnits m_units;
    CanvasState m_state;
    LogFont m_deviceFont;
    std::vector<CanvasState> m_saved;
};

/// font with its heights in device pixels for a surface whose fonts count units at ratio.
LogFont deviceFontOf(const LogFont& font, FontUnits units, double ratio);

}  // namespace zepo
