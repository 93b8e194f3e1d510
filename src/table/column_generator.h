#pragma once

#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// CREA_PROC, dialog 16 "X-Spalte erzeugen": the start, end and step texts of the X-column
/// generator.
class ColumnGeneratorDialog : public CommonDialog {
public:
    static constexpr int kTemplate = 16;
    static constexpr int kStartField = 101;
    static constexpr int kEndField = 102;
    static constexpr int kStepField = 103;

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
