/*
 * Applies a typed formula to every point of the diagram, or fills a table column with it.
 * transformX, transformY and linkAxes return at once without data; otherwise they copy the points
 * for undo, change them in place and end in publishPoints. fillYColumn works from table column to
 * table column and does neither. The formulas run through app.formula, whose X and Y variables
 * linkAxes and fillYColumn set themselves.
 */
#include "formula/formula_transforms.h"

#include <algorithm>
#include <string>

#include "formula/formula_evaluator.h"
#include "model/point_list.h"
#include "platform/replace_all.h"
#include "state/app_state.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

enum class Axis { X, Y };

/// The undo copy first, so that the plotter's undo can take the transform back.
void saveForUndo(AppState& app) {
    // Must run before the first value changes, as the transforms overwrite the points in place.
    copyPointList(*app.backupPoints, *app.currentPoints);
}

/// Extents, the points back into X and A, and the diagram drawn anew.
void publishPoints(AppState& app) {
    computeExtents(app, *app.currentPoints);
    pointsToTable(app);
    app.windows().repaintPlotter();
}

int pointCount(const PointList& p) {
    // Keeps the loops within 0..kMaxRows even if the stored count is negative or too large.
    return std::clamp<int>(p.count, 0, kMaxRows);
}

void transformAxis(AppState& app, std::string_view formula, Axis axis) {
    if (!app.dataReady()) return;
    saveForUndo(app);
    if (!formula.empty() && formula.front() != '@') {
        // The value being transformed is X, whichever letter the user wrote for it.
        std::string f(formula);
        // "2*Y+1" becomes "2*X+1", so a y of 3 turns into 7.
        replaceAll(f, "Y", "X");
        replaceAll(f, "y", "X");
        PointList& p = *app.currentPoints;
        double* values = axis == Axis::X ? p.x : p.y;
        const int n = pointCount(p);
        for (int i = 0; i < n; ++i)
            values[i] = app.formula.evaluateWithX(f, values[i]);
    }
    publishPoints(app);
}

}  // namespace

void transformX(AppState& app, std::string_view formula) {
    transformAxis(app, formula, Axis::X);
}

void transformY(AppState& app, std::string_view formula) {
    transformAxis(app, formula, Axis::Y);
}

void linkAxes(AppState& app, std::string_view formula) {
    if (!app.dataReady()) return;
    saveForUndo(app);
    std::string f(formula);
    // Upper case is needed below, where the first character is compared with 'Y' and 'X' only.
    replaceAll(f, "y", "Y");
    replaceAll(f, "x", "X");
    if (f.size() > 2) {
        PointList& p = *app.currentPoints;
        double* target = f[0] == 'Y' ? p.y : f[0] == 'X' ? p.x : nullptr;
        // For "Y=X*2" this leaves "X*2", and the point (3, 5) becomes (3, 6).
        const std::string_view expression = std::string_view(f).substr(2);
        FormulaVariables& v = app.formula.variables();
        const int n = pointCount(p);
        for (int i = 0; i < n; ++i) {
            // Both variables are loaded before the target is written, so "Y=Y+X" adds to the
            // point's old y.
            v['X'] = p.x[i];
            v['Y'] = p.y[i];
            const double result = app.formula.evaluate(expression);
            if (target) target[i] = result;
        }
    }
    publishPoints(app);
}

bool fillYColumn(AppState& app, int column, std::string_view formula, int xCount) {
    // Column 0 is refused because it supplies the X values read in the loop.
    if (!app.table || column < 1 || column >= kColumnCount) return false;
    const int n = std::min(xCount, kMaxRows);
    if (formula.empty() || n <= 0) return false;
    DataTable& t = *app.table;
    for (int i = 0; i < n; ++i) {
        app.formula.variables()['X'] = t[0].values[i];
        t[column].values[i] = app.formula.evaluate(formula);
    }
    t[column].count = static_cast<int16_t>(n);
    return true;
}

}  // namespace zepo
