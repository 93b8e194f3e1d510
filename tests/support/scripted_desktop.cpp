/*
 * Plays the user and the system for dialogs, message boxes and print jobs in tests.
 * ScriptedDesktop takes the next answer from a queue for each kind of question, and runDialog
 * hands a FakeDialog to the next script. The script's actions change the fake controls and then
 * notify the DialogProcedure, which reads and writes the same controls back through
 * DialogControls. Those accesses are logged in used, so a test can see which controls a procedure
 * touched.
 */
#include "support/scripted_desktop.h"

#include "resources/dialog_templates.h"

namespace zepo::test {

FakeDialog::FakeDialog(int id, DialogProcedure& procedure)
    : templateId(id), m_procedure(procedure) {
    if (const DialogTemplate* t = findDialogTemplate(id)) {
        for (const ControlTemplate& c : t->controls) {
            // Controls with a negative id are left out, as the maps find a control by its id. An
            // unknown template leaves the maps empty.
            if (c.id < 0) continue;
            texts[c.id] = c.text;
            enabled[c.id] = !(c.style & kDisabled);
        }
    }
}

void FakeDialog::type(int id, const std::string& text) {
    // Stored before the notification so that the procedure reads the new text. setItemText, the
    // procedure's own way in, sends no EN_CHANGE.
    texts[id] = text;
    m_procedure.onCommand(*this, id, EN_CHANGE);
}

void FakeDialog::click(int id) {
    if (const DialogTemplate* t = findDialogTemplate(templateId)) {
        const auto& cs = t->controls;
        for (std::size_t i = 0; i < cs.size(); ++i) {
            if (cs[i].id != id) continue;
            if (cs[i].kind == ControlKind::CheckBox) checked[id] = !checked[id];
            if (cs[i].kind == ControlKind::RadioButton) {
                // Clear the radio buttons of the same group.
                std::size_t first = i;
                // Walks back to the radio button that carries kGroup, or to the first of the run.
                // With A (kGroup), B, C and a click on C, it stops at A; the loop below then
                // clears A, B and C. That loop exempts first from its kGroup test, or it would
                // stop at A at once.
                while (first > 0 && !(cs[first].style & kGroup) &&
                       cs[first - 1].kind == ControlKind::RadioButton)
                    --first;
                for (std::size_t k = first;
                     k < cs.size() && cs[k].kind == ControlKind::RadioButton &&
                     (k == first || !(cs[k].style & kGroup));
                     ++k)
                    checked[cs[k].id] = false;
                checked[id] = true;
            }
        }
    }
    // Sent after the check marks have changed, so the procedure sees the new state.
    m_procedure.onCommand(*this, id, BN_CLICKED);
}

void FakeDialog::drawItem(int id) {
    const Rect r = itemClientRect(id);
    // A temporary canvas: what the procedure draws here is dropped and does not reach
    // itemCanvases.
    RecordingCanvas canvas(r.width(), r.height());
    m_procedure.onDrawItem(*this, id, canvas, r);
}

void FakeDialog::deliverPosted(int limit) {
    // The limit ends the loop when a click keeps posting another, and nothing is delivered once
    // the dialog has ended. The id is removed before its click runs, so the handler may post it
    // again.
    while (!posted.empty() && limit-- > 0 && !ended) {
        const int id = posted.front();
        posted.pop_front();
        click(id);
    }
}

Rect FakeDialog::itemClientRect(int id) const {
    used.push_back({id, Use::Drawing});
    if (auto it = itemRects.find(id); it != itemRects.end()) return it->second;
    if (const DialogTemplate* t = findDialogTemplate(templateId))
        for (const ControlTemplate& c : t->controls)
            if (c.id == id) return Rect{0, 0, c.width * 6 / 4, c.height * 13 / 8};
    return {};
}

Canvas* FakeDialog::itemCanvas(int id, ItemShown shown) {
    used.push_back({id, Use::Drawing});
    if (shown == ItemShown::WholeLater) ++wholeShows[id];
    auto& canvas = itemCanvases[id];
    // Created at the first request and kept, so the recordings add up over several drawings. Its
    // size stays that of the first request even if itemRects changes later. The shared pointer
    // lets a test hold on to the canvas after the dialog is gone.
    if (!canvas) {
        const Rect r = itemClientRect(id);
        canvas = std::make_shared<RecordingCanvas>(r.width(), r.height());
    }
    return canvas.get();
}

std::string FakeDialog::itemText(int id) const {
    used.push_back({id, Use::Text});
    // find() rather than [], which would insert an entry and cannot be used in a const method. An
    // unknown id reads as empty text.
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

void FakeDialog::setItemText(int id, Cp1252View text) {
    used.push_back({id, Use::Text});
    texts[id] = std::string(text.bytes());
}

bool FakeDialog::isChecked(int id) const {
    used.push_back({id, Use::Check});
    auto it = checked.find(id);
    return it != checked.end() && it->second;
}

void FakeDialog::setChecked(int id, bool on) {
    used.push_back({id, Use::Check});
    checked[id] = on;
}

void FakeDialog::enableItem(int id, bool on) {
    used.push_back({id, Use::Enable});
    enabled[id] = on;
}

void FakeDialog::select(int id, int index) {
    // Takes the index as given; setListSelection, by contrast, turns an index outside the list
    // into -1.
    listSelected[id] = index;
    m_procedure.onCommand(*this, id, CBN_SELCHANGE);
}

void FakeDialog::clearList(int id) {
    used.push_back({id, Use::List});
    lists[id].clear();
    listSelected[id] = -1;
}

void FakeDialog::addListItem(int id, Cp1252View text) {
    used.push_back({id, Use::List});
    lists[id].emplace_back(text.bytes());
}

void FakeDialog::setListSelection(int id, int index) {
    used.push_back({id, Use::List});
    const int n = static_cast<int>(lists[id].size());
    listSelected[id] = index >= 0 && index < n ? index : -1;
}

int FakeDialog::listSelection(int id) const {
    used.push_back({id, Use::List});
    auto it = listSelected.find(id);
    return it == listSelected.end() ? -1 : it->second;
}

void FakeDialog::close() {
    // m_closing stops the recursion when onClose itself calls close(). It is reset afterwards, so
    // a dialog that declined to end can be closed again.
    if (m_closing || ended) return;
    m_closing = true;
    m_procedure.onClose(*this);
    m_closing = false;
}

void FakeDialog::endDialog(int r) {
    // Only notes the end: the script goes on running and can still examine the controls.
    ended = true;
    result = r;
}

int ScriptedDesktop::showMessage(Cp1252View text, Cp1252View caption, int flags) {
    messages.push_back({std::string(text.bytes()), std::string(caption.bytes()), flags});
    // Runs after the message is recorded and before the answer is taken, so the hook can look at
    // the message and still queue its answer.
    if (whileMessageOpen) whileMessageOpen();
    if (messageAnswers.empty()) return IDOK;
    const int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

int ScriptedDesktop::runDialog(int templateId, DialogProcedure& procedure) {
    dialogsRun.push_back(templateId);
    FakeDialog dialog(templateId, procedure);
    // Comes before the script, which must find the controls filled in and the timer set.
    procedure.onInit(dialog);
    if (!dialogScripts.empty()) {
        // Moved out and removed before it runs, so that a dialog opened from within this one takes
        // the next script. An empty script just leaves the dialog to be closed below.
        DialogScript script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        if (script) script(dialog);
    }
    if (!dialog.ended) dialog.closeBySystemMenu();
    // Saved here because the dialog is destroyed on return.
    lastDialogRect = dialog.rect;
    return dialog.result;
}

std::optional<std::filesystem::path> ScriptedDesktop::chooseFile(FileDialogRequest& request) {
    // Stores a copy before filterIndex is overwritten, so fileRequests shows the file type
    // offered, not the one chosen.
    fileRequests.push_back(request);
    if (!filterAnswers.empty()) {
        request.filterIndex = filterAnswers.front();
        filterAnswers.pop_front();
    }
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

namespace {

// Writes its life into the printer's events. Sharing ownership keeps the printer, and the page the
// job hands out, alive for as long as the job. "released" comes from the destructor, so its place
// among the events shows when the caller let the job go.
class ScriptedPrintJob : public PrintJob {
public:
    explicit ScriptedPrintJob(std::shared_ptr<ScriptedPrinter> printer)
        : m_printer(std::move(printer)) {}
    ~ScriptedPrintJob() override { m_printer->events.push_back("released"); }
    bool startDocument(Cp1252View name) override {
        m_printer->events.push_back("start " + std::string(name.bytes()));
        if (m_printer->onStart) m_printer->onStart();
        // A refused document has still logged its start and run onStart.
        return !m_printer->refusesDocument;
    }
    Canvas& page() override { return m_printer->page; }
    void endPage() override { m_printer->events.push_back("end page"); }
    void endDocument() override { m_printer->events.push_back("end document"); }

private:
    std::shared_ptr<ScriptedPrinter> m_printer;
};

}  // namespace

std::unique_ptr<PrintJob> ScriptedDesktop::choosePrinter() {
    // Counts cancelled dialogs too.
    ++printDialogs;
    if (printAnswers.empty()) return nullptr;
    std::shared_ptr<ScriptedPrinter> answer = printAnswers.front();
    printAnswers.pop_front();
    if (!answer) return nullptr;
    return std::make_unique<ScriptedPrintJob>(std::move(answer));
}

bool ScriptedDesktop::chooseFont(FontDialogValue& value) {
    if (fontAnswers.empty()) return false;
    // Taken off the queue before it is called. The answer edits value in place, and its return
    // value says whether the user confirmed; chooseColour works the same way.
    auto answer = std::move(fontAnswers.front());
    fontAnswers.pop_front();
    return answer(value);
}

bool ScriptedDesktop::chooseColour(Colour& colour, std::array<Colour, 16>& custom) {
    if (colourAnswers.empty()) return false;
    auto answer = std::move(colourAnswers.front());
    colourAnswers.pop_front();
    return answer(colour, custom);
}

}  // namespace zepo::test
