/*
 * Asks for a target, formats the table and writes it, giving up with false at the first step that
 * is declined or fails. mayLeaveTable relies on that result: only after true does it mark the
 * table saved.
 */
#include "files/table_export.h"

#include <filesystem>
#include <optional>
#include <string>

#include "files/atomic_write.h"
#include "files/csv_table.h"
#include "files/export_target.h"
#include "files/file_commands.h"
#include "files/native_path.h"
#include "platform/wait_cursor.h"
#include "state/app_state.h"

namespace zepo {

bool exportedTableAsCsv(AppState& app) {
    // Formatted here just to see whether there is anything to export; the form isn't known until
    // the dialog closes.
    if (formatTableAsCsv(*app.table).empty()) {
        app.desktop.showMessage("Keine Daten", "ZEPO", MB_OK | MB_ICONSTOP);
        return false;
    }
    // Built once and kept in app.files; later exports renew only the suggested name.
    if (!app.files.tableExportDialog)
        app.files.tableExportDialog = FileDialogRequest{
            FileDialogRequest::Kind::Save,
            "Tabelle exportieren ...",
            "CSV-Dateien (*.CSV)|*.csv|CSV-Dateien mit Semikolon und Dezimalkomma (*.CSV)|*.csv|",
            1,
            "",
            "",
            "CSV",
            false};
    FileDialogRequest& request = *app.files.tableExportDialog;
    request.initialName = exportFileName(app.files.currentTitle.view(), "CSV");
    const std::optional<std::filesystem::path> chosen = app.desktop.chooseFile(request);
    if (!chosen) return false;
    if (fileExists(*chosen) && !askAboutFile(app, *chosen, "überschrieben werden?")) return false;
    // filterIndex counts from 1, so 2 is the semicolon filter.
    const std::string csv =
        formatTableAsCsv(*app.table, request.filterIndex == 2 ? CsvForm::German : CsvForm::Rfc4180);
    WaitCursor waiting(app.desktop);
    const bool written = !refusesWriting(*chosen) && writeFileAtomically(*chosen, csv);
    // Ended before the failure message, which waits for the user.
    waiting.end();
    if (!written) reportUnwritten(app, *chosen);
    return written;
}

void exportTableAsCsv(AppState& app) {
    exportedTableAsCsv(app);
}

}  // namespace zepo
