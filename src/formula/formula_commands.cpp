#include "formula/formula_commands.h"

#include "formula/formula_procedures.h"
#include "formula/formula_transforms.h"
#include "state/app_state.h"
#include "table/editor_painting.h"

namespace zepo {
namespace {

/// Runs one of the CRE2_PROC dialogs; true when it ended with OK.
bool runFormulaDialog(AppState& app, int templateId) {
    FormulaDialog dialog(app);
    return runDialog(app, dialog, templateId) == IDOK;
}

}  // namespace

void transformXCommand(AppState& app) {
    if (!app.dataReady()) return;
    if (runFormulaDialog(app, kTransformXDialog))
        transformX(app, app.formulaTexts.xCalcFormula.view());
}

void transformYCommand(AppState& app) {
    if (!app.dataReady()) return;
    if (runFormulaDialog(app, kTransformYDialog))
        transformY(app, app.formulaTexts.yCalcFormula.view());
}

void linkAxesCommand(AppState& app) {
    if (!app.dataReady()) return;
    if (runFormulaDialog(app, kLinkAxesDialog))
        linkAxes(app, app.formulaTexts.xyCalcFormula.view());
}

void functionCommand(AppState& app) {
    if (!app.dataReady()) return;
    // Only the formula is kept; the diagram draws it when its options ask for it. The
    // plotter is drawn anew so that a curve on show follows the new formula at once.
    if (runFormulaDialog(app, kFunctionDialog)) app.windows().repaintPlotter();
}

void calculatorCommand(AppState& app) {
    if (!app.dataReady()) return;
    CalculatorDialog dialog(app);
    runDialog(app, dialog, kCalculatorDialog);
}

void generateYColumn(AppState& app) {
    if (!app.table) return;
    const int column = app.editor.currentColumn;
    if (column < 1 || column >= kColumnCount) return;
    // The rows are those of column X when the dialog opened.
    const int rows = (*app.table)[0].count;
    if (!runFormulaDialog(app, kYColumnDialog)) return;
    if (!fillYColumn(app, column, app.formulaTexts.yColumnFormula.view(), rows)) return;
    EditorPainter p(app);
    p.invertCursor();
    p.column(column);
    p.invertCursor();
}

}  // namespace zepo
