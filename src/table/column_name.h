#pragma once

#include "resources/column_name_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// NAME_PROC, dialog 21: the name of app.editor.nameEditColumn, at most 7 characters; an empty
/// entry restores the default name.
class ColumnNameDialog : public CommonDialog {
public:
    static constexpr int kTemplate = column_name_dialog::kTemplate;
    static constexpr int kNameField = column_name_dialog::kNameField;
    static constexpr int kMaxNameLength = 7;

    explicit ColumnNameDialog(AppState& app);

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;

private:
    AppState& m_app;
};

/// Runs the name dialog for column and, on OK, redraws its heading.
void editColumnName(AppState& app, int column);

}  // namespace zepo
