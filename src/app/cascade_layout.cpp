/*
 * Computes overlapping window rectangles from plain numbers, without touching a window.
 */
#include "app/cascade_layout.h"

#include <algorithm>
#include <cstdint>

namespace zepo {

std::vector<Rect> cascadeLayout(int width, int height, int count, int step) {
    std::vector<Rect> rects;
    if (count <= 0) return rects;
    width = std::max(1, width);
    height = std::max(1, height);
    step = std::max(0, step);
    // In 64 bits, because count times step can exceed an int.
    const int64_t span = int64_t(count - 1) * step;
    const int w = int(std::max<int64_t>((width + 1) / 2, width - span));
    const int h = int(std::max<int64_t>((height + 1) / 2, height - span));
    // Steps that would push a window past the client begin again at the corner.
    const int room = std::min(width - w, height - h);
    // Client 100 x 100, 5 windows, step 20: size 50, room 50, 50 / 20 + 1 = 3 per round, so
    // offsets 0, 20, 40, 0, 20.
    const int perRound = step > 0 ? room / step + 1 : count;
    rects.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const int at = (i % perRound) * step;
        rects.push_back(Rect{at, at, at + w, at + h});
    }
    return rects;
}

}  // namespace zepo
