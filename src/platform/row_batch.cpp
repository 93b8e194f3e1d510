#include "platform/row_batch.h"

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zepo {

namespace {

/// A row composed aside onto the surface with stores that bypass the cache.
void streamRow(uint32_t* to, const uint32_t* from, int64_t n) {
#if defined(__SSE2__)
    int64_t i = 0;
    for (; i < n && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i)
        to[i] = from[i];
    // A cache line a step: a quarter of the loop's instructions, and whole lines for the
    // write-combining buffers.
    // Written out: at -O2 an inner loop of four is not unrolled and costs more than the stores.
    auto four = [](uint32_t* t, const uint32_t* f) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(t),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(f)));
    };
    for (; i + 16 <= n; i += 16) {
        four(to + i, from + i);
        four(to + i + 4, from + i + 4);
        four(to + i + 8, from + i + 8);
        four(to + i + 12, from + i + 12);
    }
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    for (; i < n; ++i)
        to[i] = from[i];
#else
    std::memcpy(to, from, std::size_t(n) * sizeof *to);
#endif
}

/// The streamed rows are in memory before anyone else may read the surface.
void endStreaming(bool& streamed) {
#if defined(__SSE2__)
    if (streamed) _mm_sfence();
#endif
    streamed = false;
}

}  // namespace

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

void RowBatch::drawRow(const RowSurface& surface, int y, const std::size_t* from,
                       const std::size_t* to, bool sameAsLast) {
    auto* row = reinterpret_cast<uint32_t*>(surface.bits + std::ptrdiff_t(y) * surface.stride);
    if (sameAsLast && m_lastComposed) {  // most rows of a frame: no piece starts or ends here
        streamRow(row, m_row.data(), surface.width);
        m_streamed = true;
        return;
    }
    m_lastComposed = false;
    auto on = [y](const Piece& p) { return p.r.top <= y && y < p.r.bottom; };
    while (from != to && !on(m_pieces[*from]))
        ++from;
    if (from == to) return;
    const Piece& first = m_pieces[*from];
    const bool whole = surface.streamWholeRows && !first.invert && first.r.left == 0 &&
                       first.r.right == surface.width;
    if (!whole) {
        for (; from != to; ++from)
            if (on(m_pieces[*from])) drawPiece(m_pieces[*from], row);
        return;
    }
    // The first piece sets every pixel, so the row is what its pieces make of it: rows with
    // the same pieces (the clear and the same lines down) are composed once.
    m_onRow.clear();
    for (; from != to; ++from)
        if (on(m_pieces[*from])) m_onRow.push_back(*from);
    if (m_onRow != m_composedOf || m_row.size() != std::size_t(surface.width)) {
        m_row.resize(std::size_t(surface.width));
        for (const std::size_t i : m_onRow)
            drawPiece(m_pieces[i], m_row.data());
        m_composedOf.swap(m_onRow);
    }
    streamRow(row, m_row.data(), surface.width);
    m_streamed = true;
    m_lastComposed = true;
}

std::size_t RowBatch::doneIn(int y) const {
    const int64_t i = int64_t(y) - m_doneTop;
    return i >= 0 && i < int64_t(m_done.size()) ? m_done[std::size_t(i)] : 0;
}

void RowBatch::drawRows(const RowSurface& surface, int64_t top, int64_t bottom) {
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
    // A row has the pieces of the row above unless one of them starts or ends on it.
    m_active.clear();
    m_changes.assign(std::size_t(to - from), false);
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const Rect& r = m_pieces[i].r;
        if (r.top >= to || from >= r.bottom) continue;
        m_active.push_back(i);
        if (r.top > from) m_changes[std::size_t(r.top - from)] = true;
        if (r.bottom < to) m_changes[std::size_t(r.bottom - from)] = true;
    }
    std::size_t doneAbove = 0;
    for (int y = from; y < to; ++y) {
        std::size_t& done = m_done[std::size_t(y - m_doneTop)];
        const bool same = y > from && !m_changes[std::size_t(y - from)] && done == doneAbove;
        doneAbove = done;
        const auto first = std::lower_bound(m_active.begin(), m_active.end(), done);
        drawRow(surface, y, m_active.data() + (first - m_active.begin()),
                m_active.data() + m_active.size(), same);
        done = m_pieces.size();
    }
    endStreaming(m_streamed);
}

void RowBatch::drawAll(const RowSurface& surface) {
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
    // The row above was drawn with the same active pieces and as many of them done before.
    int drawnAbove = INT_MIN;
    std::size_t doneAbove = 0;
    for (int y = m_pieces[m_byTop[0]].r.top; y < m_box.bottom; ++y) {
        bool same = drawnAbove == y - 1;
        if (y >= firstEnd) {
            same = false;
            std::erase_if(m_active, [&](std::size_t i) { return m_pieces[i].r.bottom <= y; });
            firstEnd = INT_MAX;
            for (const std::size_t i : m_active)
                firstEnd = std::min(firstEnd, m_pieces[i].r.bottom);
        }
        for (; next < m_byTop.size() && m_pieces[m_byTop[next]].r.top <= y; ++next) {
            same = false;
            m_active.insert(std::lower_bound(m_active.begin(), m_active.end(), m_byTop[next]),
                            m_byTop[next]);
            firstEnd = std::min(firstEnd, m_pieces[m_byTop[next]].r.bottom);
        }
        if (m_active.empty()) {
            if (next == m_byTop.size()) break;
            y = m_pieces[m_byTop[next]].r.top - 1;  // on to the next piece's first row
            continue;
        }
        const std::size_t done = doneIn(y);
        same = same && done == doneAbove;
        drawnAbove = y;
        doneAbove = done;
        const auto first = std::lower_bound(m_active.begin(), m_active.end(), done);
        drawRow(surface, y, m_active.data() + (first - m_active.begin()),
                m_active.data() + m_active.size(), same);
    }
    endStreaming(m_streamed);
    m_pieces.clear();
    m_done.clear();
    m_composedOf.clear();  // its indices name the next batch's pieces
    m_lastComposed = false;
}

}  // namespace zepo
