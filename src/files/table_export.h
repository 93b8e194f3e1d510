#pragma once

namespace zepo {

struct AppState;

/// "Tabelle exportieren ...": the save dialog, the overwrite question, then every filled
/// column of the table as a CSV file, written whole or not at all.
void exportTableAsCsv(AppState& app);
/// The same; true when the file was written.
bool exportedTableAsCsv(AppState& app);

}  // namespace zepo
