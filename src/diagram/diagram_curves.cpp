#include "diagram/diagram_curves.h"

#include <string>

#include "diagram/drawing_tools.h"
#include "state/app_state.h"
#include "stats/regression_curves.h"

namespace zepo {

void drawDiagramCurves(AppState& app) {
    DiagramState& s = app.diagramState;
    const DiagramSettings& d = app.diagram;
    s.curveCaption = "";
    if (d.Regress) {
        if (d.Rlin) drawRegressionCurve(app, RegressionKind::Linear);
        if (d.Rpot) drawRegressionCurve(app, RegressionKind::Power);
        if (d.Rexp) drawRegressionCurve(app, RegressionKind::Exponential);
        if (d.Rlog) drawRegressionCurve(app, RegressionKind::Logarithmic);
    }
    if (d.Rfunk) {
        // A copy: evaluating must not see the stored text change under it.
        const std::string formula = app.formulaTexts.functionFormula.str();
        drawFunctionCurve(app, formula);
        s.curveCaption = "f(x)=" + formula;
    }
}

void drawCurveCaption(AppState& app, int height) {
    DiagramState& s = app.diagramState;
    Canvas* dc = s.drawingDC;
    if (!dc) return;
    const FontChoice& font = app.diagram.fonts.Formel;
    createOutputFont(s, *dc, font, 0, height);
    dc->setTextColour(font.rgbColors);
    dc->setTextAlign(TA_LEFT | TA_BOTTOM);
    dc->textOut(s.plotLeft, s.plotTop - s.charHeight / 3, s.curveCaption.view());
    releaseOutputFont(s, *dc);
}

}  // namespace zepo
