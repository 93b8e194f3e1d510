#pragma once

// The Y-t recorder (dialog 22): inputs 1 and 2 drawn against time like a chart recorder, one
// sample per pixel column of the plot area, and handed to the table on "&Plotter".

#include <cstdint>
#include <vector>

#include "measure/recorder_session.h"
#include "model/interface_kind.h"
#include "platform/dialog_procedure.h"
#include "resources/yt_recorder_dialog.h"

namespace zepo {

struct AppState;

/// Fast mode (a busy loop) up to this interval, the 5 ms timer above it.
constexpr uint32_t kYtFastModeMaxMs = 200;
constexpr int kYtTimerMs = 5;

/// How a recorder's plot maps its readings: linear, or two decades.
enum class RecorderScale { Linear, Logarithmic };

/// The grey grid of the recorders on the plot rectangle r (right and bottom as the client
/// rectangle gives them): ten columns, and ten rows or two decades.
void drawRecorderGrid(Canvas& canvas, const Rect& r, RecorderScale scale);

/// Pixel row of a raw reading (0..255, or -1) in the plot rectangle r, kept inside it so that
/// full scale and a time-out stay visible.
int16_t ytPixelY(const Rect& r, int16_t raw, RecorderScale scale);

/// The output value after sample count (1..width) of a run over width columns: a ramp from 0
/// to 255 over the full width, trunc(count * 255 / (width - 1)), never above 255.
int ytOutputValue(int count, int width);

/// The number in an interval button's text ("  500" -> 500); 0 when there is none.
uint32_t intervalFromText(const std::string& text);

/// YT_PROC. One instance per opening; what survives closing lives in app.recorders.yt.
class YtRecorder : public DialogProcedure {
public:
    explicit YtRecorder(AppState& app) : m_app(app) {}

    void onInit(DialogControls& c) override;
    void onCommand(DialogControls& c, int id, int notification) override;
    void onClose(DialogControls& c) override;
    void onTimer(DialogControls& c) override;
    void onDrawItem(DialogControls& c, int id, Canvas& canvas, const Rect& item) override;

    int16_t sampleCount() const { return m_sampleCount; }
    uint32_t intervalMs() const { return m_intervalMs; }

private:
    void readInterval(DialogControls& c);
    void labelTimeAxis(DialogControls& c);
    void showRunTime(DialogControls& c, uint32_t ms);
    uint32_t recordedSpanMs() const;
    bool takeSample(DialogControls& c);
    void drawSegment(Canvas& canvas, int x, int16_t fromE1, int16_t toE1, int16_t fromE2,
                     int16_t toE2);
    /// What drawSegment at x changes, with a margin.
    Rect segmentBounds(int x, int16_t fromE1, int16_t toE1, int16_t fromE2, int16_t toE2) const;
    void start(DialogControls& c);
    void runFast(DialogControls& c);
    void saveChecks(DialogControls& c);
    /// The samples into the table; false when the user kept the table (the question).
    bool transfer();

    AppState& m_app;
    InterfaceKind m_kind = InterfaceKind::RsBox;
    Rect m_plot;
    int m_width = 0;  ///< W: samples per run, one per pixel column
    uint32_t m_intervalMs = 10;
    int16_t m_sampleCount = 0;
    int16_t m_previousE1 = 0;
    int16_t m_previousE2 = 0;
    std::vector<int16_t> m_e1;
    std::vector<int16_t> m_e2;
    std::vector<uint32_t> m_times;
    RecorderOutput m_output = RecorderOutput::Plain;
    bool m_input1 = true;
    bool m_input2 = false;
    RecorderScale m_scale = RecorderScale::Linear;
    bool m_inFastRun = false;
    bool m_lost = false;
    bool m_closed = false;
};

/// Command 704.
void openYtRecorder(AppState& app);

}  // namespace zepo
