#pragma once

// The XY recorder (dialog 23): input 1 moves the pen across, input 2 up and down; while the
// pen is down every change is drawn and stored, up to 999 points, which "Zum &Plotter" hands
// to the table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "measure/recorder_session.h"
#include "model/interface_kind.h"
#include "platform/dialog_procedure.h"
#include "resources/xy_recorder_dialog.h"

namespace zepo {

struct AppState;

constexpr int kXyMaxPoints = 999;

/// The Delay edit's text as a timer period: 1..32767, or 0 for anything else.
int16_t delayFromText(const std::string& text);

/// XY_PROC. One instance per opening; what survives closing lives in app.recorders.xy.
class XyRecorder : public DialogProcedure {
public:
    explicit XyRecorder(AppState& app) : m_app(app) {}

    void onInit(DialogControls& c) override;
    void onCommand(DialogControls& c, int id, int notification) override;
    void onClose(DialogControls& c) override;
    void onTimer(DialogControls& c) override;
    void onDrawItem(DialogControls& c, int id, Canvas& canvas, const Rect& item) override;

    int16_t sampleCount() const { return m_sampleCount; }
    int16_t outputCounter() const { return m_outputCounter; }
    /// The off-screen picture of the sheet (null when none could be made).
    Canvas* picture() { return m_picture.get(); }

    int pixelX(int16_t raw) const;
    int pixelY(int16_t raw) const;

private:
    void delayChanged(DialogControls& c);
    void newSheet(DialogControls& c);
    void drawCrossHair(Canvas& canvas);
    /// The samples into the table; false when the user kept the table (the question).
    bool transfer();

    AppState& m_app;
    InterfaceKind m_kind = InterfaceKind::RsBox;
    Rect m_sheet;
    std::unique_ptr<Canvas> m_picture;
    int16_t m_sampleCount = 0;
    int16_t m_outputCounter = 0;
    int16_t m_e1 = 0;
    int16_t m_e2 = 0;
    int16_t m_previousE1 = 0;
    int16_t m_previousE2 = 0;
    std::vector<int16_t> m_e1Samples;
    std::vector<int16_t> m_e2Samples;
    RecorderOutput m_output = RecorderOutput::Plain;
    bool m_lost = false;
    bool m_closed = false;
};

/// Command 705.
void openXyRecorder(AppState& app);

}  // namespace zepo
