#pragma once

// The application's one table: allocated at start-up, reset by "Neu" and freed at the end.

namespace zepo {

struct AppState;

enum class WithParabola { No, Yes };

/// Sets the default formula texts, allocates the table zero-filled and resets it with the
/// parabola. False (and no table) when memory is short.
bool allocateTable(AppState& app);
void resetTable(AppState& app, WithParabola parabola);
void freeTable(AppState& app);

}  // namespace zepo
