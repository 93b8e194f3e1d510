#include "files/unsaved_table.h"

#include <cstring>

#include "files/csv_table.h"
#include "files/file_commands.h"
#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/table_export.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"
#include "table/editor_input.h"

namespace zepo {
namespace {

/// A journal past this size is started afresh from the table, so that it stays quick to read.
constexpr std::size_t kJournalRestartBytes = std::size_t{4} << 20;

/// Writes the records noted last (input: the input line as it is now).
void journalChanges(UnsavedTable& u, const DataTable& table, const PendingInput& input) {
    JournalFile& j = u.journal;
    if (!j.enabled()) return;
    // A journal closed by a failed write, deleted or replaced by someone else, or grown long
    // starts afresh with the whole table.
    if (!j.isOpen() || j.size() > kJournalRestartBytes || j.replaced())
        j.start(table, input);
    else
        j.append(u.records);
}

const char* questionOf(Leaving why) {
    switch (why) {
        case Leaving::Program:
            return "Vor dem Beenden sichern?";
        case Leaving::ForNew:
            return "Vor dem Leeren der Tabelle sichern?";
        case Leaving::ForLoad:
            return "Vor dem Laden sichern?";
        case Leaving::ForTransfer:
            return "Vor dem Übernehmen der Messwerte sichern?";
    }
    return "";
}

}  // namespace

bool noteTableChanges(AppState& app) {
    UnsavedTable& u = app.unsaved;
    if (!app.table || !u.seen) return u.modified;
    u.records.clear();
    appendChangeRecords(u.records, *u.seen, *app.table);
    const bool tableChanged = !u.records.empty();
    const PendingInput input = pendingInput(app);
    const bool inputChanged = !(input == u.seenInput);
    if (!tableChanged && !inputChanged) return u.modified;
    // The input line after the table: a value just committed is in the table before the
    // line is empty.
    if (inputChanged) appendInputRecord(u.records, input);
    if (tableChanged) u.modified = true;
    u.seenInput = input;
    if (!u.modified && input.empty()) {
        u.journal.discard();  // the line is gone and the table was saved: nothing to keep
        return false;
    }
    journalChanges(u, *app.table, input);
    if (tableChanged) *u.seen = *app.table;
    return u.modified;
}

void markTableSaved(AppState& app, SavedAs what) {
    UnsavedTable& u = app.unsaved;
    const bool beyond =
        what == SavedAs::PointsOnly && app.table && !beyondPoints(*app.table).empty();
    if (beyond) {
        // What the file lacks stays journaled, the journal in step with the table.
        noteTableChanges(app);
        u.modified = true;
        return;
    }
    u.modified = false;
    app.undo.markSaved();
    u.journal.discard();
    u.seenInput = {};  // a line still pending goes into the next journal
    if (!app.table) {
        u.seen.reset();
        return;
    }
    if (!u.seen) u.seen = std::make_unique<DataTable>();
    *u.seen = *app.table;
}

std::string beyondPoints(const DataTable& table) {
    std::string columns;
    int filled = 0;
    for (int i = 2; i < kColumnCount; ++i) {
        if (table[i].count <= 0) continue;
        columns += (filled++ ? ", " : " ") + std::string(1, char('A' + i - 1));
    }
    bool named = false;
    for (int i = 0; i < kColumnCount; ++i)
        named = named || std::strncmp(table[i].name, defaultColumnName(i), 10) != 0;
    std::string text = filled ? (filled == 1 ? "Spalte" : "Spalten") + columns : "";
    if (named) text += filled ? " und Spaltennamen" : "Spaltennamen";
    return text;
}

void markTableRestored(AppState& app) {
    UnsavedTable& u = app.unsaved;
    if (!app.table) return;
    if (!u.seen) u.seen = std::make_unique<DataTable>();
    *u.seen = *app.table;
    // The journal is not discarded here, unlike in markTableSaved, because the restored table
    // still counts as unsaved.
    u.modified = true;
}

bool unsavedData(AppState& app) {
    return tableModified(app) || inputLinePending(app);
}

bool mayLeaveTable(AppState& app, Leaving why) {
    if (!unsavedData(app)) return true;
    std::string text = cp1252("Die Tabelle enthält ungesicherte Änderungen.\n\n");
    // A text data file holds X and A; a CSV file holds the whole table.
    const std::string beyond =
        app.table && !isCsvPath(app.files.currentPath) ? beyondPoints(*app.table) : "";
    if (!beyond.empty())
        text += "Nicht in der Datei (sie nimmt nur X und A auf): " + beyond +
                ".\n\"Tabelle exportieren ...\" sichert die ganze Tabelle.\n\n";
    text += cp1252(Utf8View(questionOf(why)));
    const int buttons = beyond.empty() ? MB_YESNOCANCEL : MB_YESNOEXPORTCANCEL;
    switch (app.desktop.showMessage(Cp1252View(text), "ZEPO", buttons | MB_ICONQUESTION)) {
        case IDYES:
            commitInputLine(app);
            return saveTable(app);
        case IDEXPORT:
            commitInputLine(app);
            if (!exportedTableAsCsv(app)) return false;
            markTableSaved(app);
            return true;
        case IDNO:
            return true;
        default:
            return false;
    }
}

void leaveCleanly(AppState& app) {
    app.unsaved.journal.discard();
}

void keepForNextStart(AppState& app) {
    noteTableChanges(app);
    app.unsaved.journal.flushNow();
}

void answerSessionEnd(AppState& app, SessionEndRequest& request) {
    if (!unsavedData(app)) return;
    if (request.allowsInteraction()) {
        const bool mayEnd = mayLeaveTable(app, Leaving::Program);
        request.release();
        if (!mayEnd) request.cancel();
    }
    keepForNextStart(app);
}

namespace {

/// What a journal failure means for the user, cp1252.
std::string recoveryOffText(const JournalFile& j) {
    const char* why = "ist nicht beschreibbar";
    if (j.folderUnsafe())
        why = "gehört nicht allein Ihnen (andere Benutzer können darin schreiben)";
    else if (j.failure().failure == WriteFailure::NoSpace)
        why = "hat keinen freien Platz mehr";
    else if (j.failure().failure == WriteFailure::ReadOnlyFileSystem)
        why = "liegt auf einem schreibgeschützten Laufwerk";
    const bool untilRoom = j.enabled() && j.failure().failure == WriteFailure::NoSpace;
    const char* after =
        untilRoom ? ": ungesicherte Daten können nach einem Absturz nicht wiederhergestellt "
                    "werden, bis wieder Platz ist."
                  : ": nach einem Absturz können ungesicherte Daten nicht wiederhergestellt "
                    "werden.";
    return cp1252("Der Ordner\n") + cp1252(Utf8View(j.folder())) + "\n" + cp1252(Utf8View(why)) +
           cp1252(Utf8View(after));
}

}  // namespace

void reportRecoveryOff(AppState& app) {
    JournalFile& j = app.unsaved.journal;
    if (!j.takeFailure()) return;
    app.desktop.showMessage(Cp1252View(recoveryOffText(j)), "ZEPO", MB_OK | MB_ICONEXCLAMATION);
}

void noticeRecoveryOff(AppState& app) {
    JournalFile& j = app.unsaved.journal;
    if (!j.takeFailure()) return;
    app.desktop.showNotice(Cp1252View(recoveryOffText(j)), "ZEPO", MB_ICONEXCLAMATION);
}

}  // namespace zepo
