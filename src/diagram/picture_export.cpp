/*
 * Asks for a target file, renders the plotter in the format its name calls for and writes the
 * result. Cancelling the dialog or declining to overwrite ends the command quietly, while an
 * unknown ending or a failed write is reported.
 */
#include "diagram/picture_export.h"

#include <filesystem>
#include <optional>
#include <string>

#include "files/atomic_write.h"
#include "files/export_target.h"
#include "files/file_commands.h"
#include "files/native_path.h"
#include "platform/picture_format.h"
#include "platform/utf8_path.h"
#include "platform/wait_cursor.h"
#include "state/app_state.h"

namespace zepo {

void saveDiagramPicture(AppState& app) {
    FileDialogRequest request{
        FileDialogRequest::Kind::Save,
        "Bild sichern ...",
        "PNG-Bilder (*.PNG)|*.png|SVG-Grafiken (*.SVG)|*.svg|PDF-Dokumente (*.PDF)|*.pdf|",
        1,
        exportFileName(app.files.currentTitle.view(), "PNG"),
        "",
        "PNG",
        false};
    const std::optional<std::filesystem::path> chosen = app.desktop.chooseFile(request);
    if (!chosen) return;
    // The ending of the chosen name decides, not the filter picked in the dialog.
    const std::optional<PictureFormat> format = pictureFormatOf(utf8Of(chosen->filename()));
    if (!format) {
        const std::string text =
            "Die Datei\n" + shownPath(*chosen) + "\nhat keine der Endungen .png, .svg oder .pdf.";
        app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
        return;
    }
    if (fileExists(*chosen) && !askAboutFile(app, *chosen, "überschrieben werden?")) return;
    WaitCursor waiting(app.desktop);
    const std::string picture = app.windows().plotterPicture(*format);
    // The chain stops at the first failure, so an empty picture never replaces an existing file;
    // whichever step fails, reportUnwritten follows.
    const bool written =
        !picture.empty() && !refusesWriting(*chosen) && writeFileAtomically(*chosen, picture);
    waiting.end();
    if (!written) reportUnwritten(app, *chosen);
}

}  // namespace zepo
