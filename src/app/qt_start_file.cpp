#include "app/qt_start_file.h"

#include <QFileInfo>

#include "app/frame_window.h"
#include "files/file_commands.h"
#include "files/unsaved_table.h"
#include "platform/desktop.h"
#include "platform/qt_text.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "table/undo_commands.h"

namespace zepo {

void loadStartFile(AppState& app, const QString& file) {
    // The path travels as the file dialog's answer does; the load refuses what is no regular
    // file, as "Laden ..." does.
    loadDataFile(app, QFileInfo(file).filesystemAbsoluteFilePath());
    recordUndoStep(app);  // a step of its own, as "Laden ..." is
}

void openStartDocuments(FrameWindow& frame, AppState& app, const QString& file) {
    frame.command(CmdStartUp);
    // A restored table is unsaved: the start file would replace it.
    if (!file.isEmpty() && !tableModified(app)) loadStartFile(app, file);
    frame.command(CmdAbout);
}

}  // namespace zepo
