#include "app/qt_start_file.h"

#include <QFileInfo>

#include "files/file_commands.h"
#include "platform/desktop.h"
#include "platform/qt_text.h"
#include "state/app_state.h"

namespace zepo {

void loadStartFile(AppState& app, const QString& file) {
    const QFileInfo info(file);
    // A FIFO or a device would block the open or never end; it holds no data file.
    if (info.exists() && !info.isFile()) {
        app.desktop.showMessage("Keine Daten", "ZEPO", MB_OK | MB_ICONSTOP);
        return;
    }
    // The path travels as the file dialog's answer does.
    loadDataFile(app, toCp1252(info.absoluteFilePath()));
}

}  // namespace zepo
