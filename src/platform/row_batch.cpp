#include "platform/row_batch.h"

#include <algorithm>
#include <climits>

namespace zepo {

void RowBatch::add(const Rect& r, uint32_t pixel, PixelOp op) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (m_pieces.empty()) {
        m_box = r;
    } else {
        m_box.left = std::min(m_box.left, r.left);
        m_box.right = std::max(m_box.right, r.right);
        m_box.top = std::min(m_box.top, r.top);
        m_box.bottom = std::max(m_box.bottom, r.bottom);
    }
    m_pieces.push_back(Piece{r, pixel, op == PixelOp::Invert});
}

bool RowBatch::touches(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
    return !m_pieces.empty() && left < m_box.right && m_box.left < right && top < m_box.bottom &&
           m_box.top < bottom;
}

inline void RowBatch::drawPiece(const Piece& p, uint32_t* row) const {
    if (p.r.right - p.r.left == 1) {  // a pixel of a line down
        uint32_t& px = row[p.r.left];
        px = p.invert ? px ^ 0x00FFFFFFu : p.pixel;
        return;
    }
    if (p.invert) {
        for (int x = p.r.left; x < p.r.right; ++x)
            row[x] ^= 0x00FFFFFFu;
        return;
    }
    // Eight at a time: a loop of a fixed eight becomes vector stores (with the pixel in a
    // local, which the stores cannot change).
    const uint32_t pixel = p.pixel;
    uint32_t* to = row + p.r.left;
    int64_t count = int64_t(p.r.right) - p.r.left;
    for (; count >= 8; count -= 8, to += 8)
        for (int k = 0; k < 8; ++k)
            to[k] = pixel;
    for (; count > 0; --count)
        *to++ = pixel;
}

std::size_t RowBatch::doneIn(int y) const {
    const int64_t i = int64_t(y) - m_doneTop;
    return i >= 0 && i < int64_t(m_done.size()) ? m_done[std::size_t(i)] : 0;
}

void RowBatch::drawRows(uint8_t* bits, std::ptrdiff_t stride, int64_t top, int64_t bottom) {
    const int from = int(std::max<int64_t>(top, m_box.top));
    const int to = int(std::min<int64_t>(bottom, m_box.bottom));
    if (m_pieces.empty() || from >= to) return;
    // The counts cover the rows drawn ahead so far; pieces added since may reach further.
    if (m_done.empty()) {
        m_doneTop = from;
        m_done.assign(std::size_t(to - from), 0);
    }
    if (from < m_doneTop) {
        m_done.insert(m_done.begin(), std::size_t(m_doneTop - from), 0);
        m_doneTop = from;
    }
    if (int64_t(to) - m_doneTop > int64_t(m_done.size()))
        m_done.resize(std::size_t(int64_t(to) - m_doneTop), 0);
    // The pieces on these rows, once; then each row takes those it has not had.
    m_active.clear();
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        if (m_pieces[i].r.top < to && from < m_pieces[i].r.bottom) m_active.push_back(i);
    for (int y = from; y < to; ++y) {
        std::size_t& done = m_done[std::size_t(y - m_doneTop)];
        auto* row = reinterpret_cast<uint32_t*>(bits + std::ptrdiff_t(y) * stride);
        for (auto it = std::lower_bound(m_active.begin(), m_active.end(), done);
             it != m_active.end(); ++it)
            if (m_pieces[*it].r.top <= y && y < m_pieces[*it].r.bottom)
                drawPiece(m_pieces[*it], row);
        done = m_pieces.size();
    }
}

void RowBatch::drawAll(uint8_t* bits, std::ptrdiff_t stride) {
    if (m_pieces.empty()) return;
    m_byTop.resize(m_pieces.size());
    for (std::size_t i = 0; i < m_byTop.size(); ++i)
        m_byTop[i] = i;
    std::stable_sort(m_byTop.begin(), m_byTop.end(), [this](std::size_t a, std::size_t b) {
        return m_pieces[a].r.top < m_pieces[b].r.top;
    });
    // Sweep down the rows with the pieces that cover each, kept in the order they came; rows
    // drawn ahead skip the pieces they have had.
    m_active.clear();
    std::size_t next = 0;
    int firstEnd = INT_MAX;  // the first row past an active piece: only then is one dropped
    for (int y = m_pieces[m_byTop[0]].r.top; y < m_box.bottom; ++y) {
        if (y >= firstEnd) {
            std::erase_if(m_active, [&](std::size_t i) { return m_pieces[i].r.bottom <= y; });
            firstEnd = INT_MAX;
            for (const std::size_t i : m_active)
                firstEnd = std::min(firstEnd, m_pieces[i].r.bottom);
        }
        for (; next < m_byTop.size() && m_pieces[m_byTop[next]].r.top <= y; ++next) {
            m_active.insert(std::lower_bound(m_active.begin(), m_active.end(), m_byTop[next]),
                            m_byTop[next]);
            firstEnd = std::min(firstEnd, m_pieces[m_byTop[next]].r.bottom);
        }
        if (m_active.empty()) {
            if (next == m_byTop.size()) break;
            y = m_pieces[m_byTop[next]].r.top - 1;  // on to the next piece's first row
            continue;
        }
        auto* row = reinterpret_cast<uint32_t*>(bits + std::ptrdiff_t(y) * stride);
        const std::size_t done = doneIn(y);
        for (auto it = std::lower_bound(m_active.begin(), m_active.end(), done);
             it != m_active.end(); ++it)
            drawPiece(m_pieces[*it], row);
    }
    m_pieces.clear();
    m_done.clear();
}

}  // namespace zepo
