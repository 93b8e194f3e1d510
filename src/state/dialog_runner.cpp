/*
 * Runs modal dialogs and keeps their position and result between openings. OK and Cancel only
 * store a result and request the close; onClose then saves the rectangle and ends the dialog with
 * that result.
 */
#include "state/dialog_runner.h"

#include "state/app_state.h"

namespace zepo {

void CommonDialog::onInit(DialogControls& controls) {
    if (!m_memory.firstOpen) {
        controls.moveWindow(Rect{m_memory.left, m_memory.top, m_memory.left + m_memory.width,
                                 m_memory.top + m_memory.height});
    }
    fillControls(controls);
    // Cleared last, so commands raised while the controls are being filled are still ignored.
    m_memory.closing = false;
}

void CommonDialog::onCommand(DialogControls& controls, int id, int notification) {
    if (m_memory.closing) return;
    if (id == IDOK) {
        // A refused read leaves the result and the closing flag untouched, so the user can correct
        // the input and press OK again.
        if (!readControls(controls)) return;
        m_memory.result = IDOK;
        controls.close();
    } else if (id == IDCANCEL) {
        m_memory.result = IDCANCEL;
        controls.close();
    } else {
        onOtherCommand(controls, id, notification);
    }
}

void CommonDialog::onClose(DialogControls& controls) {
    const Rect r = controls.windowRect();
    m_memory.left = static_cast<int16_t>(r.left);
    m_memory.top = static_cast<int16_t>(r.top);
    m_memory.width = static_cast<int16_t>(r.width());
    m_memory.height = static_cast<int16_t>(r.height());
    m_memory.firstOpen = false;
    m_memory.closing = true;
    controls.endDialog(m_memory.result);
}

int runDialog(AppState& app, DialogProcedure& procedure, int templateId) {
    app.currentDialog = static_cast<int16_t>(templateId);
    const int result = app.desktop.runDialog(templateId, procedure);
    app.currentDialog = 0;
    app.windows().updateEditor();
    return result;
}

}  // namespace zepo
