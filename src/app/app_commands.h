#pragma once

// The commands that the frame serves itself, without a subsystem of their own.

#include "resources/command_ids.h"

namespace zepo {

struct AppState;

/// "&Neu": after the questions, an empty table and every setting at its default.
void newDocument(AppState& app);
/// "&Sort X": after the question, the points sorted by X and written back to the table.
void sortX(AppState& app);
/// "&ENDE": the close message to the frame.
void closeFrame(AppState& app);
/// "&Bildschirm": the diagram on the whole screen.
void openFullScreen(AppState& app);
/// The window menu: its two child entries and its arranging commands.
void editorWindowEntry(AppState& app);
void plotterWindowEntry(AppState& app);
void arrangeIcons(AppState& app);
void sideBySide(AppState& app);
void cascadeChildren(AppState& app);
/// Commands with an id of their own but no action.
void doNothing(AppState& app);

/// A system command of a maximised child, as it arrives through the menu bar.
void childSystemCommand(AppState& app, int command);
template <int Command>
void childSystemCommand(AppState& app) {
    childSystemCommand(app, Command);
}

}  // namespace zepo
