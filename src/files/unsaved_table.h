#pragma once

// Whether the table holds changes that no file has, and the question before they would be
// lost. A change is found by comparing the table with the state last seen, so that every
// command, key and reading that changes it counts without marking it itself.

#include "files/journal_file.h"
#include "model/unsaved_table_data.h"
#include "platform/session_end_request.h"

namespace zepo {

struct AppState;

/// Compares the table with the state last seen: a difference sets the flag and goes to the
/// journal. Returns the flag. Cheap enough for every reading of a measurement.
bool noteTableChanges(AppState& app);
/// The flag, with the latest changes noted.
inline bool tableModified(AppState& app) {
    return noteTableChanges(app);
}
/// What a file was given: the whole table (CSV) or X and A alone (a text data file).
enum class SavedAs { WholeTable, PointsOnly };
/// The table as it is now has no unsaved changes (start-up, save, load, "Neu"); the journal
/// this run wrote is deleted (not one a run before left, which is still to be offered). Saved
/// as points, a table that holds more than X and A stays unsaved and journaled.
void markTableSaved(AppState& app, SavedAs what = SavedAs::WholeTable);
/// What of table a file of X and A alone cannot hold, cp1252 ("Spalten B, C und
/// Spaltennamen"); empty when it holds nothing more.
std::string beyondPoints(const DataTable& table);
/// The table as it is now was restored from the journal: unsaved, and journaled on from here.
void markTableRestored(AppState& app);

/// Whether anything would be lost without a save: changes to the table, or a value typed into
/// the input line and not committed.
bool unsavedData(AppState& app);

enum class Leaving { Program, ForNew, ForLoad, ForTransfer };
/// With unsaved changes (a value typed and not committed counts), asks whether to save them
/// first (Yes: save, No: discard, Cancel); true when the caller may go on. Where the current
/// file cannot hold the whole table, the question says what it lacks and offers the export
/// of the whole table besides. Without changes, true at once.
bool mayLeaveTable(AppState& app, Leaving why);
/// The program ends cleanly: the journal goes.
void leaveCleanly(AppState& app);
/// The program ends without asking (logout, a closed terminal): the latest changes go to the
/// journal, and the journal to the disk, for the next start to offer.
void keepForNextStart(AppState& app);
/// The session manager asks before the session ends. With unsaved data, the question is asked
/// where the manager lets the program talk to the user (Abbrechen cancels the session's end);
/// whatever stays unsaved goes to the journal on the disk, for the next start to offer.
void answerSessionEnd(AppState& app, SessionEndRequest& request);
/// Says once that recovery is off when the journal could not be written.
void reportRecoveryOff(AppState& app);
/// The same said without waiting for the user, while a measurement or another long operation
/// goes on.
void noticeRecoveryOff(AppState& app);

}  // namespace zepo
