#pragma once

#include <cstdint>

#include "platform/dialog_procedure.h"

namespace zepo {

struct AppState;

/// Where a dialog of the common pattern was last closed, and the button that ends it. Kept for
/// the run, never saved.
struct RememberedDialogState {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
    bool firstOpen = true;
    bool closing = true;  ///< ending, or not initialised yet: commands are ignored
    int16_t result = 2;   ///< carries over from one opening to the next
};

/// One record per procedure that follows the common pattern. CRE2_PROC serves dialogs 10, 11,
/// 12, 13 and 17 with the one record cre2.
struct DialogMemory {
    RememberedDialogState graf;   ///< 4
    RememberedDialogState xopt;   ///< 6
    RememberedDialogState yopt;   ///< 7
    RememberedDialogState reg;    ///< 8
    RememberedDialogState mw;     ///< 9
    RememberedDialogState cre2;   ///< 10, 11, 12, 13, 17
    RememberedDialogState mess;   ///< 15
    RememberedDialogState crea;   ///< 16
    RememberedDialogState calc;   ///< 18
    RememberedDialogState name;   ///< 21
    RememberedDialogState ports;  ///< 31
};

/// The common dialog pattern, written once: the remembered rectangle, the closing flag and the
/// stored result. A dialog fills its controls in fillControls, reads them in readControls (on
/// OK) and handles its other controls in onOtherCommand.
class CommonDialog : public DialogProcedure {
public:
    explicit CommonDialog(RememberedDialogState& memory) : m_memory(memory) {}

    void onInit(DialogControls& controls) final;
    void onCommand(DialogControls& controls, int id, int notification) final;
    void onClose(DialogControls& controls) final;

protected:
    virtual void fillControls(DialogControls&) {}
    /// Reads the controls into the program's state. Returning false keeps the dialog open.
    virtual bool readControls(DialogControls&) { return true; }
    virtual void onOtherCommand(DialogControls&, int /*id*/, int /*notification*/) {}

    RememberedDialogState& memory() { return m_memory; }

private:
    RememberedDialogState& m_memory;
};

/// Opens a modal dialog, owned by the frame; the current dialog number is templateId while it
/// runs. Returns the dialog's result (1 = OK).
int runDialog(AppState& app, DialogProcedure& procedure, int templateId);

}  // namespace zepo
