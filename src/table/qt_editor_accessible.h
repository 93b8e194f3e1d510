#pragma once

// The editor for assistive technology: a table of the grid's rows and columns with their
// headings, whose cells say "A, Zeile 5, 25.000", and the events that tell a screen reader
// when the cursor moves or a value arrives.

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <array>
#include <cstdint>

#include "platform/qt_accessible_events.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace zepo {

struct AppState;
class EditorWidget;

/// The accessible interface for the editor widget; Qt asks the factory for it.
QAccessibleInterface* editorAccessibleFactory(const QString& className, QObject* object);

/// The editor widget's table interface; the cells are its children, row by row.
class EditorAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    EditorAccessible(EditorWidget* editor, AppState& app);
    ~EditorAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    /// The table row and column of the editor's cursor.
    int currentRow() const;
    int currentColumn() const;
    EditorWidget* editor() const;
    AppState& app() const { return m_app; }

private:
    AppState& m_app;
    mutable QHash<int, QAccessible::Id> m_cells;
};

/// Tells assistive technology what changed since the last call: focus to the current cell when
/// the cursor moved, value and name changes for cells whose values changed. Cheap to call after
/// every handler; nothing happens while no assistive technology listens.
class EditorAnnouncer {
public:
    void announce(EditorWidget& editor, AppState& app);
    /// The editor got the focus: the current cell is announced as focused.
    void focusIn(EditorWidget& editor, AppState& app);
    AccessibleEventSink& events() { return m_events; }

private:
    void send(QAccessibleInterface* iface, QAccessible::Event type);

    AccessibleEventSink m_events;
    bool m_known = false;
    int m_row = -1;
    int m_column = -1;
    std::array<int16_t, 7> m_counts{};
    uint64_t m_valuesHash = 0;
    QString m_cellName;
};

}  // namespace zepo
