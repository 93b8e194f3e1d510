#pragma once

#include "resources/command_ids.h"

namespace zepo {

struct AppState;

/// Position of the menu-bar title that a command highlights while it runs, or -1.
int menuTitlePosition(int id);

/// HWND_PROC's command handling: highlights the group's title, runs the command, un-highlights.
void dispatchCommand(AppState& app, int id);

/// The command's handler alone: no title highlight, no check for the table, no change notes.
void runCommand(AppState& app, int id);

/// Start-up command CmdStartUp without the windows: allocateTable; false when it failed.
bool startUpData(AppState& app);

}  // namespace zepo
