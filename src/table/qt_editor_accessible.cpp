/*
 * Presents the editor's grid to assistive technology as a Qt accessible table and reports changes
 * in it as events. The factory wraps an editor widget in a table interface, which creates cell
 * interfaces on demand and keeps them until it is destroyed itself. Cells and table read the
 * shared application state at the moment they are asked. The announcer instead keeps a snapshot of
 * cursor, counts, value hash and cell name, and each announce call compares the state with it,
 * sends the differences and then renews it.
 */
#include "table/qt_editor_accessible.h"

#include <QAccessibleTableCellInterface>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "platform/qt_canvas.h"
#include "platform/qt_text.h"
#include "state/app_state.h"
#include "table/editor_layout.h"
#include "table/editor_reading.h"
#include "table/editor_window.h"

namespace zepo {
namespace {

/// One cell of the editor's table. It holds no text of its own: everything is read from the
/// table when asked, so a value that arrives is never stale.
class EditorCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Row and column are zero-based table positions, not positions in the visible part, so a cell
    // keeps its identity while the grid scrolls.
    EditorCellAccessible(EditorWidget* editor, AppState& app, int row, int column)
        : m_editor(editor), m_app(app), m_row(row), m_column(column) {}

    // The guarded pointer turns null when the widget is destroyed, so a cell that outlives it
    // reports itself invalid instead of reaching into freed memory.
    bool isValid() const override { return !m_editor.isNull(); }
    // A cell has no QObject behind it, so Qt cannot find it through one; cellAt has to register it
    // explicitly.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_editor ? m_editor->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_editor ? QAccessible::queryAccessibleInterface(m_editor) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    // The name is the spoken form and the value is the text as shown in the grid. Other kinds of
    // text, and a missing table, give an empty string.
    QString text(QAccessible::Text t) const override {
        if (!m_app.table) return {};
        switch (t) {
            case QAccessible::Name:
                return fromCp1252(Cp1252View(spokenCell(*m_app.table, m_row, m_column)));
            case QAccessible::Value:
                return fromCp1252(Cp1252View(shownCellText(*m_app.table, m_row, m_column)));
            default:
                return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        const bool current = isSelected();
        s.selected = current;
        s.focused = current && m_editor && m_editor->hasFocus();
        // A cell scrolled out of view still exists for the screen reader; it is only marked
        // invisible and offscreen.
        s.invisible = s.offscreen = visibleRect().isEmpty();
        return s;
    }

    // Qt expects screen coordinates here, while visibleRect works in the widget's own.
    QRect rect() const override {
        const QRect r = visibleRect();
        if (r.isEmpty() || !m_editor) return {};
        return QRect(m_editor->mapToGlobal(r.topLeft()), r.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override {
        const EditorView& v = m_app.editor;
        return v.currentRow == m_row && v.currentColumn == m_column;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    /// The cell's interior in the widget's logical pixels, empty while it is scrolled away.
    QRect visibleRect() const {
        // With firstRow 10 and visibleRows 8, table row 12 is grid row 2, while row 18 would be
        // grid row 8 and gives an empty rectangle.
        if (!m_editor) return {};
        const EditorView& v = m_app.editor;
        const int gridRow = m_row - v.firstRow;
        const int visibleColumn = visibleColumnOf(v, m_column);
        if (gridRow < 0 || gridRow >= v.visibleRows || visibleColumn < 0) return {};
        const Rect r = cellInterior(v, gridRow, visibleColumn);
        const double ratio = m_editor->ratio();
        // A QRect built from two points includes its bottom right corner, hence the -1: logical
        // edges 10 and 50 cover pixels 10 to 49, a width of 40.
        return QRect(QPoint(toLogical(r.left, ratio), toLogical(r.top, ratio)),
                     QPoint(toLogical(r.right, ratio) - 1, toLogical(r.bottom, ratio) - 1));
    }

    QPointer<EditorWidget> m_editor;
    AppState& m_app;
    int m_row;
    int m_column;
};

// Hashes the whole value arrays, including rows beyond a column's count. A changed count alone
// does not alter the hash, so announce compares the counts separately.
uint64_t hashValues(const DataTable& table) {
    // FNV-1a over the columns' values: a change anywhere shows, at a few microseconds a call.
    uint64_t h = 1469598103934665603ull;
    for (const Column& c : table.columns) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.values);
        for (std::size_t i = 0; i < sizeof c.values; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    }
    return h;
}

}  // namespace

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* editorAccessibleFactory(const QString&, QObject* object) {
    auto* editor = dynamic_cast<EditorWidget*>(object);
    return editor ? new EditorAccessible(editor, editor->app()) : nullptr;
}

// [SECTION] EditorAccessible

EditorAccessible::EditorAccessible(EditorWidget* editor, AppState& app)
    : QAccessibleWidget(editor, QAccessible::Table, QStringLiteral("EDITOR")), m_app(app) {}

// The cells belong to this table: no QObject's destruction would remove them from Qt's registry,
// so they are deleted here by id.
EditorAccessible::~EditorAccessible() {
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

EditorWidget* EditorAccessible::editor() const {
    return static_cast<EditorWidget*>(widget());
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: the caller gets a void pointer and treats it as this base class, whose
    // address differs from that of the object's first base.
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString EditorAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return QStringLiteral("EDITOR");
    return QAccessibleWidget::text(t);
}

int EditorAccessible::rowCount() const {
    return kMaxRows;
}

int EditorAccessible::columnCount() const {
    return kColumnCount;
}

int EditorAccessible::childCount() const {
    return rowCount() * columnCount();
}

// Children count row by row. With seven columns, index 30 is row 4, column 2, and indexOfChild
// turns that back into 4 * 7 + 2 = 30.
QAccessibleInterface* EditorAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return cellAt(index / kColumnCount, index % kColumnCount);
}

int EditorAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // Cells of another table are refused, since their row and column would give a plausible but
    // wrong index.
    if (!cell || cell->table() != this) return -1;
    return cell->rowIndex() * kColumnCount + cell->columnIndex();
}

// Takes screen coordinates and tries just the rows in view. Columns out of view have empty
// rectangles, which contain no point.
QAccessibleInterface* EditorAccessible::childAt(int x, int y) const {
    for (int column = 0; column < kColumnCount; ++column) {
        for (int gridRow = 0; gridRow < m_app.editor.visibleRows; ++gridRow) {
            QAccessibleInterface* cell = cellAt(m_app.editor.firstRow + gridRow, column);
            if (cell && cell->rect().contains(x, y)) return cell;
        }
    }
    return nullptr;
}

QAccessibleInterface* EditorAccessible::focusChild() const {
    return editor()->hasFocus() ? cellAt(currentRow(), currentColumn()) : nullptr;
}

// Creates a cell on first request and returns the same interface from then on. Positions outside
// the table give null, which announce relies on after focusIn.
QAccessibleInterface* EditorAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    const int key = row * kColumnCount + column;
    if (const auto found = m_cells.constFind(key); found != m_cells.cend())
        return QAccessible::accessibleInterface(*found);
    auto* cell = new EditorCellAccessible(editor(), m_app, row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QList<QAccessibleInterface*> EditorAccessible::selectedCells() const {
    return {cellAt(currentRow(), currentColumn())};
}

QString EditorAccessible::columnDescription(int column) const {
    if (!m_app.table || column < 0 || column >= kColumnCount) return {};
    return fromCp1252(Cp1252View(columnName((*m_app.table)[column])));
}

QString EditorAccessible::rowDescription(int row) const {
    return QString::fromStdString(rowHeading(row));
}

// Clamped so that cellAt receives a valid row whatever the editor's state holds; currentColumn
// does the same.
int EditorAccessible::currentRow() const {
    return std::clamp<int>(m_app.editor.currentRow, 0, kMaxRows - 1);
}

int EditorAccessible::currentColumn() const {
    return std::clamp<int>(m_app.editor.currentColumn, 0, kColumnCount - 1);
}

// [SECTION] EditorAnnouncer

void EditorAnnouncer::send(QAccessibleInterface* iface, QAccessible::Event type) {
    if (!iface) return;
    QAccessibleEvent event(iface, type);
    m_events.send(event);
}

void EditorAnnouncer::announce(EditorWidget& editor, AppState& app) {
    // Leaving early keeps the old snapshot and also saves hashing the whole table while nobody
    // listens.
    if (!m_events.listening() || !app.table) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&editor);
    auto* table = iface ? dynamic_cast<EditorAccessible*>(iface) : nullptr;
    if (!table) return;  // the program's factory is not installed
    const int row = table->currentRow();
    const int column = table->currentColumn();
    std::array<int16_t, kColumnCount> counts{};
    for (int c = 0; c < kColumnCount; ++c)
        counts[static_cast<std::size_t>(c)] = (*app.table)[c].count;
    const uint64_t hash = hashValues(*app.table);
    // The first call has no snapshot to compare with, so it reports no value change but treats the
    // cursor as moved.
    const bool valuesChanged = m_known && (hash != m_valuesHash || counts != m_counts);
    const bool moved = !m_known || row != m_row || column != m_column;

    if (valuesChanged) {
        // The cell the cursor was on is where a committed value went; other changes (a load,
        // a generated column) come as one change of the whole table.
        QAccessibleInterface* old = table->cellAt(m_row, m_column);
        // If a value is committed in row 4 and the cursor goes on to row 5, the old cell is row 4
        // and its name differs from the stored one, so the change is reported for that cell alone.
        // After focusIn the old cell is null and the whole table is reported.
        if (old && old->text(QAccessible::Name) != m_cellName) {
            QAccessibleValueChangeEvent value(old, old->text(QAccessible::Value));
            m_events.send(value);
            send(old, QAccessible::NameChanged);
            QAccessibleTableModelChangeEvent change(table,
                                                    QAccessibleTableModelChangeEvent::DataChanged);
            change.setFirstRow(m_row);
            change.setLastRow(m_row);
            change.setFirstColumn(m_column);
            change.setLastColumn(m_column);
            m_events.send(change);
        } else {
            QAccessibleTableModelChangeEvent change(table,
                                                    QAccessibleTableModelChangeEvent::DataChanged);
            change.setFirstRow(0);
            change.setLastRow(kMaxRows - 1);
            change.setFirstColumn(0);
            change.setLastColumn(kColumnCount - 1);
            m_events.send(change);
        }
    }
    QAccessibleInterface* cell = table->cellAt(row, column);
    // Focus follows the value events, so the committed value is told before the cell the cursor
    // has reached.
    if (moved && editor.hasFocus()) send(cell, QAccessible::Focus);
    m_known = true;
    m_row = row;
    m_column = column;
    m_counts = counts;
    m_valuesHash = hash;
    // The name is stored for the cell now under the cursor, as the next call compares that cell
    // with it.
    m_cellName = cell ? cell->text(QAccessible::Name) : QString();
}

void EditorAnnouncer::focusIn(EditorWidget& editor, AppState& app) {
    // The current row is clamped to 0 or more, so -1 differs from it and counts as a move.
    m_row = -1;  // the current cell is told as if the cursor had just come to it
    announce(editor, app);
}

}  // namespace zepo
