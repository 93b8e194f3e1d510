#pragma once

// A dialog procedure works on its dialog's controls by id, the way the 16-bit dialog functions
// did; the shell builds the dialog from its template and relays the events. Keeping procedures
// in the core lets tests drive them without windows.

#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/encoded_text.h"

namespace zepo {

/// Notification codes that arrive with a command.
constexpr int BN_CLICKED = 0;
constexpr int EN_CHANGE = 0x0300;
constexpr int BN_DOUBLECLICKED = 5;
constexpr int CBN_SELCHANGE = 1;

/// How what is drawn through a kept drawing context reaches the screen.
enum class ItemShown {
    WholeLater,  ///< the whole control, at the next paint
    PartNow,     ///< only what showItemPart names, at once
};

class DialogControls {
public:
    virtual ~DialogControls() = default;

    /// cp1252 text of an edit, static or button control; empty for an unknown id.
    virtual std::string itemText(int id) const = 0;
    virtual void setItemText(int id, Cp1252View text) = 0;
    virtual bool isChecked(int id) const = 0;
    virtual void setChecked(int id, bool checked) = 0;
    /// Checks id and clears the other radio buttons first..last.
    virtual void checkRadioButton(int first, int last, int id) {
        for (int i = first; i <= last; ++i)
            setChecked(i, i == id);
    }
    virtual void enableItem(int id, bool enabled) = 0;
    // Drop-down lists (combo boxes). Entries are cp1252; the selection is -1 when none.
    virtual void clearList(int) {}
    virtual void addListItem(int, Cp1252View) {}
    virtual void setListSelection(int, int) {}
    virtual int listSelection(int) const { return -1; }
    virtual void setFocusItem(int) {}
    /// Screen rectangle of the dialog window.
    virtual Rect windowRect() const = 0;
    /// Moves and sizes the dialog window (screen coordinates), without repainting.
    virtual void moveWindow(const Rect& r) = 0;
    /// Sends the dialog the close message: the procedure's onClose runs.
    virtual void close() = 0;
    /// Ends the modal loop with result.
    virtual void endDialog(int result) = 0;
    /// A repeating window timer with id 0; 0 ms stops it.
    virtual void setTimer(int) {}
    /// Asks for an owner-drawn control to be drawn again later.
    virtual void invalidateItem(int) {}
    /// Draws an owner-drawn control again now, before returning.
    virtual void repaintItemNow(int id) { invalidateItem(id); }
    /// The client rectangle of a control in its own pixels (left and top 0); empty if unknown.
    virtual Rect itemClientRect(int) const { return {}; }
    /// A drawing context kept on an owner-drawn control while the dialog is open: what is drawn
    /// through it stays on the control until it is drawn anew. With ItemShown::WholeLater it
    /// shows once the dialog next serves its paints (each call asks for that); with
    /// ItemShown::PartNow the caller shows what it changed with showItemPart. Null when there
    /// is none.
    virtual Canvas* itemCanvas(int, ItemShown = ItemShown::WholeLater) { return nullptr; }
    /// Shows now what was drawn into part (the control's own pixels) of its kept drawing
    /// context, and only that part.
    virtual void showItemPart(int, const Rect&) {}
    /// An off-screen picture of w x h pixels that an itemCanvas can copyFrom; null if none.
    virtual std::unique_ptr<Canvas> createPicture(int /*w*/, int /*h*/) { return nullptr; }
    /// Presses a button as a posted button-down and button-up would: the click is handled
    /// after the current message.
    virtual void postClick(int) {}
};

class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;

    virtual void onInit(DialogControls&) {}
    /// A control was used: id and notification code.
    virtual void onCommand(DialogControls&, int /*id*/, int /*notification*/) {}
    /// The close message (system menu, Escape, or close() from a command).
    virtual void onClose(DialogControls& controls) { controls.endDialog(2); }
    virtual void onTimer(DialogControls&) {}
    /// An owner-drawn control asks to be drawn into canvas over item.
    virtual void onDrawItem(DialogControls&, int /*id*/, Canvas&, const Rect& /*item*/) {}
};

}  // namespace zepo
