#pragma once

#include "resources/x_column_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// CREA_PROC, dialog 16 "X-Spalte erzeugen": the start, end and step texts of the X-column
/// generator.
class ColumnGeneratorDialog : public CommonDialog {
public:
    static constexpr int kTemplate = x_column_dialog::kTemplate;
    static constexpr int kStartField = x_column_dialog::kStartField;
    static constexpr int kEndField = x_column_dialog::kEndField;
    static constexpr int kStepField = x_column_dialog::kStepField;

    explicit ColumnGeneratorDialog(AppState& app);

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;

private:
    AppState& m_app;
};

/// Runs dialog 16 and, on OK, fills column X from the evaluated texts and redraws it. Invalid
/// input is refused silently.
void generateXColumn(AppState& app);

}  // namespace zepo
