#pragma once

// The editor's view state, its geometry and its drawing. Everything is drawn into the editor's
// own surface (app.editorSurface) through Canvas, incrementally: the cursor is one inversion,
// the caret an inverted line, one-line scrolling a block copy. After drawing, the window host is
// asked to copy the surface to the screen.
//
// [SECTION] view state
// [SECTION] geometry
// [SECTION] layout and size
// [SECTION] painting
// [SECTION] cell text

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/fixed_text.h"

namespace zepo {

struct AppState;

// [SECTION] view state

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

// [SECTION] geometry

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
/// The visible column (as cursorColumn counts) that shows table column, or -1.
int visibleColumnOf(const EditorView& view, int tableColumn);

// [SECTION] layout and size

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
void createEditor(AppState& app, Canvas& canvas, int frameClientHeight);
/// The size rule: snaps a proposed client size to 1..6 Y columns and whole lines, stores it,
/// goes back to the top-left cell and recomputes the layout. Returns the snapped size, which the
/// window then takes. A minimised editor is left alone (the proposal comes back unchanged).
ClientSize applySizeRule(AppState& app, int width, int height);
/// Visible rows and columns, the limits of the first row and column, scroll positions and the
/// scroll rectangles.
void recomputeLayout(EditorView& view);

/// The window rectangle (relative to the MDI client) that the "&Vollbild" toggle moves the
/// editor to; flips fullSize.
EditorRect toggleFullSize(EditorView& view, EditorRect window, int frameWidth, int frameHeight);

// [SECTION] painting

/// The editor's drawing context for one handler: draws into app.editorSurface (view state is
/// kept up to date even without a surface) and, when it goes, asks the window host to copy the
/// surface to the screen. Every operation that draws under the cursor expects the caller to
/// invert the cursor back first and again afterwards.
class EditorPainter {
public:
    explicit EditorPainter(AppState& app);
    ~EditorPainter();
    EditorPainter(const EditorPainter&) = delete;
    EditorPainter& operator=(const EditorPainter&) = delete;

    /// Clears the whole surface to white.
    void erase();
    /// Everything, in order; nothing when the client size is outside the size rule.
    void fullPaint();
    /// The X column's grid lines and heading.
    void xColumnFrame();
    void headings();
    void yColumnGrid();
    void rowNumbers();
    /// The values of a visible column (0 = X); cells at or beyond the count are cleared.
    void column(int tableColumn);
    void visibleYColumns();
    void topRow();
    void bottomRow();
    /// One cell: its interior cleared, then its value if the row is below the count.
    void cell(int row, int visibleColumn);
    /// Inverts a cell interior and remembers it as the cursor rectangle.
    void toggleCursor(int row, int visibleColumn);
    /// Inverts the remembered cursor rectangle (the cursor goes, or comes back).
    void invertCursor();
    /// Current row and column, the input line from the current cell, drawn with its caret.
    void showCurrentCell();
    /// Clears the input line to white, draws inputLine and the caret.
    void inputLine();
    /// Draws inputLine over the input line and the caret, after erasing the caret at
    /// previousWidth (the pixel width of the text before it grew).
    void appendedInput(int previousWidth);
    /// The vertical caret line by inversion; drawn twice it is gone.
    void caret(int textWidth);
    int inputWidth() const;
    /// The one-line block copy of the grid (Down: the content moves up by a line).
    void scrollOneLine(bool down);

private:
    void text(int x, int y, std::string_view s);
    void line(int x0, int y0, int x1, int y1);

    AppState& m_app;
    Canvas* m_canvas;
};

// The operations as other subsystems call them, each with its own drawing context.
void fullPaint(AppState& app);
void drawHeadings(AppState& app);
void drawRowNumbers(AppState& app);
void drawColumn(AppState& app, int tableColumn);
void drawTopRow(AppState& app);
void drawBottomRow(AppState& app);
void toggleCursor(AppState& app, int row, int visibleColumn);
void showCurrentCell(AppState& app);
/// Erases the surface and paints everything (the paint message of a window that was
/// invalidated with erasing); nothing while minimised.
void repaintEditor(AppState& app);

/// The whole editor anew from the top-left cell (Home, table reloads).
void refreshEditor(AppState& app);
/// Scrolls the editor so that table row stands in the middle of the visible rows, in column X.
void showRowInEditor(AppState& app, int row);

// [SECTION] cell text

/// The text of a cell: "%10.3lf", or " %1.2g" for magnitudes of 1e5 and more or 1e-5 and less.
std::string formatCell(double value);

}  // namespace zepo
