/*
 * Draws the table editor into its off-screen surface: the input line on top, the column headings
 * in the second text line, the grid rows below. An EditorPainter is short-lived: the constructor
 * saves the canvas state and selects font, colours and opaque text, the drawing methods read the
 * view state in app.editor, and the destructor restores the canvas and has the window host update.
 * Cursor and caret are inversions, so a second draw at the same place removes them and callers
 * must keep them paired. While a HeldInputLine lives, drawing of the input line is noted as owed
 * and done once at its end.
 */
#include "table/editor_painting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/device_coordinate.h"
#include "state/app_state.h"
#include "table/cell_format.h"
#include "table/editor_layout.h"

namespace zepo {
namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);

/// The table column shown by visible column k (0 = X).
int tableColumnOf(const EditorView& view, int visibleColumn) {
    // Table column 0 is X, so the Y columns start at 1: with firstYColumn 5, k = 1 gives table
    // column 6.
    return visibleColumn == 0 ? 0 : view.firstYColumn + visibleColumn;
}

}  // namespace

// Without a table no surface is taken. A non-null m_canvas therefore also means that a table
// exists, which is why methods that read m_app.table may check the canvas alone.
EditorPainter::EditorPainter(AppState& app)
    : m_app(app), m_canvas(app.table ? app.editorSurface : nullptr) {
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

EditorPainter::~EditorPainter() {
    if (!m_canvas) return;
    m_canvas->restore();
    m_app.windows().updateEditor();
}

void EditorPainter::text(int x, int y, std::string_view s) {
    if (m_canvas && !s.empty()) m_canvas->textOut(x, y, Cp1252View(s));
}

void EditorPainter::line(int x0, int y0, int x1, int y1) {
    if (m_canvas) m_canvas->line(x0, y0, x1, y1);
}

void EditorPainter::erase() {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    // Takes the larger of client size and device resolution, so that no strip stays uncleared when
    // the two differ.
    const int w = std::max<int>(v.client.width, m_canvas->deviceCaps(DeviceCap::HorzRes));
    const int h = std::max<int>(v.client.height, m_canvas->deviceCaps(DeviceCap::VertRes));
    m_canvas->fillRect({0, 0, w, h}, kWhite);
}

void EditorPainter::fullPaint(TypedLine typed) {
    const EditorView& v = m_app.editor;
    if (!m_app.table) return;
    const int c = cellWidthPx(v);
    // The strip and X take 20 cells and each Y column 12, so one to six Y columns give 20 + 12 =
    // 32 to 20 + 72 = 92 cells.
    if (v.client.width < 32 * c || v.client.width > 92 * c || v.client.height < 4 * lineHeightPx(v))
        return;
    xColumnFrame();
    headings();
    yColumnGrid();
    rowNumbers();
    column(0);
    visibleYColumns();
    // The typed line survives only on the cell it was typed for; showCurrentCell replaces it with
    // the stored value.
    const bool keep = typed == TypedLine::Keep && v.inputEdited &&
                      rowUnderCursor(v) == v.currentRow && columnUnderCursor(v) == v.currentColumn;
    if (keep)
        inputLine();
    else
        showCurrentCell();
    // The cursor comes last, because cell() fills interiors with white and would wipe out an
    // earlier inversion.
    toggleCursor(v.cursorRow, v.cursorColumn);
}

void EditorPainter::xColumnFrame() {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const int c = cellWidthPx(v), l = lineHeightPx(v), L = v.client.left, T = v.client.top;
    // The input line and the headings stand above the grid: 10 rows of 16 pixels end at T + 12 *
    // 16 = T + 192.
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
    // The precision limits the read to the view's length, since a string_view need not end in a
    // null. The leading blank stands where Y headings have their plot marker.
    std::snprintf(buf, sizeof buf, " %-8.*s", static_cast<int>(name.size()), name.data());
    text(L + 5 * c + 2, T + l + 2, buf);
}

void EditorPainter::headings() {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    const int c = cellWidthPx(v), l = lineHeightPx(v), L = v.client.left, T = v.client.top,
              W = v.client.width;
    line(L, T + l, L + W - 1, T + l);
    line(L, T + 2 * l, L + W - 1, T + 2 * l);
    for (int k = 0; k < v.visibleYColumns; ++k) {
        // k counts Y columns from 0, while cellLeft and tableColumnOf count X as 0, hence k + 1.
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
    const int c = cellWidthPx(v), l = lineHeightPx(v), L = v.client.left, T = v.client.top,
              W = v.client.width;
    const int gridBottom = T + (v.visibleRows + 2) * l;
    // Starts at 32 cells, the right edge of the first Y column; xColumnFrame draws the left edge
    // at 20 cells.
    for (int x = L + 32 * c; x < L + W; x += kYColumnCells * c)
        line(x, T + 2 * l, x, gridBottom);
    // Starts at the third line, because headings() already draws the one at T + 2 * l.
    for (int y = T + 3 * l; y < gridBottom; y += l)
        line(L + 20 * c + 1, y, L + W - 1, y);
}

void EditorPainter::rowNumbers() {
    const EditorView& v = m_app.editor;
    for (int r = 0; r < v.visibleRows; ++r) {
        char buf[16];
        // A constant width of four and opaque text let a new number overwrite the old one without
        // clearing.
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
    // With count 5 and firstRow 3, grid rows 0 and 1 show table rows 3 and 4, and grid row 2 stays
    // blank. The second test keeps the index below kMaxRows whatever count says.
    if (tableRow < col.count && tableRow < kMaxRows)
        text(cellLeft(v, visibleColumn) + 2, gridRowTop(v, row) + 2,
             formatCell(col.values[tableRow]));
}

void EditorPainter::column(int tableColumn) {
    const EditorView& v = m_app.editor;
    const int k = visibleColumnOf(v, tableColumn);
    // A table column scrolled out of view has no visible column, so there is nothing to draw.
    if (k < 0) return;
    for (int r = 0; r < v.visibleRows; ++r)
        cell(r, k);
}

void EditorPainter::visibleYColumns() {
    const EditorView& v = m_app.editor;
    for (int k = 1; k <= v.visibleYColumns; ++k)
        column(tableColumnOf(v, k));
}

// Redraws the row that scrollOneLine(Up) leaves stale. firstRow must already hold its new value,
// since number and cells are derived from it; bottomRow does the same for Down.
void EditorPainter::topRow() {
    const EditorView& v = m_app.editor;
    if (v.visibleRows < 1) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d", v.firstRow);
    text(v.client.left + 2, gridRowTop(v, 0) + 2, buf);
    for (int k = 0; k <= v.visibleYColumns; ++k)
        cell(0, k);
}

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
    // Remembered even without a canvas, so that invertCursor later works on the right cell.
    v.cursorRect = cellInterior(v, row, visibleColumn);
    if (m_canvas) m_canvas->invertRect(v.cursorRect);
}

void EditorPainter::invertCursor() {
    const Rect& r = m_app.editor.cursorRect;
    if (m_canvas && r.width() > 0 && r.height() > 0) m_canvas->invertRect(r);
}

void EditorPainter::showCurrentCell() {
    EditorView& v = m_app.editor;
    if (!m_app.table) return;
    // Both must be set before the lookup below, which uses them as indexes.
    v.currentRow = rowUnderCursor(v);
    v.currentColumn = columnUnderCursor(v);
    // The stored value is shown even beyond the count, where it is normally 0.0.
    const double value = (*m_app.table)[v.currentColumn].values[v.currentRow];
    if (value == 0.0) {
        v.inputLine = "";
    } else {
        const std::string s = formatCell(value);
        // formatCell pads 25 to "    25.000", which becomes "25.000" here. The min turns an
        // all-blank text into an empty one, as substr would throw on npos.
        v.inputLine = std::string_view(s).substr(std::min(s.find_first_not_of(' '), s.size()));
    }
    v.inputEdited = false;
    inputLine();
}

int EditorPainter::inputWidth() const {
    return m_canvas ? m_canvas->textWidth(m_app.editor.inputLine.text()) : 0;
}

void EditorPainter::caret(int textWidth) {
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    // The other lines rely on the constructor's CopyPen, so the raster op is put back afterwards.
    const RasterOp previous = m_canvas->rasterOp();
    m_canvas->setRasterOp(RasterOp::Invert);
    const int x = v.client.left + textWidth + 2;
    line(x, v.client.top + 2, x, v.client.top + lineHeightPx(v) - 3);
    m_canvas->setRasterOp(previous);
}

void EditorPainter::inputLine() {
    if (!m_canvas) return;
    EditorView& v = m_app.editor;
    if (v.inputLineHeld) {
        v.inputLineOwed = true;
        return;
    }
    m_canvas->fillRect({v.client.left, v.client.top, v.client.left + v.client.width,
                        v.client.top + lineHeightPx(v)},
                       kWhite);
    text(v.client.left + 2, v.client.top + 2, v.inputLine.view());
    caret(inputWidth());
}

// Nothing is cleared, so the text may only have grown; a shorter one would leave old characters
// behind. With 8-pixel characters, "12" becoming "123" moves the caret from left + 18 to left +
// 26.
void EditorPainter::appendedInput(int previousWidth) {
    if (!m_canvas) return;
    EditorView& v = m_app.editor;
    if (v.inputLineHeld) {  // the whole line is drawn when it is shown
        v.inputLineOwed = true;
        return;
    }
    caret(previousWidth);  // gone before the text is drawn, whatever the text's background
    text(v.client.left + 2, v.client.top + 2, v.inputLine.view());
    caret(inputWidth());
}

void EditorPainter::scrollOneLine(ScrollDirection direction) {
    const bool down = direction == ScrollDirection::Down;
    if (!m_canvas) return;
    const EditorView& v = m_app.editor;
    // Down copies the lower rectangle onto the upper one, which moves the content up by a line.
    const Rect& from = down ? v.scrollLower : v.scrollUpper;
    const Rect& to = down ? v.scrollUpper : v.scrollLower;
    if (from.height() <= 0) return;
    m_canvas->copyBlock(to.left, to.top, to.width(), to.height(), from.left, from.top);
}

HeldInputLine::HeldInputLine(AppState& app) : m_app(app) {
    // This is one flag and not a count, so the first holder to end lifts the hold.
    m_app.editor.inputLineHeld = true;
}

HeldInputLine::~HeldInputLine() {
    EditorView& v = m_app.editor;
    v.inputLineHeld = false;
    // The flag is cleared first, otherwise inputLine() would merely note the line as owed again.
    if (std::exchange(v.inputLineOwed, false)) EditorPainter(m_app).inputLine();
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

void repaintEditor(AppState& app, TypedLine typed) {
    if (app.editor.minimised) return;
    // One painter serves both steps, so the window is updated once, after the finished picture.
    EditorPainter painter(app);
    painter.erase();
    painter.fullPaint(typed);
}

}  // namespace zepo
