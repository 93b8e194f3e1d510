/*
 * Runs a modal dialog whose picture is swapped for a moment on each timer tick. The timer and draw
 * handlers share one flag, and the pressed button's id is kept until the dialog ends.
 */
#include "app/about_box.h"

#include "resources/bitmaps.h"
#include "state/app_state.h"

namespace zepo {

void AboutBox::onInit(DialogControls& controls) {
    controls.setTimer(kTimerMs);
}

void AboutBox::onCommand(DialogControls& controls, int id, int) {
    if (id == IDOK || id == IDCANCEL) {
        m_result = id;
        controls.close();
    }
}

void AboutBox::onClose(DialogControls& controls) {
    controls.setTimer(0);
    controls.endDialog(m_result);
}

void AboutBox::onTimer(DialogControls& controls) {
    m_variant = true;
    // The variant is painted before the wait starts, because the flag is cleared again right after
    // it.
    controls.repaintItemNow(kPicture);
    m_app.clock.waitMs(kVariantMs);
    m_variant = false;
    controls.invalidateItem(kPicture);
}

void AboutBox::onDrawItem(DialogControls&, int id, Canvas& canvas, const Rect& item) {
    if (id != kPicture) return;
    canvas.stretchBitmap(item, m_variant ? aboutBitmap701() : aboutBitmap700());
}

void runAboutBox(AppState& app) {
    AboutBox box(app);
    runDialog(app, box, AboutBox::kTemplate);
}

}  // namespace zepo
