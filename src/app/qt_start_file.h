#pragma once

#include <QString>

namespace zepo {

struct AppState;
class FrameWindow;

/// Loads the data file named on the command line as "Laden ..." loads a chosen one, with its
/// companion profile; a name relative to the working directory is made absolute first. A file
/// that cannot be loaded gives the usual message and leaves the table as it was.
void loadStartFile(AppState& app, const QString& file);

/// The start-up of the frame's documents, one step after the other: the windows and the offer
/// to restore a journal (alone: nothing opens over it), then the start file (not over a
/// restored table, which stays without a file name), then the About box.
void openStartDocuments(FrameWindow& frame, AppState& app, const QString& file);

}  // namespace zepo
