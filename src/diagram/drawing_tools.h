#pragma once

// The fonts and pens of one drawing. A font takes the same share of the output's height as
// its nominal size takes of the device's physical height, so screen and paper agree.

#include <cstdint>

#include "platform/canvas.h"

namespace zepo {

struct DiagramState;
struct FontChoice;

/// lfHeight for a font of iPointSize tenths (whole points count) on an output height pixels
/// high, on a device of vertRes pixels and vertSizeMm millimetres.
int16_t outputFontHeight(int iPointSize, int height, int vertRes, int vertSizeMm);

/// Selects the font scaled to an output rectangle height pixels high and records charHeight
/// and charWidth. width is not used. Pair with releaseOutputFont.
void createOutputFont(DiagramState& state, Canvas& dc, const FontChoice& font, int width,
                      int height);
void releaseOutputFont(DiagramState& state, Canvas& dc);
/// A solid pen 1 unit wide; pair with releasePen.
void selectPen(DiagramState& state, Canvas& dc, Colour colour);
void releasePen(DiagramState& state, Canvas& dc);

/// A two-point polyline: every pixel from (x0, y0) up to, not including, (x1, y1).
void drawLine(Canvas& dc, int x0, int y0, int x1, int y1);

}  // namespace zepo
