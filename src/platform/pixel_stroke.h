#pragma once

// The pixels of a canvas line drawn as a vector stroke one unit wide with square caps, so that
// vector pictures cover the pixels the image canvas sets: from pixel centre to pixel centre.

#include <algorithm>
#include <cstdlib>

#include "platform/canvas.h"

namespace zepo {

struct PixelStroke {
    enum class Kind { Nothing, Dot, Line };
    Kind kind = Kind::Nothing;
    /// Dot: the pixel's corner in x0, y0. Line: the centres of the first and the last pixel.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// The stroke of the segment from a up to, but not including, b. A step half way between two
/// pixels falls on the farther one, as on the image canvas: the centres are nudged along the
/// way by a 1024th. A segment of one step is its first pixel, such as the dot marker.
inline PixelStroke pixelStroke(Point a, Point b) {
    if (a == b) return {};
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double major = std::max(std::abs(dx), std::abs(dy));
    if (major == 1) return {PixelStroke::Kind::Dot, double(a.x), double(a.y), 0, 0};
    const double nx = 0.5 + ((dx > 0) - (dx < 0)) / 1024.0;
    const double ny = 0.5 + ((dy > 0) - (dy < 0)) / 1024.0;
    const double last = (major - 1) / major;
    return {PixelStroke::Kind::Line, a.x + nx, a.y + ny, a.x + dx * last + nx,
            a.y + dy * last + ny};
}

}  // namespace zepo
