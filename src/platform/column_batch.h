#pragma once

// Vertical one-pixel lines kept back and drawn row by row. Down a column every pixel lies in
// another row, often another memory page; a diagram's grid draws dozens of such columns over the
// same rows, which row by row costs a fraction. Within each row the lines are drawn in the
// order they came, so the pixels are exactly those of drawing each line at once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace zepo {

class ColumnBatch {
public:
    /// Pixels (x, top) to (x, bottom - 1), already clipped, set to pixel or inverted.
    void add(int x, int top, int bottom, uint32_t pixel, bool invert);
    bool empty() const { return m_columns.empty(); }
    std::size_t size() const { return m_columns.size(); }
    /// Whether [left, right) x [top, bottom) may share a pixel with a kept line.
    bool touches(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
    /// Draws the kept lines onto 32-bit pixels, stride bytes a row, and forgets them.
    void drawInto(uint8_t* bits, std::ptrdiff_t stride);

private:
    struct Column {
        int x, top, bottom;
        uint32_t pixel;
        bool invert;
    };
    std::vector<Column> m_columns;
    std::vector<std::size_t> m_byTop, m_active;
    Rect m_box;
};

}  // namespace zepo
