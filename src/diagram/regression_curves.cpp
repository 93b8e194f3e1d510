/*
 * Draws a curve over the diagram by evaluating a function at regularly spaced pixel columns and
 * joining the results with a polyline. Both entry points share sampleAndDraw and differ in the
 * function they pass and in how the right end is treated. Each column is mapped back to x,
 * evaluated, and mapped forward to a row, so app.diagramState must already hold the mapping of the
 * current drawing. Only the regression curve also sets a caption.
 */
#include "diagram/regression_curves.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "diagram/diagram_painter.h"
#include "formula/formula_evaluator.h"
#include "formula/formula_functions.h"
#include "state/app_state.h"

namespace zepo {
namespace {

// Included admits the column of xMax, which is sampled when a step lands on it.
enum class LastColumn { Excluded, Included };
enum class LastPoint { Drawn, Dropped };

/// Samples the columns of xMin to xMax every (p1 - p0) / 100 columns, at least every second
/// one, and draws the kept (column, row) points as one polyline. Returns how many points were
/// kept, or -1 when no memory could be had for them.
template <typename Curve>
int sampleAndDraw(AppState& app, DiagramPainter& painter, LastColumn last, LastPoint dropLast,
                  Curve&& curve) {
    const DiagramState& s = app.diagramState;
    if (!app.currentPoints) return 0;
    const PointList& points = *app.currentPoints;
    const int p0 = toPixelX(s, points.xMin, painter.errors);
    const int p1 = toPixelX(s, points.xMax, painter.errors);
    if (p1 < p0) return 0;
    const int step = std::max((p1 - p0) / 100, 2);

    // Room for every step plus both ends: columns 100 to 450 give step 3 and capacity 118, while
    // the loop takes at most 117 samples, the last at column 448.
    const int capacity = (p1 - p0) / step + 2;
    const std::unique_ptr<Point[]> kept(new (std::nothrow) Point[capacity]);
    if (!kept) {
        app.desktop.showMessage("NO ROOM", "ZEPO", 0);
        return -1;
    }
    int count = 0;
    for (int p = p0; last == LastColumn::Included ? p <= p1 : p < p1; p += step) {
        const double y = curve(fromPixelX(s, p));
        assert(count < capacity && "curve samples beyond their reservation");
        kept[count++] = Point{p, toPixelY(s, y, painter.errors)};
    }
    // The returned count still includes a dropped point. With two samples and Dropped nothing is
    // drawn, yet the caller sees 2.
    const int drawn = dropLast == LastPoint::Dropped && count > 0 ? count - 1 : count;
    if (drawn >= 2) painter.dc.polyline(std::span<const Point>(kept.get(), drawn));
    return count;
}

}  // namespace

void drawRegressionCurve(AppState& app, DiagramPainter& p, RegressionKind kind) {
    if (!app.currentPoints) return;
    const RegressionFit fit =
        computeRegression(kind, regressionPoints(*app.currentPoints),
                          app.diagramState.scaleOk ? LastDrawing::Scaled : LastDrawing::Unscaled);
    // Without a fit the caption stays as it was.
    if (!fit.ok) return;
    FormulaRandom unused;  // the library functions below never draw random numbers
    MathErrorHandler& errors = app.mathNotice;
    // Errors in evaluating the curve go to app.mathNotice, those of the pixel mapping to the
    // painter's own handler.
    const auto value = [&](double x) {
        switch (kind) {
            case RegressionKind::Linear:
                return fit.b * x + fit.a;
            case RegressionKind::Power:
                return fit.a * formulaPower(x, fit.b, errors);
            case RegressionKind::Exponential:
                return fit.a *
                       applyFormulaFunction(FormulaFunction::Exp, fit.b * x, errors, unused);
            case RegressionKind::Logarithmic:
                return fit.a + fit.b * applyFormulaFunction(FormulaFunction::Ln, x, errors, unused);
        }
        return 0.0;
    };
    const int kept = sampleAndDraw(app, p, LastColumn::Excluded, LastPoint::Dropped, value);
    // Also covers the -1 of a failed allocation.
    if (kept < 2) return;
    char r[32];
    // An R of 98.76 gives "R= 98.8 % ", and the equation follows directly after the blank.
    std::snprintf(r, sizeof r, "R= %3.1lf %% ", fit.R);
    p.curveCaption = std::string(r) + regressionEquation(kind, fit);
}

void drawFunctionCurve(AppState& app, DiagramPainter& p, std::string_view formula) {
    // The count is ignored: a function curve has no caption that depends on it.
    sampleAndDraw(app, p, LastColumn::Included, LastPoint::Drawn,
                  [&](double x) { return app.formula.evaluateWithX(formula, x); });
}

}  // namespace zepo
