/*
 * Draws the enabled regression curves, then the user's function, and writes the caption of the
 * last one above the plot. The two steps share the painter's curveCaption, so the curves must be
 * drawn before the caption.
 */
#include "diagram/diagram_curves.h"

#include <string>

#include "diagram/diagram_painter.h"
#include "diagram/regression_curves.h"
#include "state/app_state.h"

namespace zepo {

void drawDiagramCurves(AppState& app, DiagramPainter& p) {
    const DiagramSettings& d = app.diagram;
    // Without this a caption from earlier curves would stay when none is enabled.
    p.curveCaption = "";
    if (d.Regress) {
        if (d.Rlin) drawRegressionCurve(app, p, RegressionKind::Linear);
        if (d.Rpot) drawRegressionCurve(app, p, RegressionKind::Power);
        if (d.Rexp) drawRegressionCurve(app, p, RegressionKind::Exponential);
        if (d.Rlog) drawRegressionCurve(app, p, RegressionKind::Logarithmic);
    }
    // Tested apart from Regress. Being last, the function's caption replaces that of a regression.
    if (d.Rfunk) {
        // A copy: evaluating must not see the stored text change under it.
        const std::string formula = app.formulaTexts.functionFormula.str();
        drawFunctionCurve(app, p, formula);
        p.curveCaption = "f(x)=" + formula;
    }
}

void drawCurveCaption(AppState& app, DiagramPainter& p, int height) {
    const DiagramState& s = app.diagramState;
    const FontChoice& font = app.diagram.fonts.Formel;
    createOutputFont(p, font, 0, height);
    p.dc.setTextColour(font.rgbColors);
    p.dc.setTextAlign(TA_LEFT | TA_BOTTOM);
    // Text is aligned by its bottom edge: plotTop 90 and charHeight 12 put that edge at 86.
    p.dc.textOut(s.plotLeft, s.plotTop - p.charHeight / 3, p.curveCaption.text());
    releaseOutputFont(p);
}

}  // namespace zepo
