#include "files/recovery_start.h"

#include <cstdlib>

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
    markTableRestored(app);
    app.unsaved.journal.resume(found.wholeBytes);
    refreshEditor(app);
    tableToPoints(app);
    app.windows().repaintPlotter();
}

}  // namespace

void enableRecovery(AppState& app) {
    useRecoveryFolder(app, defaultRecoveryFolder(), currentUserId());
}

void useRecoveryFolder(AppState& app, std::string folder, uint32_t uid) {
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
    const JournalContents contents = readJournal(found.bytes, j.uid());
    if (contents.status != JournalContents::Status::Whole &&
        contents.status != JournalContents::Status::Damaged) {
        reportIgnored(app, whyIgnored(contents.status), j.setAside());
        return;
    }
    if (contents.records == 0) {
        j.remove();  // it holds nothing
        return;
    }
    std::string text = cp1252(
        "ZEPO wurde beim letzten Mal nicht ordnungsgemäß beendet.\n"
        "Die ungesicherte Tabelle wiederherstellen?");
    if (contents.status == JournalContents::Status::Damaged)
        text += cp1252(
            "\n\nDie Wiederherstellungsdatei ist beschädigt: wiederhergestellt wird alles bis "
            "zur letzten vollständigen Änderung.");
    if (app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_YESNO | MB_ICONQUESTION) == IDYES)
        restore(app, contents);
    else
        j.remove();
}

}  // namespace zepo
