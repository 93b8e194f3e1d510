#include "files/unsaved_table.h"

#include "files/file_commands.h"
#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"

namespace zepo {
namespace {

/// A journal past this size is started afresh from the table, so that it stays quick to read.
constexpr std::size_t kJournalRestartBytes = std::size_t{4} << 20;

void journalChanges(UnsavedTable& u, const DataTable& table) {
    JournalFile& j = u.journal;
    if (!j.enabled()) return;
    if (!j.isOpen() || j.size() > kJournalRestartBytes)
        j.start(table);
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
    }
    return "";
}

}  // namespace

bool noteTableChanges(AppState& app) {
    UnsavedTable& u = app.unsaved;
    if (!app.table || !u.seen) return u.modified;
    u.records.clear();
    appendChangeRecords(u.records, *u.seen, *app.table);
    if (u.records.empty()) return u.modified;
    u.modified = true;
    journalChanges(u, *app.table);
    *u.seen = *app.table;
    return true;
}

void markTableSaved(AppState& app) {
    UnsavedTable& u = app.unsaved;
    u.modified = false;
    app.undo.markSaved();
    u.journal.discard();
    if (!app.table) {
        u.seen.reset();
        return;
    }
    if (!u.seen) u.seen = std::make_unique<DataTable>();
    *u.seen = *app.table;
}

void markTableRestored(AppState& app) {
    UnsavedTable& u = app.unsaved;
    if (!app.table) return;
    if (!u.seen) u.seen = std::make_unique<DataTable>();
    *u.seen = *app.table;
    u.modified = true;
}

bool mayLeaveTable(AppState& app, Leaving why) {
    if (!tableModified(app)) return true;
    const std::string text = cp1252("Die Tabelle enthält ungesicherte Änderungen.\n\n") +
                             cp1252(Utf8View(questionOf(why)));
    switch (app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return saveTable(app);
        case IDNO:
            return true;
        default:
            return false;
    }
}

void leaveCleanly(AppState& app) {
    app.unsaved.journal.discard();
}

void reportRecoveryOff(AppState& app) {
    JournalFile& j = app.unsaved.journal;
    if (!j.takeFailure()) return;
    const std::string text = cp1252("Der Ordner\n") + cp1252(Utf8View(j.folder())) +
                             cp1252(
                                 "\nist nicht beschreibbar: nach einem Absturz können "
                                 "ungesicherte Daten nicht wiederhergestellt werden.");
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zepo
