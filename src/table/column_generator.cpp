/*
 * Asks for a start, an end and a step and fills column X from them. The dialog only moves texts
 * between its fields and app.formulaTexts; generateXColumn evaluates those texts once runDialog
 * has returned IDOK, so a field may hold an expression, and the stored texts fill the fields the
 * next time.
 */
#include "table/column_generator.h"

#include "formula/formula_evaluator.h"
#include "state/app_state.h"
#include "table/column_operations.h"
#include "table/editor_painting.h"

namespace zepo {

ColumnGeneratorDialog::ColumnGeneratorDialog(AppState& app)
    : CommonDialog(app.dialogMemory.crea), m_app(app) {}

void ColumnGeneratorDialog::fillControls(DialogControls& controls) {
    controls.setItemText(kStartField, m_app.formulaTexts.columnStart.text());
    controls.setItemText(kEndField, m_app.formulaTexts.columnEnd.text());
    controls.setItemText(kStepField, m_app.formulaTexts.columnStep.text());
}

bool ColumnGeneratorDialog::readControls(DialogControls& controls) {
    m_app.formulaTexts.columnStart = controls.itemText(kStartField);
    m_app.formulaTexts.columnEnd = controls.itemText(kEndField);
    m_app.formulaTexts.columnStep = controls.itemText(kStepField);
    return true;
}

void generateXColumn(AppState& app) {
    if (!app.table) return;
    ColumnGeneratorDialog dialog(app);
    if (runDialog(app, dialog, ColumnGeneratorDialog::kTemplate) != IDOK) return;
    const double start = app.formula.evaluate(app.formulaTexts.columnStart.view());
    const double end = app.formula.evaluate(app.formulaTexts.columnEnd.view());
    const double step = app.formula.evaluate(app.formulaTexts.columnStep.view());
    // A refused fill leaves the column as it was, so there is nothing to redraw.
    if (!fillXColumn((*app.table)[0], start, end, step)) return;
    EditorPainter p(app);
    p.invertCursor();
    p.column(0);
    p.invertCursor();
}

}  // namespace zepo
