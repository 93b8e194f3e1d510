#pragma once

// A desktop whose user is a script: message boxes are recorded and answered from a queue
// (OK when it is empty); each dialog runs the next dialog script against fake controls; file,
// font and colour dialogs answer from their own queues (cancel when empty).

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/dialog_procedure.h"
#include "support/recording_canvas.h"

namespace zepo::test {

struct ShownMessage {
    std::string text;
    std::string caption;
    int flags;
};

/// The controls of a dialog under test, by id.
class FakeDialog : public DialogControls {
public:
    FakeDialog(int templateId, DialogProcedure& procedure);

    // What the user does.
    void type(int id, const std::string& text);  ///< sets the text and sends EN_CHANGE
    void click(int id);                          ///< checks auto controls, sends BN_CLICKED
    void closeBySystemMenu() { close(); }
    void select(int id, int index);  ///< chooses a list entry, sends CBN_SELCHANGE
    void tick() { m_procedure.onTimer(*this); }
    /// Asks the procedure to draw owner-drawn control id, as a paint of it would.
    void drawItem(int id);
    /// Handles the clicks posted so far, and those they post, up to limit clicks.
    void deliverPosted(int limit = 100);

    // DialogControls.
    std::string itemText(int id) const override;
    void setItemText(int id, Cp1252View text) override;
    bool isChecked(int id) const override;
    void setChecked(int id, bool checked) override;
    void enableItem(int id, bool enabled) override;
    void clearList(int id) override;
    void addListItem(int id, Cp1252View text) override;
    void setListSelection(int id, int index) override;
    int listSelection(int id) const override;
    void setFocusItem(int id) override {
        used.push_back({id, Use::Focus});
        focus = id;
    }
    Rect windowRect() const override { return rect; }
    void moveWindow(const Rect& r) override { rect = r; }
    void close() override;
    void endDialog(int r) override;
    void setTimer(int ms) override { timerMs = ms; }
    void invalidateItem(int id) override {
        used.push_back({id, Use::Drawing});
        invalidated.push_back(id);
    }
    void repaintItemNow(int id) override {
        used.push_back({id, Use::Drawing});
        repainted.push_back(id);
    }
    /// itemRects[id] if set, else the template's size at 6 x 13 pixels per 4 x 8 dialog units.
    Rect itemClientRect(int id) const override;
    /// A recording canvas per control, sized as itemClientRect.
    Canvas* itemCanvas(int id, ItemShown shown = ItemShown::WholeLater) override;
    void showItemPart(int id, const Rect& part) override {
        used.push_back({id, Use::Drawing});
        shownParts.push_back({id, part});
    }
    std::unique_ptr<Canvas> createPicture(int w, int h) override {
        return std::make_unique<RecordingCanvas>(w, h);
    }
    void postClick(int id) override {
        used.push_back({id, Use::Click});
        posted.push_back(id);
    }

    int templateId;
    Rect rect{100, 100, 400, 300};
    std::map<int, std::string> texts;
    std::map<int, bool> checked;
    std::map<int, bool> enabled;
    int focus = 0;
    std::map<int, std::vector<std::string>> lists;
    std::map<int, int> listSelected;
    int timerMs = 0;
    std::vector<int> invalidated;
    std::vector<int> repainted;
    std::map<int, Rect> itemRects;
    std::map<int, std::shared_ptr<RecordingCanvas>> itemCanvases;
    /// Kept drawing contexts asked for with ItemShown::WholeLater, per control.
    std::map<int, int> wholeShows;
    struct ShownPart {
        int id;
        Rect part;
    };
    std::vector<ShownPart> shownParts;
    std::deque<int> posted;
    /// Each control reached through DialogControls, with what was done to it, in order.
    enum class Use { Text, Check, Enable, List, Focus, Drawing, Click };
    struct UsedControl {
        int id;
        Use use;
    };
    mutable std::vector<UsedControl> used;
    bool ended = false;
    int result = 0;

private:
    DialogProcedure& m_procedure;
    bool m_closing = false;
};

/// A printer for the print dialog to answer with. Its job draws on page and writes what
/// happens to events ("start ZEPO: TEST", "end page", "end document", "released"); both outlive
/// the job.
struct ScriptedPrinter {
    ScriptedPrinter(int widthPx, int heightPx, int widthMm, int heightMm)
        : page(widthPx, heightPx, widthMm, heightMm) {}
    RecordingCanvas page;
    bool refusesDocument = false;  ///< the start of the document fails
    std::vector<std::string> events;
    /// Taken when the document starts, while ownSteps is as the printout sees it; empty when
    /// it never started.
    std::function<void()> onStart;
};

class ScriptedDesktop : public Desktop {
public:
    using DialogScript = std::function<void(FakeDialog&)>;

    int showMessage(Cp1252View text, Cp1252View caption, int flags) override;
    void showNotice(Cp1252View text, Cp1252View caption, int flags) override {
        notices.push_back({std::string(text.bytes()), std::string(caption.bytes()), flags});
    }
    int runDialog(int templateId, DialogProcedure& procedure) override;
    std::optional<std::filesystem::path> chooseFile(FileDialogRequest& request) override;
    bool chooseFont(FontDialogValue& value) override;
    bool chooseColour(Colour& colour, std::array<Colour, 16>& custom) override;
    void setWaitCursor(bool on) override { waitCursor = on; }
    std::unique_ptr<PrintJob> choosePrinter() override;
    void pageSetup() override { ++pageSetups; }

    std::vector<ShownMessage> messages;
    /// What showNotice showed, not waiting for an answer.
    std::vector<ShownMessage> notices;
    std::deque<int> messageAnswers;
    /// What happens while a message box is open (the user takes a while to answer, say).
    std::function<void()> whileMessageOpen;
    std::deque<DialogScript> dialogScripts;
    std::vector<int> dialogsRun;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<std::optional<std::filesystem::path>> fileAnswers;
    /// The file type chosen with each answer (1-based); none leaves the one offered.
    std::deque<int> filterAnswers;
    std::deque<std::function<bool(FontDialogValue&)>> fontAnswers;
    std::deque<std::function<bool(Colour&, std::array<Colour, 16>&)>> colourAnswers;
    bool waitCursor = false;
    /// Answers of the print dialog in order; null or none left: cancelled.
    std::deque<std::shared_ptr<ScriptedPrinter>> printAnswers;
    int printDialogs = 0;
    int pageSetups = 0;
    /// Rect of the last dialog when it ended.
    Rect lastDialogRect;
};

}  // namespace zepo::test
