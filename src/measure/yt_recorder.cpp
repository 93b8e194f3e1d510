/*
 * Samples two channels at a fixed interval, one sample per pixel column, and converts them to
 * volts over seconds for the table. Above kYtFastModeMaxMs a run advances by timer ticks;
 * otherwise runFast holds the handler in a loop until the run ends. Both ways go through
 * takeSample, which reads, stores, draws one segment and sends the output ramp. Samples stay raw,
 * so a repaint or transfer uses the scale and inputs chosen at that moment. Runs end and restart
 * through posted button clicks that come back to onCommand, which ignores them while m_inFastRun
 * is set.
 */
#include "measure/yt_recorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "files/unsaved_table.h"
#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/recorder_session.h"
#include "platform/device_coordinate.h"
#include "platform/wait_cursor.h"
#include "state/app_state.h"

namespace zepo {
namespace {

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kGrey = rgb(128, 128, 128);

}  // namespace

// [SECTION] drawing helpers

void drawRecorderGrid(Canvas& canvas, const Rect& r, RecorderScale scale) {
    const double w = r.right - r.left + 1;
    const double h = r.bottom - r.top + 1;
    for (int k = 0;; ++k) {
        const int x = toDevice(r.left + k * w / 10);
        // With left = 0 and right = 500 the width is 501, so lines fall near 0, 50.1, 100.2 up to
        // 450.9; the tenth step reaches 501 and ends the loop.
        if (x >= r.right) break;
        canvas.line(x, r.top, x, r.bottom);
    }
    if (scale == RecorderScale::Linear) {
        for (int k = 0;; ++k) {
            const int y = toDevice(r.top + k * h / 10);
            if (y >= r.bottom) break;
            canvas.line(r.left, y, r.right, y);
        }
    } else {
        double base = r.bottom;
        // Each decade takes half the height, and line j lies log10(j) of that above its base: with
        // h = 400, j = 2 is 60.2 rows up and j = 10 is 200, the base of the next decade.
        for (int decade = 0; decade < 2; ++decade) {
            for (int j = 1; j <= 10; ++j) {
                const int y = toDevice(base - std::log10(j) * h / 2);
                canvas.line(r.left, y, r.right, y);
            }
            base -= h / 2;
        }
    }
    // The loops stop short of the far edges, so the frame is closed here on the last visible
    // column and row.
    canvas.line(r.right - 1, r.top, r.right - 1, r.bottom);
    canvas.line(r.left, r.bottom - 1, r.right, r.bottom - 1);
}

int16_t ytPixelY(const Rect& r, int16_t raw, RecorderScale scale) {
    const int h = r.bottom - r.top + 1;
    int y = 0;
    if (scale == RecorderScale::Linear) {
        y = toDevice((r.bottom - 1) - raw / 255.0 * h);
    } else {
        const int g = h / 2;
        // Readings of 0 and -1 count as 1, because log10 needs a positive argument. Raw 51 is 1 V,
        // whose logarithm 0 puts it in the middle; raw 1 is about 0.02 V, falls below the plot and
        // is clamped to its last row.
        const double volts = std::max<int>(raw, 1) / 255.0 * 5;
        y = toDevice(r.top + g - g * std::log10(volts));
    }
    // Full scale would land two rows above the top; the stored reading stays as it was.
    return toDevice(std::clamp(y, r.top, std::max(r.top, r.bottom - 1)));
}

int ytOutputValue(int count, int width) {
    // Integer arithmetic: at width 501 this is trunc(count * 0.51) exactly.
    const int64_t v = int64_t{std::max(count, 0)} * 255 / std::max(width - 1, 1);
    return static_cast<int>(std::min<int64_t>(v, 255));
}

uint32_t intervalFromText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    uint32_t value = 0;
    // Text after the digits is ignored, unlike in delayFromText: "  500 ms" gives 500. A number
    // too large for 32 bits gives 0.
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

// [SECTION] opening and closing

void YtRecorder::onInit(DialogControls& c) {
    const YtRecorderMemory& memory = m_app.recorders.yt;
    for (std::size_t i = 0; i < kYtSavedControls.size(); ++i)
        c.setChecked(kYtSavedControls[i], memory.checks[i] != 0);
    m_input1 = c.isChecked(YtInput1);
    m_input2 = c.isChecked(YtInput2);
    m_scale = c.isChecked(YtLog) ? RecorderScale::Logarithmic : RecorderScale::Linear;
    c.setFocusItem(YtPlot);

    m_plot = c.itemClientRect(YtPlot);
    // The limit is the range of m_sampleCount, which has to be able to reach m_width.
    m_width = std::clamp(m_plot.width(), 0, 32767);
    m_e1.assign(static_cast<std::size_t>(m_width), 0);
    m_e2.assign(static_cast<std::size_t>(m_width), 0);
    m_times.assign(static_cast<std::size_t>(m_width), 0);

    readInterval(c);
    labelTimeAxis(c);
    m_sampleCount = 0;
    if (!openRecorderInterface(m_app, m_kind, m_previousE1, m_previousE2, m_output)) c.close();
}

void YtRecorder::onClose(DialogControls& c) {
    if (m_closed) return;
    // Set before the buffers are emptied, as takeSample indexes them without a check of its own;
    // onTimer and onCommand return on this flag.
    m_closed = true;
    c.setTimer(0);
    m_e1 = {};
    m_e2 = {};
    m_times = {};
    closeRecorderInterface(m_app);
    c.endDialog(1);
}

// [SECTION] commands

void YtRecorder::onCommand(DialogControls& c, int id, int) {
    // runFast serves paints while it waits; a command getting through there could reset the sample
    // count in the middle of the run.
    if (m_closed || m_inFastRun) return;
    switch (id) {
        case YtStart:
            start(c);
            break;
        case YtStop:
            c.setTimer(0);
            showRunTime(c, recordedSpanMs());
            break;
        case YtInput1:
            // Both channels are recorded whatever is checked. The choice affects new segments at
            // once and older ones at the next repaint.
            m_input1 = c.isChecked(YtInput1);
            break;
        case YtInput2:
            m_input2 = c.isChecked(YtInput2);
            break;
        case YtLinear:
        case YtLog:
            m_scale = c.isChecked(YtLog) ? RecorderScale::Logarithmic : RecorderScale::Linear;
            c.repaintItemNow(YtPlot);
            break;
        case IDOK:
            // The checks are remembered even if the user then keeps the table; Cancel does not
            // save them.
            saveChecks(c);
            if (m_sampleCount > 0 && !transfer()) break;  // the table kept, the run too
            c.close();
            break;
        case IDCANCEL:
            c.close();
            break;
        // Every control not named above is treated as a possible interval button. One that leaves
        // the interval as it was, such as YtContinuous, has no effect here.
        default: {
            const uint32_t old = m_intervalMs;
            readInterval(c);
            if (m_intervalMs == old) break;
            labelTimeAxis(c);
            if (m_intervalMs <= kYtFastModeMaxMs && c.isChecked(YtStart)) {
                // Restarted so that the run goes on in the fast mode.
                c.postClick(YtStop);
                c.postClick(YtStart);
            }
            break;
        }
    }
}

void YtRecorder::readInterval(DialogControls& c) {
    // Stays in force when no button is checked or the checked one has no number in its text.
    m_intervalMs = 10;
    for (int id = YtFirstInterval; id <= YtLastInterval; ++id) {
        if (!c.isChecked(id)) continue;
        const uint32_t ms = intervalFromText(c.itemText(id));
        if (ms > 0) m_intervalMs = ms;
        break;
    }
}

void YtRecorder::labelTimeAxis(DialogControls& c) {
    // The time for a full plot in seconds: 500 ms over 500 columns is 250 s, labelled 50, 100,
    // 150, 200 and 250.
    const double span = m_intervalMs * static_cast<double>(m_width) / 1000;
    char text[32] = {};
    double fraction = 0.2;
    for (int i = 0; i < 5; ++i) {
        std::snprintf(text, sizeof text, "%3.0lf", span * fraction);
        c.setItemText(YtFirstTimeLabel + i, Cp1252View(text));
        fraction += 0.2;
    }
    // The text still holds the last label, so the run time first shows the full span.
    c.setItemText(YtRunTime, Cp1252View(text));
}

void YtRecorder::showRunTime(DialogControls& c, uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%3.3lf", ms / 1000.0);
    c.setItemText(YtRunTime, Cp1252View(text));
}

uint32_t YtRecorder::recordedSpanMs() const {
    // From the first sample to the last one: a message shown during the run is not counted.
    if (m_sampleCount < 2) return 0;
    return m_times[static_cast<std::size_t>(m_sampleCount - 1)] - m_times[0];
}

void YtRecorder::saveChecks(DialogControls& c) {
    YtRecorderMemory& memory = m_app.recorders.yt;
    for (std::size_t i = 0; i < kYtSavedControls.size(); ++i)
        memory.checks[i] = c.isChecked(kYtSavedControls[i]) ? 1 : 0;
}

// [SECTION] recording

void YtRecorder::start(DialogControls& c) {
    // After a lost device no run can start in this dialog; the buttons go back to Stop.
    if (m_lost) {
        c.checkRadioButton(YtStop, YtStart, YtStop);
        return;
    }
    if (m_sampleCount > 0) {
        m_sampleCount = 0;
        c.repaintItemNow(YtPlot);
    }
    readInterval(c);
    if (m_intervalMs > kYtFastModeMaxMs) {
        c.setTimer(kYtTimerMs);
        // Time zero of the run: sample i is due i intervals later, the first one at once.
        m_app.clock.startStopwatch();
        return;
    }
    runFast(c);
}

void YtRecorder::onTimer(DialogControls& c) {
    if (m_closed || m_inFastRun || m_lost || !c.isChecked(YtStart)) return;
    // The stop click is only posted, so ticks may still arrive with full buffers; takeSample would
    // write past their end.
    if (m_sampleCount >= m_width) return;
    // Due times count from the start of the run, so one late tick does not shift the later
    // samples: at 500 ms, sample 3 is due at 1500 ms however late sample 2 was.
    if (m_app.clock.stopwatchMs() < static_cast<uint32_t>(m_sampleCount) * m_intervalMs) return;
    if (!takeSample(c)) return;
    if (m_sampleCount == m_width) {
        // The order matters: Stop shows the run time of the finished run, and Start then clears
        // its samples.
        c.postClick(YtStop);
        if (c.isChecked(YtContinuous)) c.postClick(YtStart);
    }
}

void YtRecorder::runFast(DialogControls& c) {
    MillisecondClock& clock = m_app.clock;
    AbortKey& keys = m_app.devices.abortKey();
    c.setTimer(0);
    WaitCursor waiting(m_app.desktop);
    clock.startStopwatch();
    bool byKey = false;
    {
        LongOperationScope operation(keys);
        // Keeps ticks and commands out while the loop has control.
        m_inFastRun = true;
        while (m_sampleCount < m_width) {
            const uint32_t due = static_cast<uint32_t>(m_sampleCount) * m_intervalMs;
            // Asleep until the sample is due; keys that come meanwhile are collected and
            // looked at after it, paints are served.
            for (uint32_t now = clock.stopwatchMs(); now < due; now = clock.stopwatchMs())
                keys.sleepUntil(clock, clock.nowMs() + (due - now));
            if (!takeSample(c)) break;
            if (keys.pending()) {
                keys.take();
                byKey = true;
                break;
            }
        }
        // Has to be cleared before the clicks posted below are handled, or onCommand would drop
        // them.
        m_inFastRun = false;
    }
    showRunTime(c, recordedSpanMs());
    c.postClick(YtStop);
    waiting.end();
    // A key press or a lost device also ends continuous recording.
    if (c.isChecked(YtContinuous) && !byKey && !m_lost) c.postClick(YtStart);
}

// Needs m_sampleCount < m_width, which both callers check. False means the device was lost and
// nothing was stored.
bool YtRecorder::takeSample(DialogControls& c) {
    MeasurementDevices& d = m_app.devices;
    int16_t e1 = 0;
    int16_t e2 = 0;
    readBothChannels(d, e1, e2);
    if (recorderDeviceLost(m_app, m_kind)) {
        // The reading is garbage; the run ends and keeps what it has.
        m_lost = true;
        c.setTimer(0);
        c.checkRadioButton(YtStop, YtStart, YtStop);
        reportLostDevice(m_app);
        return false;
    }
    const auto k = static_cast<std::size_t>(m_sampleCount);
    m_e1[k] = e1;
    m_e2[k] = e2;
    // The time actually measured, not the due time, so the table shows any delay.
    m_times[k] = m_app.clock.stopwatchMs();
    if (Canvas* canvas = c.itemCanvas(YtPlot, ItemShown::PartNow)) {
        // The first segment of a run comes from column -1 and the reading before the run;
        // onDrawItem starts at sample 1 and leaves it out.
        drawSegment(*canvas, m_sampleCount, m_previousE1, e1, m_previousE2, e2);
        c.showItemPart(YtPlot, segmentBounds(m_sampleCount, m_previousE1, e1, m_previousE2, e2));
    }
    m_previousE1 = e1;
    m_previousE2 = e2;
    ++m_sampleCount;
    // Sent after the count has gone up, so the ramp begins with count 1 and reaches 255 at the
    // last column.
    sendRecorderOutput(m_app, m_output, ytOutputValue(m_sampleCount, m_width));
    return true;
}

void YtRecorder::drawSegment(Canvas& canvas, int x, int16_t fromE1, int16_t toE1, int16_t fromE2,
                             int16_t toE2) {
    if (m_input1) {
        canvas.setPen(kRecorderRed);
        canvas.line(x - 1, ytPixelY(m_plot, fromE1, m_scale), x, ytPixelY(m_plot, toE1, m_scale));
    }
    if (m_input2) {
        canvas.setPen(kRecorderGreen);
        canvas.line(x - 1, ytPixelY(m_plot, fromE2, m_scale), x, ytPixelY(m_plot, toE2, m_scale));
    }
}

Rect YtRecorder::segmentBounds(int x, int16_t fromE1, int16_t toE1, int16_t fromE2,
                               int16_t toE2) const {
    // Starts inverted so that the first covered row sets both ends; with no input checked it stays
    // inverted and the result is empty.
    int top = m_plot.bottom;
    int bottom = m_plot.top;
    auto cover = [&](int16_t raw) {
        const int y = ytPixelY(m_plot, raw, m_scale);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    if (m_input1) {
        cover(fromE1);
        cover(toE1);
    }
    if (m_input2) {
        cover(fromE2);
        cover(toE2);
    }
    if (top > bottom) return Rect{};
    // A pixel of margin all round: the pen's end points and rounding.
    return Rect{x - 2, top - 1, x + 2, bottom + 2};
}

void YtRecorder::onDrawItem(DialogControls&, int id, Canvas& canvas, const Rect& item) {
    if (id != YtPlot) return;
    canvas.fillRect(Rect{0, 0, item.right, item.bottom}, kBlack);
    canvas.setPen(kGrey);
    drawRecorderGrid(canvas, m_plot, m_scale);
    // The vectors are empty after onClose, so a late paint draws the grid alone.
    const int n = std::min<int>(m_sampleCount, static_cast<int>(m_e1.size()));
    for (int i = 1; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        drawSegment(canvas, i, m_e1[k - 1], m_e1[k], m_e2[k - 1], m_e2[k]);
    }
}

// [SECTION] transfer

bool YtRecorder::transfer() {
    if (!m_app.dataReady()) return true;
    if (!mayLeaveTable(m_app, Leaving::ForTransfer)) return false;
    DataTable& t = *m_app.table;
    // A plot wider than the table is cut: of 1200 samples the first 1000 are written and 999
    // counted.
    const int n = std::min<int>(m_sampleCount, kMaxRows);
    // 1 is input 1 alone, 2 input 2 alone and 3 both. Only 3 fills a second value column;
    // otherwise the single curve goes to column 1, from input 2 unless input 1 is checked.
    const int code = (m_input1 ? 1 : 0) + (m_input2 ? 2 : 0);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        t[0].values[i] = m_times[k] / 1000.0;
        t[1].values[i] = toVolts(m_kind, m_input1 ? m_e1[k] : m_e2[k]);
        if (code == 3) t[2].values[i] = toVolts(m_kind, m_e2[k]);
    }
    // The last sample is written but not counted.
    const auto counted = static_cast<int16_t>(std::max(n - 1, 0));
    t[0].count = counted;
    t[1].count = counted;
    if (code == 3) t[2].count = counted;
    // A blank marker takes column 2 out of the diagram while its old values and count stay in the
    // table.
    t[2].plotMarker() = code == 3 ? '#' : ' ';

    DiagramSettings& s = m_app.diagram;
    s.yAxis.autoScale = 0;
    s.yAxis.umn = 0;
    s.yAxis.umx = 5;
    s.yAxis.uein = 1;
    // The manual X limit only shows once the user switches X to manual: the time span.
    const double span = m_intervalMs * static_cast<double>(m_width) / 1000;
    s.xAxis.autoScale = 1;
    s.xAxis.umn = 0;
    // A plot without width has a span of 0; 1 is used instead so that the step below stays above
    // 0.
    s.xAxis.umx = span > 0 ? span : 1;
    s.xAxis.uein = s.xAxis.umx / 10;
    m_app.diagramState.ownSteps = 1;
    finishRecorderTransfer(m_app, "t/s", "U/Volt");
    return true;
}

void openYtRecorder(AppState& app) {
    YtRecorder recorder(app);
    runDialog(app, recorder, kYtRecorderDialog);
}

}  // namespace zepo
