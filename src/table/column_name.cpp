/*
 * Lets the user rename one table column. editColumnName puts the column index into
 * app.editor.nameEditColumn before the dialog runs, because both dialog methods look the column up
 * there; the heading is redrawn only after OK.
 */
#include "table/column_name.h"

#include <cstring>
#include <string>

#include "state/app_state.h"
#include "table/editor_painting.h"

namespace zepo {

ColumnNameDialog::ColumnNameDialog(AppState& app)
    : CommonDialog(app.dialogMemory.name), m_app(app) {}

void ColumnNameDialog::fillControls(DialogControls& controls) {
    if (!m_app.table) return;
    const Column& col = (*m_app.table)[m_app.editor.nameEditColumn];
    // The scan stops after 9 bytes, so a name that fills them without a terminator is not read any
    // further.
    controls.setItemText(kNameField, Cp1252View(std::string_view(col.name, strnlen(col.name, 9))));
}

bool ColumnNameDialog::readControls(DialogControls& controls) {
    if (!m_app.table) return true;
    const int index = m_app.editor.nameEditColumn;
    const std::string name = controls.itemText(kNameField).substr(0, kMaxNameLength);
    setColumnName((*m_app.table)[index], name.empty() ? defaultColumnName(index) : name.c_str());
    return true;
}

void editColumnName(AppState& app, int column) {
    if (!app.table || column < 0 || column >= kColumnCount) return;
    app.editor.nameEditColumn = static_cast<int16_t>(column);
    ColumnNameDialog dialog(app);
    if (runDialog(app, dialog, ColumnNameDialog::kTemplate) != IDOK) return;
    EditorPainter p(app);
    if (column == 0)
        p.xColumnFrame();
    else
        p.headings();
}

}  // namespace zepo
