#pragma once

// Whether the table holds changes that no file has, and the question before they would be
// lost. A change is found by comparing the table with the state last seen, so that every
// command, key and reading that changes it counts without marking it itself.

#include "files/journal_file.h"
#include "model/unsaved_table_data.h"

namespace zepo {

struct AppState;

/// Compares the table with the state last seen: a difference sets the flag and goes to the
/// journal. Returns the flag. Cheap enough for every reading of a measurement.
bool noteTableChanges(AppState& app);
/// The flag, with the latest changes noted.
inline bool tableModified(AppState& app) {
    return noteTableChanges(app);
}
/// The table as it is now has no unsaved changes (start-up, save, load, "Neu"); the journal
/// this run wrote is deleted (not one a run before left, which is still to be offered).
void markTableSaved(AppState& app);
/// The table as it is now was restored from the journal: unsaved, and journaled on from here.
void markTableRestored(AppState& app);

enum class Leaving { Program, ForNew, ForLoad };
/// With unsaved changes, asks whether to save them first (Yes: save, No: discard, Cancel);
/// true when the caller may go on. Without changes, true at once.
bool mayLeaveTable(AppState& app, Leaving why);
/// The program ends cleanly: the journal goes.
void leaveCleanly(AppState& app);
/// Says once that recovery is off when the journal could not be written.
void reportRecoveryOff(AppState& app);

}  // namespace zepo
