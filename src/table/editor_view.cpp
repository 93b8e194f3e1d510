/*
 * Keeps the editor's view state consistent and draws the table from it. Font measurement comes
 * first, because each size is a multiple of the cell width and line height. The client size
 * follows from these, and recomputeLayout derives from it the visible rows and columns, scroll
 * positions and scroll rectangles. The painter reads that state, draws into the editor's surface
 * and asks the window host for an update when it is destroyed. Code that moves the first row or
 * column must therefore recompute the layout before it repaints. Grid cells and input line share
 * one number format.
 */
#include "table/editor_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/device_coordinate.h"
#include "platform/replace_all.h"
#include "state/app_state.h"

// [SECTION] view state
// [SECTION] geometry
// [SECTION] layout and size
// [SECTION] painting
// [SECTION] cell text

namespace zepo {
namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);

// Saturates instead of wrapping, because the view state holds 16-bit values: 40000 becomes 32767,
// not a negative number.
int16_t clamp16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

// The minimum of 1 keeps the divisions by cell width in the layout defined even before the font
// has been measured.
int cw(const EditorView& v) {
    return std::max<int>(v.cellWidth, 1);
}
int lh(const EditorView& v) {
    return std::max<int>(v.lineHeight, 1);
}

/// The table column shown by visible column k (0 = X).
int tableColumnOf(const EditorView& view, int visibleColumn) {
    return visibleColumn == 0 ? 0 : view.firstYColumn + visibleColumn;
}

/// The name bytes of a column (at most 9, even if byte 9 is not a terminator).
std::string_view columnName(const Column& c) {
    return {c.name, strnlen(c.name, 9)};
}

// Resets positions only. Scroll positions depend on firstRow and firstYColumn and follow when
// recomputeLayout runs next; the input line and cursorRect stay as they are.
void resetCursor(EditorView& view) {
    view.firstRow = 0;
    view.firstYColumn = 0;
    view.cursorRow = 0;
    view.cursorColumn = 0;
    view.currentRow = 0;
    view.currentColumn = 0;
}

}  // namespace

// [SECTION] view state

void resetEditorView(EditorView& view) {
    resetCursor(view);
    view.inputLine = "";
    view.inputEdited = false;
}

// [SECTION] geometry

int gridRowTop(const EditorView& view, int row) {
    // The two lines above the grid are the input line and the headings. With top 0 and a line
    // height of 18, row 3 starts at 90.
    return view.client.top + (2 + row) * lh(view);
}

// With 8-pixel cells and client.left 0, X starts at 40, the first Y column at 160 and the second
// at 256.
int cellLeft(const EditorView& view, int visibleColumn) {
    if (visibleColumn == 0) return view.client.left + kStripCells * cw(view);
    return view.client.left + (kGridLeftCells + kYColumnCells * (visibleColumn - 1)) * cw(view);
}

// Leaves the grid lines out, so clearing or inverting a cell does not damage them. X loses one
// more pixel because its right border is a double line: with 8-pixel cells it spans 41 to 159,
// with lines at 159 and 160, while the first Y column spans 161 to 256.
Rect cellInterior(const EditorView& view, int row, int visibleColumn) {
    const int left = cellLeft(view, visibleColumn) + 1;
    const int top = gridRowTop(view, row) + 1;
    const int width =
        visibleColumn == 0 ? kXColumnCells * cw(view) - 2 : kYColumnCells * cw(view) - 1;
    return {left, top, left + width, top + lh(view) - 1};
}

// X does not scroll and is found at 0 whatever firstYColumn is. With firstYColumn 2 and three
// visible Y columns, table columns 3 to 5 give 1 to 3, and columns 2 and 6 give -1.
int visibleColumnOf(const EditorView& view, int tableColumn) {
    if (tableColumn == 0) return 0;
    const int k = tableColumn - view.firstYColumn;
    return k >= 1 && k <= view.visibleYColumns ? k : -1;
}

// [SECTION] layout and size

LogFont editorFont() {
    LogFont f;
    // A negative height asks for the character height, without the internal leading that a cell
    // height includes.
    f.lfHeight = -13;
    f.lfWeight = 400;
    f.lfPitchAndFamily = 0x31;  // FIXED_PITCH | FF_MODERN
    std::strncpy(f.lfFaceName, "Liberation Mono", sizeof f.lfFaceName - 1);
    return f;
}

// The metrics have to be read before restore, while the editor font is still selected. Save and
// restore keep the canvas's own font for its other users.
void measureEditorFont(EditorView& view, Canvas& canvas) {
    canvas.save();
    canvas.setFont(editorFont());
    const TextMetrics m = canvas.textMetrics();
    canvas.restore();
    view.cellWidth = clamp16(std::max(m.tmAveCharWidth, 1));
    // Two screen pixels between the lines, however many physical pixels those are.
    const int gap = static_cast<int>(std::lround(2 * canvas.devicePixelRatio()));
    // A font height of 15 gives 17 at a pixel ratio of 1 and 18 at a ratio of 1.5, where the gap
    // is 3.
    view.lineHeight = clamp16(std::max(m.tmHeight, 1) + gap);
}

// With 8 by 18 pixel cells and a frame height of 500, 27 whole lines make 486; one line less is
// 468, and the result is 256 by 467. A frame lower than one line would give a negative height and
// yields 0.
ClientSize initialEditorSize(const EditorView& view, int frameClientHeight) {
    const int c = cw(view);
    const int l = lh(view);
    const int wholeLines = std::max(frameClientHeight, 0) / l * l;
    const int bottom = std::min(1002 * l, wholeLines) - l;
    // The window is one pixel shorter than the rectangle; the size rule snaps it back.
    return {(kGridLeftCells + kYColumnCells) * c, std::max(bottom - 1, 0)};
}

// Measuring must come first, since size and layout are computed from the cell metrics. The height
// is stored unsnapped: 467 at 18 pixels a line shows 23 rows until the size rule makes it 468 and
// 24.
void createEditor(AppState& app, Canvas& canvas, int frameClientHeight) {
    EditorView& view = app.editor;
    measureEditorFont(view, canvas);
    const ClientSize size = initialEditorSize(view, frameClientHeight);
    view.client = {0, 0, clamp16(size.width), clamp16(size.height)};
    recomputeLayout(view);
    resetCursor(view);
}

ClientSize applySizeRule(AppState& app, int width, int height) {
    EditorView& view = app.editor;
    if (view.minimised) return {width, height};
    // Done before recomputeLayout, so that the scroll positions are computed for the first row and
    // column.
    resetCursor(view);
    const int c = cw(view);
    const int l = lh(view);
    int w = std::clamp(width, 32 * c, 92 * c);
    // Width is rounded down to whole Y columns. With 8-pixel cells, 400 leaves 240 beside the
    // strip and X, which holds two columns of 96, so the result is 352.
    w = kGridLeftCells * c + (w - kGridLeftCells * c) / (kYColumnCells * c) * kYColumnCells * c;
    // Height is rounded to the nearest line, unlike the width: at 18 pixels a line, 467 + 9 = 476
    // holds 26 lines and gives 468. The minimum of four lines leaves two grid rows.
    int h = std::clamp(height, 0, 30000) + l / 2;
    h = std::max(h, 4 * l);
    h = h / l * l;
    view.client = {0, 0, clamp16(w), clamp16(h)};
    recomputeLayout(view);
    return {w, h};
}

// Derives everything from client size, cell metrics, firstRow and firstYColumn, so it can be
// repeated without further effect. A client too small for the headings or the X column gives
// counts of 0, not negative ones.
void recomputeLayout(EditorView& view) {
    const int c = cw(view);
    const int l = lh(view);
    const int rows = std::clamp((view.client.height - 2 * l) / l, 0, kMaxRows);
    const int columns = std::clamp((view.client.width - kGridLeftCells * c) / (kYColumnCells * c),
                                   0, kColumnCount - 1);
    view.visibleRows = static_cast<int16_t>(rows);
    view.visibleYColumns = static_cast<int16_t>(columns);
    // Keep at least one row and one Y column addressable, so that the current cell is a cell.
    view.firstRow = clamp16(std::clamp<int>(view.firstRow, 0, kMaxRows - std::max(rows, 1)));
    view.firstYColumn =
        clamp16(std::clamp<int>(view.firstYColumn, 0, kColumnCount - 1 - std::max(columns, 1)));
    // Positions run from 0 to 1000, and the last possible firstRow, kMaxRows - rows, gives 1000.
    // The test avoids a division by zero when all rows fit.
    view.verticalScrollPosition =
        rows >= kMaxRows ? 0 : clamp16(truncToInt32(view.firstRow * 1000.0 / (kMaxRows - rows)));
    view.horizontalScrollPosition =
        columns >= kColumnCount - 1
            ? 1000
            : clamp16(truncToInt32(view.firstYColumn * 1000.0 / (kColumnCount - 1 - columns)));
    // The upper rectangle covers all rows but the last, the lower one all but the first, both
    // including the row numbers. With top 0, 18-pixel lines and 24 rows they span 37 to 448 and 55
    // to 466, inside a grid that ends at 468. A single row gives height 0, which scrollOneLine
    // skips.
    const int top = view.client.top + 2 * l + 1;
    const int height = std::max((rows - 1) * l - 3, 0);
    view.scrollUpper = {view.client.left, top, view.client.left + view.client.width, top + height};
    view.scrollLower = view.scrollUpper;
    view.scrollLower.top += l;
    view.scrollLower.bottom += l;
}

// The position is saved only on the way to full size, so the next call returns the rectangle from
// before the enlargement. The caller does the moving.
EditorRect toggleFullSize(EditorView& view, EditorRect window, int frameWidth, int frameHeight) {
    EditorRect target;
    if (!view.fullSize) {
        view.savedPosition = window;
        target = {0, 0, clamp16(frameWidth), clamp16(frameHeight)};
    } else {
        target = view.savedPosition;
    }
    view.fullSize = !view.fullSize;
    return target;
}

// [SECTION] painting

EditorPainter::EditorPainter(AppState& app)
    : m_app(app), m_canvas(app.table ? app.editorSurface : nullptr) {
    // The canvas is null without a table or a surface. The methods that draw then do nothing,
    // while those that keep view state, such as toggleCursor, still update it.
    if (!m_canvas) return;
    m_canvas->save();
    m_canvas->setFont(editorFont());
    m_canvas->setTextColour(kBlack);
    m_canvas->setBkColour(kWhite);
    m_canvas->setBkMode(BkMode::Opaque);
    m_canvas->setTextAlign(TA_LEFT | TA_TOP);
    m_canvas->setPen(kBlack);
    m_canvas->setRasterOp(RasterOp::CopyPen);
}

// Settings are restored before the update is requested. A temporary painter dies at the end of its
// statement, so a wrapper call ends in one update.
EditorPainter::~EditorPainter() {
    if (!m_canvas) return;
    m_canvas->restore();
    m_app.windows().updateEditor();
}

void EditorPainter::text(int x, int y, std::string_view s) {
    if (m_canvas && !s.empty()) m_canvas->textOut(x, y, s);
}

void EditorPainter::line(int x0, int y0, int x1, int y1) {
    if (m_canvas) m_canvas->line(x0, y0, x1, y1);
}

void EditorPainter::erase() {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const int w = std::max<int>(v.client.width, m_canvas->deviceCaps(DeviceCap::HorzRes));
    const int h = std::max<int>(v.client.height, m_canvas->deviceCaps(DeviceCap::VertRes));
    m_canvas->fillRect({0, 0, w, h}, kWhite);
}

void EditorPainter::fullPaint() {
    const EditorView& v = m_app.editor;
    if (!m_app.table) return;
    const int c = cw(v);
    if (v.client.width < 32 * c || v.client.width > 92 * c || v.client.height < 4 * lh(v)) return;
    xColumnFrame();
    headings();
    yColumnGrid();
    rowNumbers();
    column(0);
    visibleYColumns();
    showCurrentCell();
    toggleCursor(v.cursorRow, v.cursorColumn);
}

// Draws the row lines across strip and X, then the strip's border and the double line at the right
// of X.
void EditorPainter::xColumnFrame() {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const int c = cw(v), l = lh(v), L = v.client.left, T = v.client.top;
    const int gridBottom = T + (v.visibleRows + 2) * l;
    for (int r = 0; r < v.visibleRows; ++r)
        line(L, T + (2 + r) * l, L + 20 * c, T + (2 + r) * l);
    line(L + 5 * c, T + 2 * l, L + 5 * c, gridBottom);
    line(L + 20 * c - 1, T + 2 * l, L + 20 * c - 1, gridBottom);
    line(L + 20 * c, T + 2 * l, L + 20 * c, gridBottom);
    // Cleared first, so that a shorter new name leaves nothing of the old one.
    m_canvas->fillRect({L + 5 * c + 1, T + l + 1, L + 20 * c, T + 2 * l}, kWhite);
    char buf[32];
    const std::string_view name = columnName((*m_app.table)[0]);
    // The leading blank stands where Y headings have their plot marker, which aligns the names.
    // The precision is needed because the name may lack a terminator.
    std::snprintf(buf, sizeof buf, " %-8.*s", static_cast<int>(name.size()), name.data());
    text(L + 5 * c + 2, T + l + 2, buf);
}

void EditorPainter::headings() {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const int c = cw(v), l = lh(v), L = v.client.left, T = v.client.top, W = v.client.width;
    line(L, T + l, L + W - 1, T + l);
    line(L, T + 2 * l, L + W - 1, T + 2 * l);
    for (int k = 0; k < v.visibleYColumns; ++k) {
        const int left = cellLeft(v, k + 1);
        const Column& col = (*m_app.table)[tableColumnOf(v, k + 1)];
        line(left, T + l, left, T + 2 * l);
        m_canvas->fillRect({left + 1, T + l + 1, left + kYColumnCells * c, T + 2 * l}, kWhite);
        char buf[32];
        const std::string_view name = columnName(col);
        std::snprintf(buf, sizeof buf, "%c%-8.*s", col.plotMarker() ? col.plotMarker() : ' ',
                      static_cast<int>(name.size()), name.data());
        text(left + 2, T + l + 2, buf);
    }
}

void EditorPainter::yColumnGrid() {
    const EditorView& v = m_app.editor;
    const int c = cw(v), l = lh(v), L = v.client.left, T = v.client.top, W = v.client.width;
    const int gridBottom = T + (v.visibleRows + 2) * l;
    for (int x = L + 32 * c; x < L + W; x += kYColumnCells * c)
        line(x, T + 2 * l, x, gridBottom);
    for (int y = T + 3 * l; y < gridBottom; y += l)
        line(L + 20 * c + 1, y, L + W - 1, y);
}

void EditorPainter::rowNumbers() {
    const EditorView& v = m_app.editor;
    for (int r = 0; r < v.visibleRows; ++r) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%4d", v.firstRow + r);
        text(v.client.left + 2, gridRowTop(v, r) + 2, buf);
    }
}

void EditorPainter::cell(int row, int visibleColumn) {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const Column& col = (*m_app.table)[tableColumnOf(v, visibleColumn)];
    m_canvas->fillRect(cellInterior(v, row, visibleColumn), kWhite);
    const int tableRow = v.firstRow + row;
    if (tableRow < col.count && tableRow < kMaxRows)
        text(cellLeft(v, visibleColumn) + 2, gridRowTop(v, row) + 2,
             formatCell(col.values[tableRow]));
}

void EditorPainter::column(int tableColumn) {
    const EditorView& v = m_app.editor;
    const int k = visibleColumnOf(v, tableColumn);
    if (k < 0) return;
    for (int r = 0; r < v.visibleRows; ++r)
        cell(r, k);
}

// column takes table columns, so the visible number is converted here and back again there.
void EditorPainter::visibleYColumns() {
    const EditorView& v = m_app.editor;
    for (int k = 1; k <= v.visibleYColumns; ++k)
        column(tableColumnOf(v, k));
}

void EditorPainter::topRow() {
    const EditorView& v = m_app.editor;
    if (v.visibleRows < 1) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d", v.firstRow);
    text(v.client.left + 2, gridRowTop(v, 0) + 2, buf);
    for (int k = 0; k <= v.visibleYColumns; ++k)
        cell(0, k);
}

// Completes a scroll that moved the content up: the block copy leaves the last row as it was.
// firstRow must already be advanced.
void EditorPainter::bottomRow() {
    const EditorView& v = m_app.editor;
    if (v.visibleRows < 1) return;
    const int r = v.visibleRows - 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d", v.firstRow + r);
    text(v.client.left + 2, gridRowTop(v, r) + 2, buf);
    for (int k = 0; k <= v.visibleYColumns; ++k)
        cell(r, k);
}

void EditorPainter::toggleCursor(int row, int visibleColumn) {
    EditorView& v = m_app.editor;
    v.cursorRect = cellInterior(v, row, visibleColumn);
    if (m_canvas) m_canvas->invertRect(v.cursorRect);
}

void EditorPainter::invertCursor() {
    const Rect& r = m_app.editor.cursorRect;
    if (m_canvas && r.width() > 0 && r.height() > 0) m_canvas->invertRect(r);
}

// Turns the cursor position into a table cell: firstYColumn 2 and cursorColumn 3 give table column
// 5. A zero leaves the input line empty, ready for typing.
void EditorPainter::showCurrentCell() {
    EditorView& v = m_app.editor;
    if (!m_app.table) return;
    v.currentRow = clamp16(std::clamp(v.firstRow + v.cursorRow, 0, kMaxRows - 1));
    v.currentColumn =
        clamp16(v.cursorColumn == 0 ? 0 : std::clamp(v.firstYColumn + v.cursorColumn, 1, 6));
    // The stored value is shown even beyond the count, where it is normally 0.0.
    const double value = (*m_app.table)[v.currentColumn].values[v.currentRow];
    if (value == 0.0) {
        v.inputLine = "";
    } else {
        const std::string s = formatCell(value);
        v.inputLine = std::string_view(s).substr(std::min(s.find_first_not_of(' '), s.size()));
    }
    v.inputEdited = false;
    inputLine();
}

int EditorPainter::inputWidth() const {
    return m_canvas ? m_canvas->textWidth(m_app.editor.inputLine.view()) : 0;
}

void EditorPainter::caret(int textWidth) {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const RasterOp previous = m_canvas->rasterOp();
    m_canvas->setRasterOp(RasterOp::Invert);
    const int x = v.client.left + textWidth + 2;
    line(x, v.client.top + 2, x, v.client.top + lh(v) - 3);
    m_canvas->setRasterOp(previous);
}

// Clearing removes the old caret as well, so the one inversion at the end leaves it visible.
void EditorPainter::inputLine() {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    m_canvas->fillRect(
        {v.client.left, v.client.top, v.client.left + v.client.width, v.client.top + lh(v)},
        kWhite);
    text(v.client.left + 2, v.client.top + 2, v.inputLine.view());
    caret(inputWidth());
}

void EditorPainter::appendedInput(int previousWidth) {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    caret(previousWidth);  // gone before the text is drawn, whatever the text's background
    text(v.client.left + 2, v.client.top + 2, v.inputLine.view());
    caret(inputWidth());
}

void EditorPainter::scrollOneLine(bool down) {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const Rect& from = down ? v.scrollLower : v.scrollUpper;
    const Rect& to = down ? v.scrollUpper : v.scrollLower;
    if (from.height() <= 0) return;
    m_canvas->copyBlock(to.left, to.top, to.width(), to.height(), from.left, from.top);
}

void fullPaint(AppState& app) {
    EditorPainter(app).fullPaint();
}
void drawHeadings(AppState& app) {
    EditorPainter(app).headings();
}
void drawRowNumbers(AppState& app) {
    EditorPainter(app).rowNumbers();
}
void drawColumn(AppState& app, int tableColumn) {
    EditorPainter(app).column(tableColumn);
}
void drawTopRow(AppState& app) {
    EditorPainter(app).topRow();
}
void drawBottomRow(AppState& app) {
    EditorPainter(app).bottomRow();
}
void toggleCursor(AppState& app, int row, int visibleColumn) {
    EditorPainter(app).toggleCursor(row, visibleColumn);
}
void showCurrentCell(AppState& app) {
    EditorPainter(app).showCurrentCell();
}

void repaintEditor(AppState& app) {
    if (app.editor.minimised) return;
    EditorPainter painter(app);
    painter.erase();
    painter.fullPaint();
}

// The order matters: the layout is computed from the reset positions and the paint uses the
// layout. While minimised the state is still reset and only the painting is skipped.
void refreshEditor(AppState& app) {
    resetCursor(app.editor);
    recomputeLayout(app.editor);
    repaintEditor(app);
}

// Centres the row where the table allows it: with 24 visible rows, row 50 gives firstRow 38 and
// cursorRow 12. Near the start firstRow stays 0 and the cursor moves instead, so row 5 gives
// cursorRow 5; the end works likewise. The row is clamped to the table first.
void showRowInEditor(AppState& app, int row) {
    EditorView& v = app.editor;
    resetCursor(v);
    const int i = std::clamp(row, 0, kMaxRows - 1);
    const int rows = std::max<int>(v.visibleRows, 1);
    v.firstRow = clamp16(std::clamp(i - v.visibleRows / 2, 0, kMaxRows - rows));
    v.cursorRow = clamp16(i - v.firstRow);
    v.currentRow = clamp16(i);
    v.currentColumn = 0;
    recomputeLayout(v);
    repaintEditor(app);
}

// [SECTION] cell text

std::string formatCell(double value) {
    // Fixed form is ten wide, so numbers line up on the right: 12.5 gives "    12.500". Magnitudes
    // from 1e5 up or 1e-5 down take the short form, as 123456 gives " 1.2e+05". Zero is tested
    // first because its logarithm is minus infinity, which would select the short form.
    char buf[64];
    // NaN fails the magnitude test and is printed by "%lf" as nan; infinities take "%g" (inf).
    if (value != 0.0 && std::fabs(std::log10(std::fabs(value))) >= 5.0)
        std::snprintf(buf, sizeof buf, " %1.2g", value);
    else
        std::snprintf(buf, sizeof buf, "%10.3lf", value);
    std::string s(buf);
    // Both supply a zero before a bare point: "-.5" becomes "-0.5", one character longer, while "
    // .5" becomes "0.5" and keeps its width.
    replaceAll(s, "-.", "-0.");
    replaceAll(s, " .", "0.");
    return s;
}

}  // namespace zepo
