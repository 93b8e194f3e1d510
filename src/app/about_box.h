#pragma once

#include "platform/dialog_procedure.h"
#include "resources/about_dialog.h"

namespace zepo {

struct AppState;

/// OVER_PROC, template 20: the picture on button 700 changes to its variant for 250 ms every
/// 4000 ms. Always opens at its template position.
class AboutBox : public DialogProcedure {
public:
    explicit AboutBox(AppState& app) : m_app(app) {}

    void onInit(DialogControls& controls) override;
    void onCommand(DialogControls& controls, int id, int notification) override;
    void onClose(DialogControls& controls) override;
    void onTimer(DialogControls& controls) override;
    void onDrawItem(DialogControls& controls, int id, Canvas& canvas, const Rect& item) override;

    static constexpr int kTemplate = about_dialog::kTemplate;
    static constexpr int kPicture = about_dialog::kPicture;
    static constexpr int kTimerMs = 4000;
    static constexpr int kVariantMs = 250;

    bool showingVariant() const { return m_variant; }

private:
    AppState& m_app;
    bool m_variant = false;
    int m_result = 2;
};

/// Command 999.
void runAboutBox(AppState& app);

}  // namespace zepo
