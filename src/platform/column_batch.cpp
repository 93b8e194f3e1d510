/*
 * Collects vertical lines together with one box around them all, then paints them in a single
 * downward sweep. The box gives touches a quick answer and drawInto its last row. Drawing empties
 * the batch for reuse.
 */
#include "platform/column_batch.h"

#include <algorithm>

namespace zepo {

void ColumnBatch::add(int x, int top, int bottom, uint32_t pixel, bool invert) {
    if (top >= bottom) return;
    // The box still holds the previous batch's limits after drawInto, so the first line replaces
    // it.
    if (m_columns.empty()) {
        m_box = Rect{x, top, x + 1, bottom};
    } else {
        m_box.left = std::min(m_box.left, x);
        m_box.right = std::max(m_box.right, x + 1);
        m_box.top = std::min(m_box.top, top);
        m_box.bottom = std::max(m_box.bottom, bottom);
    }
    m_columns.push_back(Column{x, top, bottom, pixel, invert});
}

bool ColumnBatch::touches(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
    // Tests the common box, so it may say yes for a gap: lines at x 10 and 90 also claim 40 to 50.
    return !m_columns.empty() && left < m_box.right && m_box.left < right && top < m_box.bottom &&
           m_box.top < bottom;
}

void ColumnBatch::drawInto(uint8_t* bits, std::ptrdiff_t stride) {
    if (m_columns.empty()) return;
    m_byTop.resize(m_columns.size());
    for (std::size_t i = 0; i < m_byTop.size(); ++i)
        m_byTop[i] = i;
    std::stable_sort(m_byTop.begin(), m_byTop.end(), [this](std::size_t a, std::size_t b) {
        return m_columns[a].top < m_columns[b].top;
    });
    // Sweep down the rows with the lines that cover each, kept in the order they came.
    m_active.clear();
    std::size_t next = 0;
    for (int y = m_columns[m_byTop[0]].top; y < m_box.bottom; ++y) {
        std::erase_if(m_active, [&](std::size_t i) { return m_columns[i].bottom <= y; });
        // Kept sorted by index, the order of arrival, so later lines overwrite or invert the
        // result of earlier ones.
        for (; next < m_byTop.size() && m_columns[m_byTop[next]].top <= y; ++next)
            m_active.insert(std::lower_bound(m_active.begin(), m_active.end(), m_byTop[next]),
                            m_byTop[next]);
        if (m_active.empty()) {
            if (next == m_byTop.size()) break;
            y = m_columns[m_byTop[next]].top - 1;  // on to the next line's first row
            continue;
        }
        auto* row = reinterpret_cast<uint32_t*>(bits + std::ptrdiff_t(y) * stride);
        for (const std::size_t i : m_active) {
            const Column& c = m_columns[i];
            // Flips the three colour bytes and leaves the top byte alone.
            row[c.x] = c.invert ? row[c.x] ^ 0x00FFFFFFu : c.pixel;
        }
    }
    m_columns.clear();
}

}  // namespace zepo
