#pragma once

// The editor's view state: where the grid stands, where the cursor is, and the input line.
// Its geometry and size rule are in editor_layout.h, its drawing in editor_painting.h.

#include <cstdint>

#include "platform/canvas.h"
#include "platform/fixed_text.h"

namespace zepo {

/// A rectangle as the editor stores it: position and size in pixels.
struct EditorRect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
};

/// The editor's view state; one instance for the run.
struct EditorView {
    int16_t cellWidth = 8;      ///< average character width of the editor font, pixels
    int16_t lineHeight = 16;    ///< character height of the editor font + 2, pixels
    EditorRect client;          ///< the client rectangle (left and top are 0)
    int16_t firstRow = 0;       ///< 0..1000 - visibleRows
    int16_t firstYColumn = 0;   ///< 0 shows A first, 5 shows F first
    int16_t cursorRow = 0;      ///< grid row, 0..visibleRows - 1
    int16_t cursorColumn = 0;   ///< 0 = X, k >= 1 = visible Y column k - 1
    int16_t currentRow = 0;     ///< firstRow + cursorRow
    int16_t currentColumn = 0;  ///< 0, or firstYColumn + cursorColumn
    int16_t visibleRows = 0;
    int16_t visibleYColumns = 0;
    FixedText<80> inputLine;
    /// The input line was typed into since it last showed the current cell.
    bool inputEdited = false;
    /// Input line drawing held back while keys are typed in one go; owed once it changed.
    bool inputLineHeld = false;
    bool inputLineOwed = false;
    bool fullSize = false;     ///< enlarged with "&Vollbild"
    EditorRect savedPosition;  ///< before "&Vollbild", relative to the MDI client
    Rect cursorRect;           ///< the cell interior last inverted as cursor
    Rect scrollUpper;          ///< the two rectangles of the one-line scroll copy
    Rect scrollLower;
    int16_t verticalScrollPosition = 0;    ///< 0..1000
    int16_t horizontalScrollPosition = 0;  ///< 0..1000
    bool minimised = false;      ///< set by the window; a minimised editor neither sizes nor paints
    int16_t nameEditColumn = 0;  ///< the column whose name the name dialog edits
};

/// Back to the origin: cursor on row 0 of X, first row 0, first Y column A, input line empty.
void resetEditorView(EditorView& view);
/// The cursor to the top-left cell: row 0 of X, first row 0, first Y column A.
void resetEditorCursor(EditorView& view);

}  // namespace zepo
