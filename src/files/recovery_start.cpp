/*
 * Settles what becomes of a journal found at start-up: it is moved aside with a message, deleted,
 * or turned back into the table once the user agrees. useRecoveryFolder has to run before
 * offerRecovery, which returns at once while the journal is not enabled or no table exists. Both
 * work on the one JournalFile in app.unsaved, and restore resumes or restarts it for the changes
 * that follow.
 */
#include "files/recovery_start.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/unsaved_table.h"
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"
#include "table/editor_flows.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

// Whole and Damaged do not get here, as offerRecovery goes on with them; default therefore stands
// for NotAJournal.
const char* whyIgnored(JournalContents::Status status) {
    switch (status) {
        case JournalContents::Status::NewerVersion:
            return "stammt von einer neueren ZEPO-Version";
        case JournalContents::Status::OtherOwner:
            return "gehört einem anderen Benutzer";
        default:
            return "ist keine Wiederherstellungsdatei von ZEPO";
    }
}

void reportIgnored(AppState& app, const char* why, const std::string& aside) {
    JournalFile& j = app.unsaved.journal;
    std::string text = cp1252("Die Datei\n") + cp1252(Utf8View(j.path())) + "\n" +
                       cp1252(Utf8View(why)) + cp1252(" und wird nicht verwendet.");
    if (!aside.empty()) text += cp1252("\nSie liegt jetzt unter\n") + cp1252(Utf8View(aside));
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONEXCLAMATION);
}

void restore(AppState& app, const JournalContents& found) {
    *app.table = found.table;
    // Has to follow the assignment: it copies the table into unsaved.seen, against which
    // noteTableChanges finds later changes, and sets modified, so that leaving asks about saving.
    markTableRestored(app);
    // Whatever took the journal's place meanwhile is not written to: a fresh journal is.
    JournalFile& j = app.unsaved.journal;
    // wholeBytes ends at the last complete record. Records put behind a garbled one would be lost,
    // since reading stops there.
    if (!j.resume(found.wholeBytes)) j.start(*app.table, found.input);
    // The journal already holds this input, so noteTableChanges must not take it for a new change.
    app.unsaved.seenInput = found.input;
    // No file holds this table: a save asks for a name.
    app.files.currentPath.clear();
    refreshEditor(app);
    // A value typed and not committed comes back as it was left: in the input line.
    putBackInputLine(app, found.input);
    tableToPoints(app);
    app.windows().repaintPlotter();
    reportRecoveryOff(app);
}

/// What a kill right after creating the journal leaves: nothing, or a part of its header.
bool holdsNothing(const std::string& bytes, uint32_t uid) {
    // An empty file passes, and so does one cut after "ZEPOJRNL"; a full header of 20 bytes does
    // not and goes on to readJournal.
    return bytes.size() < kJournalHeaderSize &&
           journalHeader(uid).compare(0, bytes.size(), bytes) == 0;
}

// The longest column decides: counts of 3, 5 and 0 give 5 rows.
int restoredRows(const DataTable& table) {
    int rows = 0;
    for (const Column& c : table.columns)
        rows = std::max<int>(rows, c.count);
    return rows;
}

}  // namespace

void enableRecovery(AppState& app) {
    useRecoveryFolder(app, defaultRecoveryFolder(), currentUserId());
}

void useRecoveryFolder(AppState& app, std::string folder, uint32_t uid) {
    // Asked before std::move gives folder away, after which its content can't be relied on.
    const bool wanted = !folder.empty();
    if (!app.unsaved.journal.useFolder(std::move(folder), uid) && wanted) reportRecoveryOff(app);
}

void offerRecovery(AppState& app) {
    JournalFile& j = app.unsaved.journal;
    if (!j.enabled() || !app.table) return;
    const FoundJournal found = j.find();
    switch (found.kind) {
        case FoundJournal::Kind::None:
            return;
        case FoundJournal::Kind::Foreign:
            reportIgnored(app, whyIgnored(JournalContents::Status::OtherOwner), j.setAside());
            return;
        case FoundJournal::Kind::Unreadable:
            reportIgnored(app, "kann nicht gelesen werden", j.setAside());
            return;
        case FoundJournal::Kind::Ours:
            break;
    }
    // Comes before readJournal, which finds no valid header in such a stump and would have it
    // reported as a foreign file.
    if (holdsNothing(found.bytes, j.uid())) {
        j.remove();
        return;
    }
    const JournalContents contents = readJournal(found.bytes, j.uid());
    if (contents.status != JournalContents::Status::Whole &&
        contents.status != JournalContents::Status::Damaged) {
        reportIgnored(app, whyIgnored(contents.status), j.setAside());
        return;
    }
    // Tested before the damaged case: a header with a torn first record goes without a message,
    // while 1 to kColumnCount - 1 records before the damage get one.
    if (contents.records == 0) {
        j.remove();  // it holds nothing
        return;
    }
    const bool damaged = contents.status == JournalContents::Status::Damaged;
    // The journal starts with the whole table: cut inside that, a part of it is no table.
    if (damaged && contents.records < kColumnCount) {
        reportIgnored(app, "ist beschädigt, enthält keine vollständige Tabelle", j.setAside());
        return;
    }
    std::string text = cp1252(
        "ZEPO wurde beim letzten Mal nicht ordnungsgemäß beendet.\n"
        "Die ungesicherte Tabelle wiederherstellen?");
    if (damaged)
        text += cp1252(Utf8View(
            "\n\nDie Wiederherstellungsdatei ist beschädigt: wiederhergestellt wird die Tabelle "
            "mit " +
            std::to_string(restoredRows(contents.table)) +
            " Zeilen bis zur letzten vollständigen Änderung; was danach kam, ist verloren."));
    // Any answer but IDYES deletes the journal.
    if (app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_YESNO | MB_ICONQUESTION) == IDYES)
        restore(app, contents);
    else
        j.remove();
}

}  // namespace zepo
