#pragma once

// A text rendered once by QPainter into a scratch image and kept as the runs of pixels it
// covered, so that drawing it again is filling those runs: a diagram repeats its titles and
// axis values on every paint, and shaping and rasterising them again costs more than the rest
// of the frame. Only texts drawn without smoothing are stamped (their pixels are either set or
// not, wherever the text lands); smoothed ones report themselves unusable.

#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace zepo {

class TextStamp {
public:
    /// text in font as QPainter draws it with its box's top-left corner at boxOrigin (relative to
    /// the reference point), baseline ascent below, rotated by escapement tenths of a degree
    /// about the reference point.
    TextStamp(const QFont& font, const QString& text, Point boxOrigin, int width,
              const TextMetrics& tm, int escapement);

    /// False when the text came out smoothed, or reached the edge of the scratch image.
    bool usable() const { return m_usable; }
    /// The stamped pixels' box relative to the reference point (empty when none).
    Rect bounds() const { return m_bounds; }
    /// Sets the stamped pixels around reference point (x, y) to pixel, inside clip; the image is
    /// 32 bits a pixel, stride bytes a row.
    void draw(uchar* bits, qsizetype stride, const Rect& clip, int x, int y, uint32_t pixel) const;

private:
    struct Run {
        int y, left, right;  ///< relative to the reference point, right exclusive
    };
    std::vector<Run> m_runs;
    Rect m_bounds;
    bool m_usable = false;
};

}  // namespace zepo
