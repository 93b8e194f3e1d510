#pragma once

#include <cstdint>

#include "platform/fixed_text.h"

namespace zepo {

struct AppState;

/// The editor's view state; one instance for the run.
struct EditorView {
    int16_t cellWidth = 8;
    int16_t lineHeight = 16;
    int16_t firstRow = 0;
    int16_t firstYColumn = 0;
    int16_t cursorRow = 0;
    int16_t cursorColumn = 0;
    int16_t currentRow = 0;
    int16_t currentColumn = 0;
    int16_t visibleRows = 0;
    int16_t visibleYColumns = 0;
    FixedText<80> inputLine;
    bool fullSize = false;
};

/// Back to the origin: cursor on row 0 of X, first row 0, first Y column A, input line empty.
void resetEditorView(EditorView& view);
/// Repaints the whole editor surface and shows it.
void refreshEditor(AppState& app);
/// Scrolls the editor so that table row sits in the cursor's column, and shows it.
void showRowInEditor(AppState& app, int row);

}  // namespace zepo
