#pragma once

// The editor's geometry and its size rule: pure functions of the view state and the font's
// metrics, in client pixels.

#include "model/editor_view.h"
#include "platform/canvas.h"

namespace zepo {

constexpr int kStripCells = 5;  ///< row-number strip width in character cells
constexpr int kXColumnCells = 15;
constexpr int kYColumnCells = 12;
constexpr int kGridLeftCells = kStripCells + kXColumnCells;  ///< where the Y columns begin

/// Top of grid row r, in client pixels.
int gridRowTop(const EditorView& view, int row);
/// Left edge of visible column k (0 = X, k >= 1 = visible Y column k - 1).
int cellLeft(const EditorView& view, int visibleColumn);
/// The interior of a cell, which the cursor inverts and a blank cell clears.
Rect cellInterior(const EditorView& view, int row, int visibleColumn);
/// The table row and column of the cell under the cursor, as the current cell takes them.
int16_t rowUnderCursor(const EditorView& view);
int16_t columnUnderCursor(const EditorView& view);
/// The visible column (as cursorColumn counts) that shows table column, or -1.
int visibleColumnOf(const EditorView& view, int tableColumn);

/// Width of a character cell and height of a line, at least 1 pixel each.
int cellWidthPx(const EditorView& view);
int lineHeightPx(const EditorView& view);

/// The editor font: fixed pitch, selected before every text output.
LogFont editorFont();
/// Measures the editor font on canvas: cellWidth and lineHeight.
void measureEditorFont(EditorView& view, Canvas& canvas);

struct ClientSize {
    int width = 0;
    int height = 0;
    bool operator==(const ClientSize&) const = default;
};

/// The first client size of the editor: the strip, X and one Y column, and the frame's height
/// in whole lines (less one line), at most 1000 grid rows.
ClientSize initialEditorSize(const EditorView& view, int frameClientHeight);
/// Measures the font, stores the client size and starts at the top-left cell.
void createEditor(EditorView& view, Canvas& canvas, int frameClientHeight);
/// The size rule: snaps a proposed client size to 1..6 Y columns and whole lines, stores it,
/// goes back to the top-left cell and recomputes the layout. Returns the snapped size, which the
/// window then takes. A minimised editor is left alone (the proposal comes back unchanged).
ClientSize applySizeRule(EditorView& view, int width, int height);
/// Visible rows and columns, the limits of the first row and column, scroll positions and the
/// scroll rectangles.
void recomputeLayout(EditorView& view);

/// The window rectangle (relative to the MDI client) that the "&Vollbild" toggle moves the
/// editor to; flips fullSize.
EditorRect toggleFullSize(EditorView& view, EditorRect window, int frameWidth, int frameHeight);

}  // namespace zepo
