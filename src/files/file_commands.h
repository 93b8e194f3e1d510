#pragma once

#include <string_view>

namespace zepo {

struct AppState;

/// File commands 101-104: load, save, save as, delete.
void fileCommand(AppState& app, int id);
/// Every diagram and formula setting back to its default (the profile of an empty name).
void restoreProfileDefaults(AppState& app);

/// Loads a text data file into the table and the point list, then its profile; the current
/// path and title follow. "Keine Daten" and false when no values were read.
bool loadDataFile(AppState& app, std::string_view path);

enum class SaveResult {
    Written,
    NothingToWrite,  ///< no points or no path: silent, as if nothing had been asked
    Failed,          ///< the user has been told
};
/// Writes the point list and the profile beside it, under the hourglass.
SaveResult saveDataFile(AppState& app, std::string_view path);

}  // namespace zepo
