#pragma once

// The editor's drawing. Everything is drawn into the editor's own surface (app.editorSurface)
// through Canvas, incrementally: the cursor is one inversion, the caret an inverted line,
// one-line scrolling a block copy. After drawing, the window host is asked to copy the surface
// to the screen.

#include <string_view>

#include "platform/canvas.h"

namespace zepo {

struct AppState;

/// Which way the grid's one-line block copy moves the content.
enum class ScrollDirection { Up, Down };

/// What a full paint does with an input line typed into and not yet committed: Replace shows
/// the current cell's stored value (the cursor or the table changed); Keep leaves the typed
/// line as it is while the cursor still stands on its cell (the window was only shown again).
enum class TypedLine { Replace, Keep };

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
    void fullPaint(TypedLine typed = TypedLine::Replace);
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
    void scrollOneLine(ScrollDirection direction);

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
void repaintEditor(AppState& app, TypedLine typed = TypedLine::Replace);

/// While it lives, the input line is not drawn: keys typed in one go (a measurement's row)
/// show only where they leave it, drawn once at the end.
class HeldInputLine {
public:
    explicit HeldInputLine(AppState& app);
    ~HeldInputLine();
    HeldInputLine(const HeldInputLine&) = delete;
    HeldInputLine& operator=(const HeldInputLine&) = delete;

private:
    AppState& m_app;
};

}  // namespace zepo
