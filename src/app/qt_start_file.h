#pragma once

#include <QString>

namespace zepo {

struct AppState;

/// Loads the data file named on the command line as "Laden ..." loads a chosen one, with its
/// companion profile; a name relative to the working directory is made absolute first. A file
/// that cannot be loaded gives the usual message and leaves the table as it was.
void loadStartFile(AppState& app, const QString& file);

}  // namespace zepo
