/*
 * Scales fonts to an output and swaps fonts and pens on a canvas. createOutputFont and selectPen
 * keep the replaced font or pen in DiagramState, and the matching release call puts it back. There
 * is one slot for each, so two font pairs or two pen pairs must not be nested.
 */
#include "diagram/drawing_tools.h"

#include "diagram/diagram_settings.h"
#include "diagram/diagram_state.h"
#include "platform/device_coordinate.h"

namespace zepo {

int16_t outputFontHeight(int iPointSize, int height, int vertRes, int vertSizeMm) {
    const int points = iPointSize / 10;
    const double mm = points * 0.35277;
    // For iPointSize 120, 200 mm and 1000 pixels, 12 points are 4.23 mm or 21.2 pixels; an output
    // 500 pixels high halves that to about 10.6.
    const double full = mm / vertSizeMm * vertRes;
    return toDevice(static_cast<double>(height) / vertRes * full);
}

void createOutputFont(DiagramState& state, Canvas& dc, const FontChoice& font, int /*width*/,
                      int height) {
    LogFont lf = font.logFont;
    lf.lfHeight = outputFontHeight(font.iPointSize, height, dc.deviceCaps(DeviceCap::VertRes),
                                   dc.deviceCaps(DeviceCap::VertSize));
    lf.lfWidth = 0;
    state.previousFont = dc.font();
    dc.setFont(lf);
    // Measured after setFont, so that the sizes are those of the new font.
    const TextMetrics tm = dc.textMetrics();
    state.charHeight = toDevice(tm.tmHeight);
    state.charWidth = toDevice(tm.tmAveCharWidth);
}

void releaseOutputFont(DiagramState& state, Canvas& dc) {
    dc.setFont(state.previousFont);
}

void selectPen(DiagramState& state, Canvas& dc, Colour colour) {
    state.previousPen = dc.pen();
    dc.setPen(colour);
}

void releasePen(DiagramState& state, Canvas& dc) {
    dc.setPen(state.previousPen);
}

void drawLine(Canvas& dc, int x0, int y0, int x1, int y1) {
    const Point p[2] = {{x0, y0}, {x1, y1}};
    dc.polyline(p);
}

}  // namespace zepo
