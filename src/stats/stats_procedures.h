#pragma once

// The dialogs "Regressionen" (REG_PROC, template 8) and "Mittelwerte" (MW_PROC, template 9).
// Both open with placeholders and compute on a 500 ms timer that fires once per opening, so
// the dialog is on the screen before the work starts.

#include "resources/mean_values_dialog.h"
#include "resources/regressions_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// A dialog of the common pattern that starts a 500 ms timer when it opens and does its work
/// when that fires, once; OK or closing stops the timer.
class DelayedWorkDialog : public CommonDialog {
public:
    using CommonDialog::CommonDialog;
    static constexpr int kDelayMs = 500;

    void onTimer(DialogControls& controls) final;

protected:
    void fillControls(DialogControls& controls) final;
    bool readControls(DialogControls& controls) final;
    /// The controls as they stand until the timer fires.
    virtual void showPlaceholders(DialogControls& controls) = 0;
    virtual void work(DialogControls& controls) = 0;
};

/// REG_PROC: the four equations of the current points, one line each (105 to 108).
class RegressionsProc : public DelayedWorkDialog {
public:
    explicit RegressionsProc(AppState& app);
    static constexpr int kTemplate = regressions_dialog::kTemplate;

protected:
    void showPlaceholders(DialogControls& controls) override;
    void work(DialogControls& controls) override;

private:
    AppState& m_app;
};

/// MW_PROC: mean, variance, standard deviation and standard error of x (110 to 113) and of
/// y (114 to 117), as "%lg".
class MeanValuesProc : public DelayedWorkDialog {
public:
    explicit MeanValuesProc(AppState& app);
    static constexpr int kTemplate = mean_values_dialog::kTemplate;

protected:
    void showPlaceholders(DialogControls& controls) override;
    void work(DialogControls& controls) override;

private:
    AppState& m_app;
};

}  // namespace zepo
