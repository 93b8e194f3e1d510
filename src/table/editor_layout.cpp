/*
 * Converts between pixels, grid cells and table cells for the editor window. measureEditorFont
 * sets the cell width and line height on which the other measures rest. createEditor and
 * applySizeRule then set the client area and call recomputeLayout, which derives the visible rows
 * and columns, scroll positions and scroll rectangles. Code that changes firstRow, firstYColumn or
 * the client area must call recomputeLayout afterwards.
 */
#include "table/editor_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/data_table.h"
#include "platform/device_coordinate.h"

namespace zepo {

// At least 1, because the layout divides by this value; the line height below is guarded in the
// same way.
int cellWidthPx(const EditorView& v) {
    return std::max<int>(v.cellWidth, 1);
}
int lineHeightPx(const EditorView& v) {
    return std::max<int>(v.lineHeight, 1);
}

int gridRowTop(const EditorView& view, int row) {
    // Two lines lie above the grid: with top 0 and a line height of 16, row 3 starts at 80.
    return view.client.top + (2 + row) * lineHeightPx(view);
}

int cellLeft(const EditorView& view, int visibleColumn) {
    if (visibleColumn == 0) return view.client.left + kStripCells * cellWidthPx(view);
    return view.client.left +
           (kGridLeftCells + kYColumnCells * (visibleColumn - 1)) * cellWidthPx(view);
}

Rect cellInterior(const EditorView& view, int row, int visibleColumn) {
    // One pixel in from the cell's edge, so that filling the interior spares the grid lines.
    const int left = cellLeft(view, visibleColumn) + 1;
    const int top = gridRowTop(view, row) + 1;
    const int width = visibleColumn == 0 ? kXColumnCells * cellWidthPx(view) - 2
                                         : kYColumnCells * cellWidthPx(view) - 1;
    return {left, top, left + width, top + lineHeightPx(view) - 1};
}

int16_t rowUnderCursor(const EditorView& view) {
    return clampToInt16(std::clamp(view.firstRow + view.cursorRow, 0, kMaxRows - 1));
}

int16_t columnUnderCursor(const EditorView& view) {
    // Column X is 0 however far the Y columns are scrolled, and a Y cursor is never clamped onto
    // it.
    return clampToInt16(view.cursorColumn == 0 ? 0
                                               : std::clamp(view.firstYColumn + view.cursorColumn,
                                                            1, kColumnCount - 1));
}

int visibleColumnOf(const EditorView& view, int tableColumn) {
    if (tableColumn == 0) return 0;
    // With firstYColumn 2 and three visible Y columns, table columns 3 to 5 give 1 to 3, and
    // column 2 gives -1.
    const int k = tableColumn - view.firstYColumn;
    return k >= 1 && k <= view.visibleYColumns ? k : -1;
}

LogFont editorFont() {
    LogFont f;
    // A negative height asks for the character height without internal leading, as in a Windows
    // LOGFONT.
    f.lfHeight = -13;
    f.lfWeight = 400;
    f.lfPitchAndFamily = 0x31;  // FIXED_PITCH | FF_MODERN
    std::strncpy(f.lfFaceName, "Liberation Mono", sizeof f.lfFaceName - 1);
    return f;
}

void measureEditorFont(EditorView& view, Canvas& canvas) {
    canvas.save();
    canvas.setFont(editorFont());
    const TextMetrics m = canvas.textMetrics();
    canvas.restore();
    view.cellWidth = clampToInt16(std::max(m.tmAveCharWidth, 1));
    // Two screen pixels between the lines, however many physical pixels those are.
    const int gap = static_cast<int>(std::lround(2 * canvas.devicePixelRatio()));
    view.lineHeight = clampToInt16(std::max(m.tmHeight, 1) + gap);
}

ClientSize initialEditorSize(const EditorView& view, int frameClientHeight) {
    const int c = cellWidthPx(view);
    const int l = lineHeightPx(view);
    // With a line height of 16, a frame height of 500 gives 496, and one line less leaves 480. The
    // function returns 479, which applySizeRule rounds back to 480.
    const int wholeLines = std::max(frameClientHeight, 0) / l * l;
    const int bottom = std::min(1002 * l, wholeLines) - l;
    // The window is one pixel shorter than the rectangle; the size rule snaps it back.
    return {(kGridLeftCells + kYColumnCells) * c, std::max(bottom - 1, 0)};
}

void createEditor(EditorView& view, Canvas& canvas, int frameClientHeight) {
    measureEditorFont(view, canvas);
    const ClientSize size = initialEditorSize(view, frameClientHeight);
    view.client = {0, 0, clampToInt16(size.width), clampToInt16(size.height)};
    recomputeLayout(view);
    resetEditorCursor(view);
}

ClientSize applySizeRule(EditorView& view, int width, int height) {
    // A minimised window keeps its view, so cursor and layout are still there when it is restored.
    if (view.minimised) return {width, height};
    resetEditorCursor(view);
    const int c = cellWidthPx(view);
    const int l = lineHeightPx(view);
    int w = std::clamp(width, 32 * c, 92 * c);
    // Rounds down to whole Y columns.
    w = kGridLeftCells * c + (w - kGridLeftCells * c) / (kYColumnCells * c) * kYColumnCells * c;
    // Half a line is added before the division, so the height goes to the nearest whole line: at
    // 16 per line, 500 becomes 496 and 505 becomes 512. At least four lines remain.
    int h = std::clamp(height, 0, 30000) + l / 2;
    h = std::max(h, 4 * l);
    h = h / l * l;
    view.client = {0, 0, clampToInt16(w), clampToInt16(h)};
    recomputeLayout(view);
    return {w, h};
}

void recomputeLayout(EditorView& view) {
    const int c = cellWidthPx(view);
    const int l = lineHeightPx(view);
    const int rows = std::clamp((view.client.height - 2 * l) / l, 0, kMaxRows);
    const int columns = std::clamp((view.client.width - kGridLeftCells * c) / (kYColumnCells * c),
                                   0, kColumnCount - 1);
    view.visibleRows = static_cast<int16_t>(rows);
    view.visibleYColumns = static_cast<int16_t>(columns);
    // Keep at least one row and one Y column addressable, so that the current cell is a cell.
    view.firstRow = clampToInt16(std::clamp<int>(view.firstRow, 0, kMaxRows - std::max(rows, 1)));
    view.firstYColumn = clampToInt16(
        std::clamp<int>(view.firstYColumn, 0, kColumnCount - 1 - std::max(columns, 1)));
    // Scaled to 0..1000 over the rows that can be scrolled; the test also avoids a division by
    // zero when all rows fit.
    view.verticalScrollPosition =
        rows >= kMaxRows ? 0
                         : clampToInt16(truncToInt32(view.firstRow * 1000.0 / (kMaxRows - rows)));
    view.horizontalScrollPosition =
        columns >= kColumnCount - 1
            ? 1000
            : clampToInt16(truncToInt32(view.firstYColumn * 1000.0 / (kColumnCount - 1 - columns)));
    const int top = view.client.top + 2 * l + 1;
    const int height = std::max((rows - 1) * l - 3, 0);
    view.scrollUpper = {view.client.left, top, view.client.left + view.client.width, top + height};
    // Two equal areas one line apart: moving the pixels of one onto the other scrolls the grid by
    // a line.
    view.scrollLower = view.scrollUpper;
    view.scrollLower.top += l;
    view.scrollLower.bottom += l;
}

EditorRect toggleFullSize(EditorView& view, EditorRect window, int frameWidth, int frameHeight) {
    EditorRect target;
    if (!view.fullSize) {
        // The old rectangle is kept for the next call, which returns it. The caller has to move
        // the window itself.
        view.savedPosition = window;
        target = {0, 0, clampToInt16(frameWidth), clampToInt16(frameHeight)};
    } else {
        target = view.savedPosition;
    }
    view.fullSize = !view.fullSize;
    return target;
}

}  // namespace zepo
