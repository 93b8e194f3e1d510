#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_reader.h"

namespace zepo {

struct AppState;

/// "&Laden ...": asks about unsaved changes, then loads the file chosen.
void loadChosenFile(AppState& app);
/// "&Sichern": the current file, after the overwrite question; true when it was written.
bool saveCurrentFile(AppState& app);
/// The command "&Sichern": the current file; without one, a table with unsaved changes (one
/// restored after a crash, say) goes to a file chosen, and an unchanged one nowhere.
void saveCommand(AppState& app);
/// "&Sichern als ...": a file chosen, which becomes the current one; true when written.
bool saveAsChosenFile(AppState& app);
/// "&Löschen ...": deletes the file chosen, after the question.
void deleteChosenFile(AppState& app);
/// "Sichern", or "Sichern als ..." while there is no current file; true when it was written.
bool saveTable(AppState& app);
/// Every diagram and formula setting back to its default (the profile of an empty name).
void restoreProfileDefaults(AppState& app);

/// A string-table file-type list (cp1252) with '|' between its entries, as the file dialogs
/// take it; the string's own last character is its separator. Empty when there is none.
std::string fileTypeList(int stringId);
/// "Soll die Datei\n<path>\n<what happens>" with OK and Cancel and the stop sign; true on OK.
bool askAboutFile(AppState& app, const std::filesystem::path& path, const char* whatHappensUtf8);
/// Tells the user that path could not be written.
void reportUnwritten(AppState& app, const std::filesystem::path& path);
/// Tells the user why path was not read: no regular file, or it could not be read.
void reportUnread(AppState& app, const std::filesystem::path& path, ReadFailure why);

/// Loads a text data file into the table and the point list, then its profile; the current
/// path and title follow. "Keine Daten" and false when no values were read; a file that is
/// no regular file or cannot be read is reported as such and changes nothing.
bool loadDataFile(AppState& app, const std::filesystem::path& path);

enum class SaveResult {
    Written,
    NothingToWrite,  ///< no points or no path: silent, as if nothing had been asked
    Failed,          ///< the user has been told
};
/// Writes the point list and the profile beside it, under the hourglass; under a ".csv" name
/// the whole table as CSV instead of the point list. A profile that exists but cannot be read
/// is left as it is, and the user is told.
SaveResult saveDataFile(AppState& app, const std::filesystem::path& path);

}  // namespace zepo
