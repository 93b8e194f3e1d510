#include "app/qt_start_file.h"

#include <QFileInfo>

#include "files/file_commands.h"
#include "platform/desktop.h"
#include "platform/qt_text.h"
#include "state/app_state.h"
#include "table/undo_commands.h"

namespace zepo {

void loadStartFile(AppState& app, const QString& file) {
    // The path travels as the file dialog's answer does; the load refuses what is no regular
    // file, as "Laden ..." does.
    loadDataFile(app, QFileInfo(file).filesystemAbsoluteFilePath());
    recordUndoStep(app);  // a step of its own, as "Laden ..." is
}

}  // namespace zepo
