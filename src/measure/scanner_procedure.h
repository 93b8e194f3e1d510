#pragma once

// The oscilloscope scanner, dialog 30 (INIT_PROC): reads the stored traces through the card,
// shows them on a graticule in an off-screen picture, waits for single sweeps on its 200 ms
// timer and hands the traces to the table.

#include <memory>

#include "model/scanner_state.h"
#include "platform/dialog_procedure.h"
#include "resources/scanner_dialog.h"

namespace zepo {

struct AppState;

constexpr int kScannerTimerMs = 200;
constexpr Colour kGraticulePen = rgb(95, 95, 95);
constexpr Colour kTracePen = rgb(0, 255, 0);

/// INIT_PROC.
class ScannerProcedure : public DialogProcedure {
public:
    explicit ScannerProcedure(AppState& app);
    ~ScannerProcedure() override;

    void onInit(DialogControls& controls) override;
    void onCommand(DialogControls& controls, int id, int notification) override;
    void onClose(DialogControls& controls) override;
    void onTimer(DialogControls& controls) override;
    void onDrawItem(DialogControls& controls, int id, Canvas& canvas, const Rect& item) override;

    /// The off-screen picture while the dialog is open.
    const Canvas* picture() const { return m_picture.get(); }

private:
    void scanChannel(DialogControls& controls, int channel);
    void rebuildPoints(int channel);
    void drawChannel(int channel);
    void closeDialog(DialogControls& controls);

    AppState& m_app;
    std::unique_ptr<Canvas> m_picture;
    Rect m_screen;  ///< client rectangle of the screen control
    std::unique_ptr<Point[]> m_points[2];
    bool m_closed = false;
};

/// Columns X, A and B from the stored traces (992 rows written, 991 counted), the axis
/// captions, the editor and the point list.
void transferScope(AppState& app);

/// Command 703.
void openScanner(AppState& app);

}  // namespace zepo
