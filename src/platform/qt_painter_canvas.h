#pragma once

// Canvas on an active QPainter, for devices whose pixels cannot be read back, such as a printer
// page: everything is drawn as vector paths and text, at the device's own resolution. Lines
// cover the same device pixels as on the image canvas (1 unit wide, the end point left out).
// Inverting needs the page's pixels, so it draws only where the device can combine raster ops;
// block copies within the page are not possible and do nothing.

#include <QPainter>

#include "platform/canvas.h"
#include "platform/qt_canvas.h"
#include "platform/qt_font_faces.h"
#include "platform/stateful_canvas.h"

namespace zepo {

class QtPainterCanvas : public StatefulCanvas {
public:
    /// painter must be active on its device and outlive the canvas; device gives the caps.
    QtPainterCanvas(QPainter& painter, const DeviceSize& device);
    ~QtPainterCanvas() override;

    TextMetrics textMetrics() const override;
    int textWidth(Cp1252View text) const override;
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

protected:
    void fontChanged() override;
    void clipChanged() override;

private:
    /// The painter ready for lines in the current pen; false when nothing is to be drawn
    /// (inversion on a device without raster ops).
    bool beginStroke();

    QPainter& m_painter;
    QtFontFaces m_faces;
    const QtFontFace* m_face = nullptr;
};

}  // namespace zepo
