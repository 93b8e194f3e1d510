#pragma once

// The session of one drawing: the surface every primitive of it goes to, the pen and font it
// replaced, and the metrics of the font it made last. It lives on the stack of the drawing, so
// nothing of it outlasts the drawing. A font takes the same share of the output's height as its
// nominal size takes of the device's physical height, so screen and paper agree.

#include <cstdint>

#include "platform/canvas.h"
#include "platform/fixed_text.h"

namespace zepo {

class MathErrorHandler;
struct FontChoice;

struct DiagramPainter {
    DiagramPainter(Canvas& canvas, MathErrorHandler* mathErrors) : dc(canvas), errors(mathErrors) {}
    DiagramPainter(const DiagramPainter&) = delete;
    DiagramPainter& operator=(const DiagramPainter&) = delete;

    Canvas& dc;
    /// Where the drawing's failed logarithms go (null: their replacement is silent).
    MathErrorHandler* errors;
    /// Metrics of the font createOutputFont made last: tmHeight and tmAveCharWidth.
    int16_t charHeight = 0, charWidth = 0;
    /// What selectPen and createOutputFont replaced, for releasePen and releaseOutputFont.
    Colour previousPen = 0;
    LogFont previousFont{};
    /// The caption of the last curve drawn (cp1252).
    FixedText<256> curveCaption;
};

/// lfHeight for a font of iPointSize tenths (whole points count) on an output height pixels
/// high, on a device of vertRes pixels and vertSizeMm millimetres.
int16_t outputFontHeight(int iPointSize, int height, int vertRes, int vertSizeMm);

/// Selects the font scaled to an output rectangle height pixels high and records charHeight
/// and charWidth. width is not used. Pair with releaseOutputFont.
void createOutputFont(DiagramPainter& p, const FontChoice& font, int width, int height);
void releaseOutputFont(DiagramPainter& p);
/// A solid pen 1 unit wide; pair with releasePen.
void selectPen(DiagramPainter& p, Colour colour);
void releasePen(DiagramPainter& p);

/// A two-point polyline: every pixel from (x0, y0) up to, not including, (x1, y1).
void drawLine(Canvas& dc, int x0, int y0, int x1, int y1);

}  // namespace zepo
