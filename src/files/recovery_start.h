#pragma once

#include <cstdint>
#include <string>

namespace zepo {

struct AppState;

/// This instance keeps its recovery journal in the user's state folder (the caller holds the
/// single-instance lock). Says once when that folder cannot be written.
void enableRecovery(AppState& app);
/// The same with the folder and the user given; an empty folder turns recovery off silently.
void useRecoveryFolder(AppState& app, std::string folder, uint32_t uid);
/// At start-up, once the table exists: offers to restore what a run that did not end
/// cleanly left in the journal.
void offerRecovery(AppState& app);

}  // namespace zepo
