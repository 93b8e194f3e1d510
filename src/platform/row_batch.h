#pragma once

// Axis-parallel drawing kept back and drawn row by row: fills, inversions and one-pixel lines
// across and down. Down a column every pixel lies in another row, often another memory page,
// and a fill followed by a grid writes the same rows twice; row by row, every row is written
// once while it is at hand. Within each row the kept drawing is done in the order it came, so
// the pixels are exactly those of drawing each piece at once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace zepo {

/// What a kept piece does to its pixels.
enum class PixelOp { Set, Invert };

/// The 32-bit pixels kept drawing goes to.
struct RowSurface {
    uint8_t* bits;
    std::ptrdiff_t stride;  ///< bytes a row
    int64_t width;
    /// A row whose drawing starts by setting all of it is composed aside and written past the
    /// cache: nothing of it is read from memory first. Worth it only on a surface larger than
    /// the cache, which goes to memory anyway.
    bool streamWholeRows;
};

class RowBatch {
public:
    /// r (clipped to the surface, not empty) set to pixel, or inverted.
    void add(const Rect& r, uint32_t pixel, PixelOp op);
    bool empty() const { return m_pieces.empty(); }
    std::size_t size() const { return m_pieces.size(); }
    /// Whether [left, right) x [top, bottom) may share a pixel with kept drawing.
    bool touches(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
    /// Draws what is kept for rows [top, bottom) only.
    void drawRows(const RowSurface& surface, int64_t top, int64_t bottom);
    /// Draws everything kept and forgets it.
    void drawAll(const RowSurface& surface);

private:
    struct Piece {
        Rect r;
        uint32_t pixel;
        bool invert;
    };
    void drawPiece(const Piece& p, uint32_t* row) const;
    /// Row y's pieces among the indices [from, to) that are on it, in their order. sameAsLast:
    /// the caller knows these are the pieces the last call drew on row y - 1.
    void drawRow(const RowSurface& surface, int y, const std::size_t* from, const std::size_t* to,
                 bool sameAsLast);
    /// How many pieces row y has had drawn already.
    std::size_t doneIn(int y) const;

    std::vector<Piece> m_pieces;
    Rect m_box;
    /// Rows drawn ahead of the rest, from m_doneTop on: how many pieces each has had.
    int m_doneTop = 0;
    std::vector<std::size_t> m_done;
    std::vector<std::size_t> m_byTop, m_active;
    std::vector<uint32_t> m_row;            ///< where a whole row is composed before it is streamed
    std::vector<std::size_t> m_composedOf;  ///< the pieces m_row holds, in their order
    std::vector<std::size_t> m_onRow;
    std::vector<bool> m_changes;  ///< rows of a band where a piece starts or ends
    bool m_streamed = false;
    bool m_lastComposed = false;  ///< the last row drawn was m_row, streamed
};

}  // namespace zepo
