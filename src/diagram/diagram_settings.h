#pragma once

namespace zepo {

struct AppState;

struct DiagramSettings {};

/// Sets the diagram defaults and allocates both point lists; false after "Zuwenig Speicher".
bool initDiagramSettings(AppState& app);
void releasePointLists(AppState& app);

}  // namespace zepo
