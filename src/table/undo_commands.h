#pragma once

// Undo and redo of the table and the point list: the two commands, and the step that each
// user action which may change them leaves behind.

namespace zepo {

struct AppState;

/// The table and the point list as they stand are where the history starts, without a step.
void startUndoHistory(AppState& app);
/// Ends the step of a user action. Nothing while a command runs, so that a measurement, a
/// recorder's run or a dialog's changes make one step when their command ends.
void recordUndoStep(AppState& app);

/// Whether the commands would do anything now: not while another command runs.
bool undoAvailable(const AppState& app);
bool redoAvailable(const AppState& app);
/// "&Rückgängig": the table and the point list as they were before the last step.
void undoLastStep(AppState& app);
/// "&Wiederholen": the step taken back made again.
void redoNextStep(AppState& app);

}  // namespace zepo
