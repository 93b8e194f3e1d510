/*
 * Carries out the file commands: load, save, save as and delete, with their dialogs, questions and
 * messages. The commands choose a path and ask about an existing file; loadDataFile and
 * saveDataFile then do the work for a given path and keep the table, the point list, the backup
 * list and the profile in step. A path becomes the current file only after its data were loaded or
 * written. Texts are put together in cp1252, so UTF-8 literals with umlauts are converted first.
 * Wait cursors end before a message appears.
 */
#include "files/file_commands.h"

#include <memory>
#include <string>

#include "files/atomic_write.h"
#include "files/csv_table.h"
#include "files/file_reader.h"
#include "files/native_path.h"
#include "files/settings_profile.h"
#include "files/text_data_file.h"
#include "files/unsaved_table.h"
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "platform/utf8_path.h"
#include "platform/wait_cursor.h"
#include "resources/menu_resource.h"
#include "state/app_state.h"
#include "table/editor_flows.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

// The request is built on the first use and kept in the FileState; later calls drop first and
// return the kept object, with whatever was changed in it since.
FileDialogRequest& dialogRequest(std::optional<FileDialogRequest>& kept, FileDialogRequest first) {
    if (!kept) kept = std::move(first);
    return *kept;
}

FileDialogRequest& loadRequest(FileState& files) {
    // The tables that "Tabelle exportieren ..." writes load as well.
    return dialogRequest(files.loadDialog,
                         {FileDialogRequest::Kind::Open, "Laden ...",
                          fileTypeList(1) + "CSV-Dateien (*.CSV)|*.csv|", 1, "", "", "TXT", true});
}

FileDialogRequest& saveRequest(FileState& files) {
    // No overwrite prompt of the dialog's own: the program asks itself.
    return dialogRequest(files.saveDialog, {FileDialogRequest::Kind::Save, "Sichern als ...",
                                            fileTypeList(3), 1, "", "", "TXT", false});
}

FileDialogRequest& deleteRequest(FileState& files) {
    return dialogRequest(files.deleteDialog, {FileDialogRequest::Kind::Open, cp1252("Löschen ..."),
                                              "", 1, "*.*", "", "*", true});
}

// The path, the shown title and the plotter's caption change together here, so that they cannot
// name different files.
void becomeCurrentFile(AppState& app, const std::filesystem::path& path) {
    app.files.currentPath = path;
    app.files.currentTitle = shownPath(fileTitleOf(path));
    app.windows().setPlotterCaption(app.files.currentTitle.text());
}

/// The current file's own name once there is one, so that a name cp1252 cannot show is
/// offered as it is; "PARABEL.TXT" before.
std::filesystem::path initialFileName(const FileState& files) {
    if (!files.currentPath.empty()) return fileTitleOf(files.currentPath);
    return pathFromUtf8(cp1252ToUtf8(files.currentTitle.text()));
}

void reportRowsLeftOut(AppState& app, int rowsInFile) {
    const std::string text = cp1252("Die Datei enthält ") + std::to_string(rowsInFile) +
                             " Zeilen mit Werten; die Tabelle hat nur die ersten " +
                             std::to_string(kMaxRows) + " aufgenommen.";
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONINFORMATION);
}

/// An existing file that could not be read, and so was not replaced either.
void reportKept(AppState& app, const std::filesystem::path& path) {
    const std::string text = "Die Datei\n" + shownPath(path) +
                             cp1252("\nkonnte nicht gelesen werden und wurde nicht überschrieben.");
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
}

}  // namespace

// The question about the present table comes before the dialog, so refusing it or cancelling the
// dialog leaves the table as it is.
void loadChosenFile(AppState& app) {
    if (!mayLeaveTable(app, Leaving::ForLoad)) return;
    FileDialogRequest& request = loadRequest(app.files);
    request.initialName = initialFileName(app.files);
    const std::optional<std::filesystem::path> chosen = app.desktop.chooseFile(request);
    if (chosen) loadDataFile(app, *chosen);
}

bool saveCurrentFile(AppState& app) {
    const std::filesystem::path path = app.files.currentPath;
    if (fileExists(path) && !askAboutFile(app, path, "überschrieben werden?")) return false;
    // NothingToWrite counts as false too, so a caller that wants to go on only after a real save
    // can rely on the result.
    return saveDataFile(app, path) == SaveResult::Written;
}

void saveCommand(AppState& app) {
    // Without a current file an unmodified table opens no dialog: the empty path goes on to
    // saveDataFile, which returns NothingToWrite for it.
    if (app.files.currentPath.empty() && tableModified(app))
        saveAsChosenFile(app);
    else
        saveCurrentFile(app);
}

bool saveAsChosenFile(AppState& app) {
    FileDialogRequest& request = saveRequest(app.files);
    request.initialName = initialFileName(app.files);
    const std::optional<std::filesystem::path> chosen = app.desktop.chooseFile(request);
    if (!chosen) return false;
    // The dialog was set up without a prompt of its own, so this is the one question before an
    // existing file is replaced.
    if (fileExists(*chosen) && !askAboutFile(app, *chosen, "überschrieben werden?")) return false;
    if (saveDataFile(app, *chosen) != SaveResult::Written) return false;
    // Only after the write: a failed or refused save leaves the former file current, and the next
    // save goes there.
    becomeCurrentFile(app, *chosen);
    return true;
}

void deleteChosenFile(AppState& app) {
    const std::optional<std::filesystem::path> chosen =
        app.desktop.chooseFile(deleteRequest(app.files));
    if (!chosen) return;
    if (fileExists(*chosen) && !askAboutFile(app, *chosen, "gelöscht werden?")) return;
    deleteFile(*chosen);  // a failure is not reported; the profile stays
}

std::string fileTypeList(int stringId) {
    // The string table is UTF-8 source; the desktop takes cp1252 like every other text.
    std::string list = cp1252(Utf8View(loadString(stringId)));
    if (list.empty()) return list;
    // The list ends with its own separator, whichever character that is: "Text#*.txt#" becomes
    // "Text|*.txt|".
    const char separator = list.back();
    for (char& c : list)
        if (c == separator) c = '|';
    return list;
}

bool askAboutFile(AppState& app, const std::filesystem::path& path, const char* whatHappensUtf8) {
    const std::string text =
        cp1252("Soll die Datei\n") + shownPath(path) + "\n" + cp1252(Utf8View(whatHappensUtf8));
    // Only OK agrees; any other result of the message box counts as a no.
    return app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OKCANCEL | MB_ICONSTOP) == IDOK;
}

void reportUnwritten(AppState& app, const std::filesystem::path& path) {
    const std::string text = "Die Datei\n" + shownPath(path) + "\nkonnte nicht geschrieben werden.";
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
}

void reportUnread(AppState& app, const std::filesystem::path& path, ReadFailure why) {
    const char* what = why == ReadFailure::NotRegularFile ? "ist keine gewöhnliche Datei."
                                                          : "konnte nicht gelesen werden.";
    const std::string text = "Die Datei\n" + shownPath(path) + "\n" + cp1252(Utf8View(what));
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
}

bool loadDataFile(AppState& app, const std::filesystem::path& path) {
    if (!app.dataReady()) return false;
    PointList& current = *app.currentPoints;
    WaitCursor waiting(app.desktop);
    // The backup is what the failure exits below copy back, because the reader may already have
    // changed the current list.
    copyPointList(*app.backupPoints, current);

    TextTableResult read;
    ReadFailure failure = ReadFailure::None;
    if (isCsvPath(path)) {
        // Needs no copy of the table, unlike the text branch: readCsvTable writes only once the
        // file is accepted.
        read = readCsvFile(path, *app.table, failure);
    } else if (!path.empty()) {
        TextFileSource source(path);
        if (source.isOpen()) {
            // The row reader writes into the table as it goes: kept, should the file fail.
            const auto before = std::make_unique<DataTable>(*app.table);
            read = readTextTable(source, *app.table, current);
            // Asked again after the reading, since a file that opened well can still fail on the
            // way; the table then gets its copy back.
            failure = source.failure();
            if (failure != ReadFailure::None) *app.table = *before;
        } else {
            failure = source.failure();
        }
    }
    // The three refusals are tested in this order because a failed or refused file also has a
    // count of 0 and would otherwise be reported as having no data. Each puts the point list back
    // and ends the wait cursor before its message. An empty path reads nothing and ends at the
    // count test.
    if (failure != ReadFailure::None) {
        copyPointList(current, *app.backupPoints);
        waiting.end();
        reportUnread(app, path, failure);
        return false;
    }
    if (!read.problem.empty()) {
        copyPointList(current, *app.backupPoints);
        waiting.end();
        const std::string text =
            "Die Datei\n" + shownPath(path) + "\nwurde nicht geladen:\n" + read.problem;
        app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
        return false;
    }
    if (read.count == 0) {
        copyPointList(current, *app.backupPoints);
        waiting.end();
        app.desktop.showMessage("Keine Daten", "ZEPO", MB_OK | MB_ICONSTOP);
        return false;
    }
    // A CSV file fills only the table, so its points are made from it here; the steps after this
    // work on the point list for both kinds of file.
    if (read.intoTable) {
        refreshEditor(app);
        tableToPoints(app);
    }
    computeExtents(app, current);
    pointsToTable(app);
    // Read once the data are in; a failure is kept for a message at the end and does not undo the
    // load.
    const ReadFailure profileFailure = readProfile(app, path);
    app.windows().repaintPlotter();
    becomeCurrentFile(app, path);
    // From here on the backup holds the loaded points, not those of the file before.
    copyPointList(*app.backupPoints, current);
    refreshEditor(app);
    // Comes after the last change this load makes to the table, so that the state marked as saved
    // is the one loaded.
    markTableSaved(app);
    waiting.end();
    // Rows left out are no failure: a CSV file with 1200 rows loads its first 1000 and says so.
    if (read.rowsInFile > kMaxRows) reportRowsLeftOut(app, read.rowsInFile);
    // The data are in; the settings are at their defaults, as without a profile.
    if (profileFailure != ReadFailure::None)
        reportUnread(app, companionProfilePath(path), profileFailure);
    return true;
}

SaveResult saveDataFile(AppState& app, const std::filesystem::path& path) {
    if (!app.dataReady() || path.empty()) return SaveResult::NothingToWrite;
    const bool wholeTable = isCsvPath(path);
    // The file holds what the editor shows, not an older point list.
    const bool matched = !wholeTable && matchPointsToTable(app);
    if (matched) app.windows().repaintPlotter();
    if (app.currentPoints->count <= 0) {
        // Without X there is nothing the file could hold; the table stays unsaved.
        if (matched) app.desktop.showMessage("Keine Daten", "ZEPO", MB_OK | MB_ICONSTOP);
        return SaveResult::NothingToWrite;
    }
    WaitCursor waiting(app.desktop);
    // A CSV file loaded holds the whole table: saving it keeps it one.
    const std::string bytes =
        wholeTable ? formatTableAsCsv(*app.table) : formatPointsAsText(*app.currentPoints);
    // A failed write leaves the old file in place, and returning here keeps the table from being
    // marked as saved.
    if (!writeFileAtomically(path, bytes)) {
        waiting.end();
        reportUnwritten(app, path);
        return SaveResult::Failed;
    }
    // The text form holds only the points, so the mark records whether the whole table or just
    // that part reached the file.
    markTableSaved(app, wholeTable ? SavedAs::WholeTable : SavedAs::PointsOnly);
    // Written only after the data, so a failed save of the data leaves the profile alone.
    const ProfileWriteResult profile = writeProfile(app, path);
    waiting.end();
    // The data are safe; a lost profile would silently lose the settings with them.
    if (profile == ProfileWriteResult::Failed) reportUnwritten(app, companionProfilePath(path));
    // Writing it anew would drop whatever else it holds.
    if (profile == ProfileWriteResult::OldOneUnreadable)
        reportKept(app, companionProfilePath(path));
    // A lost profile is reported above but does not change the result, which speaks for the data
    // alone.
    return SaveResult::Written;
}

// Returns true only when the data were written; a cancelled dialog, a no to the question and a
// failed write all give false.
bool saveTable(AppState& app) {
    return app.files.currentPath.empty() ? saveAsChosenFile(app) : saveCurrentFile(app);
}

void restoreProfileDefaults(AppState& app) {
    // The empty path stands for no data file; the result is dropped, so nothing is reported from
    // here.
    readProfile(app, "");
}

}  // namespace zepo
