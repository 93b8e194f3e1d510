#pragma once

// The diagram at start-up and at the end: its defaults and the two point lists.

namespace zepo {

struct AppState;

/// Sets the diagram defaults and allocates both point lists; false after "Zuwenig Speicher".
bool initDiagramSettings(AppState& app);
void releasePointLists(AppState& app);

}  // namespace zepo
