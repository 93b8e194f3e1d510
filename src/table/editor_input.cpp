/*
 * Turns key, character, scroll and mouse messages into changes of the editor view, the table and
 * the screen. The message handlers do nothing without a table; otherwise they change app.editor,
 * recompute the layout when the view scrolls, and let an EditorPainter redraw what changed. Typed
 * text gathers in inputLine with inputEdited set, and commit later stores its value at currentRow
 * and currentColumn. That cell has to follow the cursor, so key movements and scroll steps end in
 * finishMove. Keys, characters, typed text and clicks end with recordUndoStep; scrolling does not.
 */
#include "table/editor_input.h"

#include <algorithm>
#include <string>

#include "formula/formula_evaluator.h"
#include "model/editor_view.h"
#include "model/point_list.h"
#include "platform/replace_all.h"
#include "platform/virtual_keys.h"
#include "state/app_state.h"
#include "table/column_name.h"
#include "table/editor_flows.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"
#include "table/point_transfer.h"
#include "table/undo_commands.h"

namespace zepo {
namespace {

// The largest firstRow that still leaves the view full. At least one row is counted as visible, so
// even a window too low for a row gives a valid index.
int maxFirstRow(const EditorView& v) {
    return kMaxRows - std::max<int>(v.visibleRows, 1);
}
// One column less than the table has, because column X stays in place and does not scroll.
int maxFirstYColumn(const EditorView& v) {
    return kColumnCount - 1 - std::max<int>(v.visibleYColumns, 1);
}

// [SECTION] vertical scrolling: each changes firstRow only, and keeps the cursor drawn.

void lineDown(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    if (v.firstRow >= maxFirstRow(v)) return;
    ++v.firstRow;
    recomputeLayout(v);
    // The cursor is taken off before the pixels move, otherwise its inverted cell would be shifted
    // along with them. After the shift only the row that came into view has to be drawn, and the
    // cursor goes back on last.
    p.invertCursor();
    p.scrollOneLine(ScrollDirection::Down);
    p.bottomRow();
    p.invertCursor();
}

void lineUp(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    if (v.firstRow <= 0) return;
    --v.firstRow;
    recomputeLayout(v);
    p.invertCursor();
    p.scrollOneLine(ScrollDirection::Up);
    p.topRow();
    p.invertCursor();
}

// The headings are left out because a page step changes the rows and not the columns.
void redrawPage(EditorPainter& p) {
    p.invertCursor();
    p.visibleYColumns();
    p.column(0);
    p.rowNumbers();
    p.invertCursor();
}

void pageDown(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    // A step that would pass the end is cut short so that the last page stays full. At the end
    // target equals firstRow, and the function returns without redrawing.
    const int target = std::min(v.firstRow + v.visibleRows, maxFirstRow(v));
    if (target <= v.firstRow) return;
    v.firstRow = static_cast<int16_t>(target);
    recomputeLayout(v);
    redrawPage(p);
}

void pageUp(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    if (v.firstRow <= 0) return;
    // With 20 visible rows and firstRow 5 the difference is -15, so the view stops at row 0.
    v.firstRow = static_cast<int16_t>(std::max(v.firstRow - v.visibleRows, 0));
    recomputeLayout(v);
    redrawPage(p);
}

void rowThumb(AppState& app, int position) {
    EditorView& v = app.editor;
    // The position serves as a row number counted from 1: positions 0 and 1 both give row 0, and
    // 500 gives row 499. The next line limits the result to the last full page.
    const int row = position < 2 ? 0 : position - 1;
    v.firstRow = static_cast<int16_t>(std::min(row, maxFirstRow(v)));
    recomputeLayout(v);
    repaintEditor(app);
}

// [SECTION] horizontal scrolling: each changes firstYColumn only.

void setFirstYColumn(AppState& app, EditorPainter& p, int target) {
    EditorView& v = app.editor;
    // Callers may pass a target beyond either end, such as -1 from a line step at the left edge.
    // The clamp turns that into the present position, and the function then returns without
    // drawing.
    target = std::clamp(target, 0, maxFirstYColumn(v));
    if (target == v.firstYColumn) return;
    v.firstYColumn = static_cast<int16_t>(target);
    // Keeps firstYColumn + cursorColumn at 6 or less, so that the cursor does not leave the table:
    // with firstYColumn 4 the cursor can stand on visible column 2 at most.
    v.cursorColumn = static_cast<int16_t>(std::min<int>(v.cursorColumn, 6 - v.firstYColumn));
    recomputeLayout(v);
    p.invertCursor();
    p.headings();
    p.visibleYColumns();
    p.invertCursor();
}

void columnThumb(AppState& app, int position) {
    EditorView& v = app.editor;
    // Spreads 0..1000 over six steps, rounding down: 500 gives 3 and 166 gives 0. Position 1000
    // gives 6, which the clamp brings back to the last allowed column.
    const int column = static_cast<int>(static_cast<int32_t>(position) * 6 / 1000);
    v.firstYColumn = static_cast<int16_t>(std::clamp(column, 0, maxFirstYColumn(v)));
    recomputeLayout(v);
    repaintEditor(app);
}

// [SECTION] cursor movement

void moveDown(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    // In the last visible row the view scrolls and cursorRow stays, so the cursor reaches the next
    // table row either way.
    if (v.cursorRow >= v.visibleRows - 1)
        lineDown(app, p);
    else
        ++v.cursorRow;
}

void moveUp(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    if (v.cursorRow <= 0)
        lineUp(app, p);
    else
        --v.cursorRow;
}

void moveRight(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    // In the last visible Y column the view scrolls under a cursor that stays put. From column X,
    // where cursorColumn is 0, the first test fails and the cursor steps onto the first visible Y
    // column, provided one is visible.
    if (v.cursorColumn >= 1 && v.cursorColumn >= v.visibleYColumns)
        setFirstYColumn(app, p, v.firstYColumn + 1);
    else if (v.firstYColumn + v.cursorColumn + 1 < kColumnCount && v.visibleYColumns > 0)
        ++v.cursorColumn;
    v.cursorColumn = static_cast<int16_t>(std::min<int>(v.cursorColumn, 6 - v.firstYColumn));
}

void moveLeft(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    // Visible column 1 is the first Y column on screen. Hidden Y columns to its left are scrolled
    // in first; only when firstYColumn is 0 does the cursor step over to column X. In column X
    // itself nothing happens.
    if (v.cursorColumn == 1) {
        if (v.firstYColumn == 0)
            v.cursorColumn = 0;
        else
            setFirstYColumn(app, p, v.firstYColumn - 1);
    } else if (v.cursorColumn > 1) {
        --v.cursorColumn;
    }
}

/// The cursor from where it was drawn to where it now stands, and the current cell shown.
void finishMove(EditorPainter& p, const EditorView& v) {
    p.invertCursor();
    p.toggleCursor(v.cursorRow, v.cursorColumn);
    p.showCurrentCell();
}

// [SECTION] cell input

/// Draws the current cell, or its whole column when rows other than the current one joined
/// or left the column.
void drawCommitted(AppState& app, EditorPainter& p, int previousCount) {
    const EditorView& v = app.editor;
    const Column& col = (*app.table)[v.currentColumn];
    const int row = v.currentRow;
    // With previousCount 3, a value in row 3 makes the count 4 and only that cell changes. A value
    // in row 5 makes it 6, so rows 3 and 4 join as well and the whole column is drawn.
    const bool onlyThisRow =
        col.count == previousCount || (previousCount == row && col.count == row + 1);
    const int gridRow = row - v.firstRow;
    // Is -1 when the column is scrolled out of view; the single cell is then not drawn.
    const int k = visibleColumnOf(v, v.currentColumn);
    if (!onlyThisRow)
        p.column(v.currentColumn);
    else if (k >= 0 && gridRow >= 0 && gridRow < v.visibleRows)
        p.cell(gridRow, k);
}

void commit(AppState& app, EditorPainter& p) {
    EditorView& v = app.editor;
    // The input line still shows the stored value rounded for display: writing it back would
    // round the value, so Enter without typing only moves on.
    if (!v.inputEdited) return;
    // A decimal comma is accepted: "1,5" is evaluated as "1.5". The changed text also goes back
    // into the input line.
    std::string text = v.inputLine.str();
    replaceAll(text, ",", ".");
    v.inputLine = text;
    const double value = app.formula.evaluate(text);
    Column& col = (*app.table)[v.currentColumn];
    const int row = std::clamp<int>(v.currentRow, 0, kMaxRows - 1);
    const int previousCount = col.count;
    col.values[row] = value;
    // A value below the end extends the column to its row, while a value inside leaves the count
    // alone. The slots in between count from now on with whatever they hold.
    col.count = static_cast<int16_t>(std::max<int>(col.count, row + 1));
    // A column whose counted values are all 0.0 is treated as empty, so overwriting the last
    // nonzero value with 0 drops every row.
    if (std::all_of(col.values, col.values + col.count, [](double x) { return x == 0.0; }))
        col.count = 0;
    p.invertCursor();
    drawCommitted(app, p, previousCount);
    p.invertCursor();
}

void insertValue(AppState& app, EditorPainter& p) {
    const EditorView& v = app.editor;
    Column& col = (*app.table)[v.currentColumn];
    const int row = v.currentRow;
    // Inserting works only within the filled part. The count limit leaves room for the shift
    // below, which writes up to index count + 1.
    if (!(row < col.count && col.count < kMaxRows - 1)) return;
    // The ranges overlap and the values move to higher indexes, so the copy has to run from the
    // back; a forward copy would overwrite values not yet moved.
    std::copy_backward(col.values + row, col.values + col.count + 1, col.values + col.count + 2);
    ++col.count;
    col.values[row] = 0.0;
    p.invertCursor();
    p.column(v.currentColumn);
    p.invertCursor();
}

void deleteValue(AppState& app, EditorPainter& p) {
    const EditorView& v = app.editor;
    Column& col = (*app.table)[v.currentColumn];
    const int row = v.currentRow;
    if (!(row < col.count)) return;
    // Every value below moves up, the stale ones beyond the count with them; the last slot,
    // which has nothing below it, becomes 0.0.
    std::copy(col.values + row + 1, col.values + kMaxRows, col.values + row);
    col.values[kMaxRows - 1] = 0.0;
    --col.count;
    p.invertCursor();
    p.column(v.currentColumn);
    p.invertCursor();
}

// Takes grid coordinates, not table ones: row counts from the first visible row, and visibleColumn
// 0 is column X. The cell must already be visible, since nothing scrolls here.
void selectCell(AppState& app, int row, int visibleColumn) {
    EditorView& v = app.editor;
    EditorPainter p(app);
    p.invertCursor();
    v.cursorRow = static_cast<int16_t>(row);
    v.cursorColumn = static_cast<int16_t>(visibleColumn);
    p.toggleCursor(row, visibleColumn);
    p.showCurrentCell();
}

}  // namespace

void commitInputLine(AppState& app) {
    if (!app.table || !inputLinePending(app)) return;
    EditorPainter p(app);
    commit(app, p);
}

bool inputLinePending(const AppState& app) {
    // An edited but emptied line, as after Escape, does not count as pending. This is stricter
    // than the test in commit, which looks at inputEdited alone.
    return app.editor.inputEdited && !app.editor.inputLine.view().empty();
}

PendingInput pendingInput(const AppState& app) {
    if (!inputLinePending(app)) return {};
    const EditorView& v = app.editor;
    PendingInput input;
    // The current cell is recorded because commit would write there; putBackInputLine uses the
    // same pair to restore the text.
    input.column = v.currentColumn;
    input.row = v.currentRow;
    input.text = v.inputLine.view();
    return input;
}

void sendTableToPlotter(AppState& app) {
    app.windows().activatePlotter();
    // The points must be replaced before the repaint, or the plotter would still draw the old
    // ones.
    tableToPoints(app);
    app.windows().repaintPlotter();
}

namespace {

void keyDown(AppState& app, int virtualKey) {
    EditorView& v = app.editor;
    EditorPainter p(app);
    switch (virtualKey) {
        case VK_TAB:
        case VK_RIGHT:
            moveRight(app, p);
            break;
        case VK_RETURN:
            // The value has to be stored before the cursor moves, because commit writes to the
            // current cell and finishMove makes the next one current.
            commit(app, p);
            moveDown(app, p);
            break;
        case VK_PRIOR:
            pageUp(app, p);
            break;
        case VK_NEXT:
            pageDown(app, p);
            break;
        case VK_HOME:
            refreshEditor(app);
            break;
        case VK_LEFT:
            moveLeft(app, p);
            break;
        case VK_UP:
            moveUp(app, p);
            break;
        case VK_DOWN:
            moveDown(app, p);
            break;
        case VK_INSERT:
            insertValue(app, p);
            break;
        case VK_DELETE:
            deleteValue(app, p);
            break;
        default:
            // Returning here skips finishMove. Keys that produce characters also arrive as
            // key-down messages, and they must not disturb the input line during typing.
            return;
    }
    finishMove(p, v);
}

/// Characters that only append to the input line.
bool appendable(unsigned char ch) {
    // These are the codes that character handles in a case of their own; editorTypedText uses the
    // test to decide what it may append directly.
    return ch != ' ' && ch != 0x08 && ch != 0x0D && ch != 0x09 && ch != 0x00 && ch != 0x1B;
}

void character(AppState& app, unsigned char ch) {
    if (ch == ' ') {
        sendTableToPlotter(app);
        return;
    }
    EditorView& v = app.editor;
    EditorPainter p(app);
    switch (ch) {
        case 0x08:
            if (v.inputLine.empty()) return;
            v.inputLine.data[v.inputLine.size() - 1] = '\0';
            v.inputEdited = true;
            p.inputLine();
            break;
        case 0x0D:
        case 0x09:
        case 0x00:
            break;
        case 0x1B:
            v.inputLine = "";
            v.inputEdited = true;
            p.inputLine();
            break;
        default: {
            const std::size_t n = v.inputLine.size();
            if (n >= v.inputLine.capacity()) return;  // a full line takes no further character
            // The width has to be measured before the character is added, since appendedInput
            // needs to know where the old text ended.
            const int previousWidth = p.inputWidth();
            v.inputLine.data[n] = static_cast<char>(ch);
            v.inputLine.data[n + 1] = '\0';
            v.inputEdited = true;
            p.appendedInput(previousWidth);
            break;
        }
    }
}

}  // namespace

void editorScroll(AppState& app, ScrollBar bar, ScrollAction action, int position) {
    if (!app.table) return;
    EditorView& v = app.editor;
    if (action == ScrollAction::ThumbPosition) {
        if (bar == ScrollBar::Vertical)
            rowThumb(app, position);
        else
            columnThumb(app, position);
        return;
    }
    // Line and page steps redraw parts of the window through one painter, unlike the thumb, which
    // repaints the whole editor and has already returned.
    EditorPainter p(app);
    if (bar == ScrollBar::Vertical) {
        switch (action) {
            case ScrollAction::LineUp:
                lineUp(app, p);
                break;
            case ScrollAction::LineDown:
                lineDown(app, p);
                break;
            case ScrollAction::PageUp:
                pageUp(app, p);
                break;
            case ScrollAction::PageDown:
                pageDown(app, p);
                break;
            case ScrollAction::ThumbPosition:
                break;
        }
    } else {
        switch (action) {
            case ScrollAction::LineUp:
                setFirstYColumn(app, p, v.firstYColumn - 1);
                break;
            case ScrollAction::LineDown:
                setFirstYColumn(app, p, v.firstYColumn + 1);
                break;
            case ScrollAction::PageUp:
                setFirstYColumn(app, p, v.firstYColumn - v.visibleYColumns);
                break;
            case ScrollAction::PageDown:
                setFirstYColumn(app, p, v.firstYColumn + v.visibleYColumns);
                break;
            case ScrollAction::ThumbPosition:
                break;
        }
    }
    // The cell now under the cursor becomes the current cell, so that Enter stores where the
    // cursor stands.
    finishMove(p, v);
}

namespace {

void mouse(AppState& app, int x, int y, Click click) {
    EditorView& v = app.editor;
    const int c = std::max<int>(v.cellWidth, 1);
    const int l = std::max<int>(v.lineHeight, 1);
    const int L = v.client.left, T = v.client.top, W = v.client.width, H = v.client.height;
    const int yLeft = L + kGridLeftCells * c;
    const bool inHeading = T + l < y && y < T + 2 * l;
    // Index of the visible Y column under x, counted from 0, or -1 at or left of the Y grid.
    // Adding firstYColumn + 1 gives the table column: with firstYColumn 2, index 1 is column 4.
    const int visibleY = x > yLeft ? (x - yLeft) / (kYColumnCells * c) : -1;
    if (click == Click::Double && inHeading) {
        if (x <= yLeft)
            editColumnName(app, 0);
        else if (visibleY < v.visibleYColumns)
            editColumnName(app, v.firstYColumn + 1 + visibleY);
        return;
    }
    if (click == Click::Single && inHeading) {
        if (x > yLeft && visibleY < v.visibleYColumns) {
            DataTable& t = *app.table;
            char& marker = t[v.firstYColumn + 1 + visibleY].plotMarker();
            marker = marker == ' ' ? '#' : ' ';
            // Column 1 keeps its marker whatever was clicked, so a click on its own heading cannot
            // switch it off.
            t[1].plotMarker() = '#';
            drawHeadings(app);
        }
        return;
    }
    // Below the headings a double click selects a cell just as a single click does. The input
    // line, the heading line and the borders between them select nothing.
    if (!(T + 2 * l < y && y < T + H)) return;
    const int row = (y - T - 2 * l) / l;
    if (row >= v.visibleRows) return;
    if (yLeft < x && x < L + W) {
        const int column = visibleY + 1;
        if (v.firstYColumn + column < kColumnCount && column <= v.visibleYColumns)
            selectCell(app, row, column);
    } else if (L + 5 * c < x && x < yLeft) {
        selectCell(app, row, 0);
    }
}

}  // namespace

// A key or a click may change the table (a committed cell, Insert, Delete, a marker, a name)
// or the point list (the blank key): each ends its own step.

void editorKeyDown(AppState& app, int virtualKey) {
    if (!app.table) return;
    keyDown(app, virtualKey);
    recordUndoStep(app);
}

void editorCharacter(AppState& app, unsigned char ch) {
    if (!app.table) return;
    character(app, ch);
    recordUndoStep(app);
}

void editorTypedText(AppState& app, std::string_view text) {
    if (!app.table) return;
    EditorView& v = app.editor;
    EditorPainter p(app);
    const int previousWidth = p.inputWidth();
    bool appended = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (!appendable(ch)) {
            // Not a plain character: as its own message, after what came before is shown.
            if (appended) p.appendedInput(previousWidth);
            editorCharacter(app, ch);
            // The rest is handled by a fresh call, which measures the input width again. For
            // "1.5", a Return and "2", the line shows 1.5 first, the Return character does
            // nothing, and the new call appends the 2.
            editorTypedText(app, text.substr(i + 1));
            return;
        }
        const std::size_t n = v.inputLine.size();
        // The loop goes on instead of stopping, so a control character or blank later in the text
        // still takes effect.
        if (n >= v.inputLine.capacity()) continue;  // a full line takes no further character
        v.inputLine.data[n] = text[i];
        v.inputLine.data[n + 1] = '\0';
        v.inputEdited = true;
        appended = true;
    }
    // The caret leaves where the text began and the whole text is drawn once: the pixels
    // each character would have left, without the texts in between.
    if (appended) p.appendedInput(previousWidth);
    recordUndoStep(app);
}

void editorMouse(AppState& app, int x, int y, Click click) {
    if (!app.table) return;
    mouse(app, x, y, click);
    recordUndoStep(app);
}

}  // namespace zepo
