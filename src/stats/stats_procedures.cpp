/*
 * Fills the two statistics dialogs in two stages. On opening, fillControls has the derived dialog
 * put up its waiting state and starts the timer; the tick then calls work, which computes from the
 * current points and writes the results into the controls. Nothing is computed again while the
 * dialog stays open, and OK has no input to carry back into the state.
 */
#include "stats/stats_procedures.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "resources/mean_values_dialog.h"
#include "resources/regressions_dialog.h"
#include "state/app_state.h"
#include "stats/mean_values.h"
#include "stats/regression.h"

namespace zepo {
namespace {

// This array and the three below run in parallel: index i means the same fit in each, so entries
// must be added or moved in all four together.
constexpr int kLineIds[] = {regressions_dialog::kLinearLine, regressions_dialog::kPowerLine,
                            regressions_dialog::kExponentialLine,
                            regressions_dialog::kLogarithmicLine};
constexpr const char* kPlaceholders[] = {"LIN:", "POT:", "EXP:", "LOG:"};
constexpr const char* kWorking[] = {
    "Lineare Regression wird berechnet", "Potentielle Regression wird berechnet",
    "Exponentielle Regression wird berechnet", "Logarithmische Regression wird berechnet"};
constexpr RegressionKind kKinds[] = {RegressionKind::Linear, RegressionKind::Power,
                                     RegressionKind::Exponential, RegressionKind::Logarithmic};

constexpr int kFirstValueId = mean_values_dialog::kFirstXValue;  ///< x's four, then y's
// The loops reach the controls as first id + i, so the ids must be consecutive: with 110 as the
// first, i = 7 is y's last, 117.
constexpr int kValueCount = 2 * mean_values_dialog::kValuesPerAxis;

}  // namespace

// [SECTION] the delayed work of both dialogs

void DelayedWorkDialog::fillControls(DialogControls& controls) {
    showPlaceholders(controls);
    controls.setTimer(kDelayMs);
}

void DelayedWorkDialog::onTimer(DialogControls& controls) {
    // Stopped before the work, so that no further tick repeats it.
    controls.setTimer(0);
    if (memory().closing) return;  // a tick that was already queued when the dialog closed
    work(controls);
}

bool DelayedWorkDialog::readControls(DialogControls& controls) {
    controls.setTimer(0);
    return true;
}

// [SECTION] Regressionen

RegressionsProc::RegressionsProc(AppState& app)
    : DelayedWorkDialog(app.dialogMemory.reg), m_app(app) {}

void RegressionsProc::showPlaceholders(DialogControls& controls) {
    for (std::size_t i = 0; i < std::size(kLineIds); ++i)
        controls.setItemText(kLineIds[i], Cp1252View(kPlaceholders[i]));
}

void RegressionsProc::work(DialogControls& controls) {
    // Without a point list the spans are empty, and each fit ends as not computable through its
    // check for two points.
    const RegressionPoints points =
        m_app.currentPoints ? regressionPoints(*m_app.currentPoints) : RegressionPoints{};
    // Only the linear fit looks at this; the others test the extents.
    const LastDrawing drawing =
        m_app.diagramState.scaleOk ? LastDrawing::Scaled : LastDrawing::Unscaled;
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        controls.setItemText(kLineIds[i], Cp1252View(kWorking[i]));
        const RegressionFit fit = computeRegression(kKinds[i], points, drawing);
        controls.setItemText(kLineIds[i], Cp1252View(regressionLine(kKinds[i], fit)));
    }
}

// [SECTION] Mittelwerte

MeanValuesProc::MeanValuesProc(AppState& app)
    : DelayedWorkDialog(app.dialogMemory.mw), m_app(app) {}

void MeanValuesProc::showPlaceholders(DialogControls& controls) {
    for (int i = 0; i < kValueCount; ++i)
        controls.enableItem(kFirstValueId + i, false);
}

void MeanValuesProc::work(DialogControls& controls) {
    const PointList* points = m_app.currentPoints.get();
    // Clamped before the cast, because a negative count would turn into a huge size_t.
    const auto n =
        static_cast<std::size_t>(points ? std::clamp<int>(points->count, 0, kMaxRows) : 0);
    const auto show = [&](int firstId, const double* values) {
        // No points: nothing to show rather than a mean of 0 / 0.
        if (n == 0) {
            for (int i = 0; i < mean_values_dialog::kValuesPerAxis; ++i)
                controls.setItemText(firstId + i, "");
            return;
        }
        const SeriesStatistics s = seriesStatistics(std::span<const double>(values, n));
        // The order decides which control gets which value: firstId + 2 is the standard deviation,
        // 112 for x.
        const double shown[] = {s.mean, s.variance, s.standardDeviation, s.standardError};
        for (int i = 0; i < mean_values_dialog::kValuesPerAxis; ++i) {
            char text[32];
            // %lg keeps six significant digits, so 1234567 appears as 1.23457e+06.
            std::snprintf(text, sizeof text, "%lg", shown[i]);
            controls.setItemText(firstId + i, Cp1252View(text));
        }
    };
    // A null pointer is harmless here: n is 0 then, and show returns before it uses values.
    show(kFirstValueId, points ? points->x : nullptr);
    show(mean_values_dialog::kFirstYValue, points ? points->y : nullptr);
    for (int i = 0; i < kValueCount; ++i)
        controls.enableItem(kFirstValueId + i, true);
}

}  // namespace zepo
