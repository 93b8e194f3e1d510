/*
 * Keeps the font and pen handling of one drawing. Each select call stores what it replaces in a
 * single slot of the painter, so a second select before the matching release would lose the
 * original.
 */
#include "diagram/diagram_painter.h"

#include "model/diagram_settings.h"
#include "platform/device_coordinate.h"

namespace zepo {

int16_t outputFontHeight(int iPointSize, int height, int vertRes, int vertSizeMm) {
    // Integer division drops tenths: 125 gives 12 points, or about 4.23 mm. With 1080 pixels on
    // 300 mm that is 15.24 pixels at full height, and 7.62 on an output 540 high.
    const int points = iPointSize / 10;
    const double mm = points * 0.35277;
    const double full = mm / vertSizeMm * vertRes;
    return toDevice(static_cast<double>(height) / vertRes * full);
}

void createOutputFont(DiagramPainter& p, const FontChoice& font, int /*width*/, int height) {
    Canvas& dc = p.dc;
    LogFont lf = font.logFont;
    lf.lfHeight = outputFontHeight(font.iPointSize, height, dc.deviceCaps(DeviceCap::VertRes),
                                   dc.deviceCaps(DeviceCap::VertSize));
    lf.lfWidth = 0;
    p.previousFont = dc.font();
    dc.setFont(lf);
    const TextMetrics tm = dc.textMetrics();
    p.charHeight = toDevice(tm.tmHeight);
    p.charWidth = toDevice(tm.tmAveCharWidth);
}

void releaseOutputFont(DiagramPainter& p) {
    p.dc.setFont(p.previousFont);
}

void selectPen(DiagramPainter& p, Colour colour) {
    p.previousPen = p.dc.pen();
    p.dc.setPen(colour);
}

void releasePen(DiagramPainter& p) {
    p.dc.setPen(p.previousPen);
}

void drawLine(Canvas& dc, int x0, int y0, int x1, int y1) {
    const Point p[2] = {{x0, y0}, {x1, y1}};
    dc.polyline(p);
}

}  // namespace zepo
