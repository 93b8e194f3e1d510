#pragma once

namespace zepo {

struct AppState;

/// Brings the editor forward for a command of the menu "&Spalte"; false without a table.
bool bringEditorForward(AppState& app);

/// A command of the menu "&Spalte": the frame forwards it to the editor, which comes forward
/// first; the command works on its current column.
template <auto Command>
void onEditorColumn(AppState& app) {
    if (bringEditorForward(app)) Command(app);
}

}  // namespace zepo
