/*
 * Samples two input channels on a timer and draws one against the other, keeping raw readings
 * until they are converted to volts for the table. Each tick in onTimer compares the new pair with
 * the previous one; with the pen down, a change is stored in the sample buffers and drawn both on
 * the visible sheet and in an off-screen picture. Repaints copy that picture, while the cross hair
 * goes on the screen only, so copying the picture again erases it. Leaving through OK or the
 * plotter button runs transfer first; m_closed and m_lost make late ticks harmless.
 */
#include "measure/xy_recorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "files/unsaved_table.h"
#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/recorder_session.h"
#include "measure/yt_recorder.h"
#include "platform/device_coordinate.h"
#include "state/app_state.h"

namespace zepo {
namespace {

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kGrey = rgb(128, 128, 128);
constexpr Colour kCyan = rgb(0, 255, 255);
// One slot more than kXyMaxPoints: the count stops at 999, so index 999 is still valid if a tick
// with the pen down comes after that.
constexpr std::size_t kBufferSize = 1000;

void setNumber(DialogControls& c, int id, const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    c.setItemText(id, Cp1252View(text));
}

void setPointCount(DialogControls& c, int16_t count) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", int{count});
    c.setItemText(XyPointCount, Cp1252View(text));
}

}  // namespace

int16_t delayFromText(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    // Must come before the range is built, as last is npos too when the text is blank.
    if (first == std::string::npos) return 0;
    uint32_t value = 0;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(text.data() + first, end, value);
    // The whole trimmed text has to be digits: " 250 " gives 250, while "25x" stops early and
    // gives 0. A minus sign or a number too large for 32 bits already fails in from_chars.
    if (error != std::errc() || stop != end || value < 1 || value > 32767) return 0;
    return static_cast<int16_t>(value);
}

// Spreads 0..255 over 0..right - 1: with right = 501, raw 255 gives column 500.
int XyRecorder::pixelX(int16_t raw) const {
    return toDevice(raw / 255.0 * (m_sheet.right - 1));
}

// Counts upwards from the bottom edge: with bottom = 401, raw 0 gives 401 and raw 255 gives row 1.
int XyRecorder::pixelY(int16_t raw) const {
    return toDevice(m_sheet.bottom - raw / 255.0 * (m_sheet.bottom - 1));
}

// [SECTION] opening and closing

void XyRecorder::onInit(DialogControls& c) {
    XyRecorderMemory& memory = m_app.recorders.xy;
    m_e1Samples.assign(kBufferSize, 0);
    m_e2Samples.assign(kBufferSize, 0);
    c.checkRadioButton(XyPenUp, XyPenDown, memory.penDown ? XyPenDown : XyPenUp);
    c.checkRadioButton(XyCrossHairOn, XyCrossHairOff,
                       memory.showCrossHair ? XyCrossHairOn : XyCrossHairOff);
    char delay[16];
    // A negative delay is raised to 0, since the cast to unsigned would otherwise show a huge
    // number.
    std::snprintf(delay, sizeof delay, "%u",
                  static_cast<unsigned>(std::max<int>(memory.delayMs, 0)));
    c.setItemText(XyDelay, Cp1252View(delay));
    delayChanged(c);
    c.setFocusItem(XySheet);

    m_sheet = c.itemClientRect(XySheet);
    m_picture = c.createPicture(m_sheet.right, m_sheet.bottom);
    if (m_picture) m_picture->fillRect(Rect{0, 0, m_sheet.right, m_sheet.bottom}, kBlack);
    // delayChanged ignores a text of 0 and sets no timer then, so the timer is started here from
    // the remembered period in either case.
    c.setTimer(memory.timerPeriodMs);

    m_e1 = m_e2 = 0;
    m_sampleCount = 0;
    m_outputCounter = 0;
    if (!openRecorderInterface(m_app, m_kind, m_previousE1, m_previousE2, m_output)) c.close();
}

void XyRecorder::onClose(DialogControls& c) {
    if (m_closed) return;
    // Set before the buffers are emptied: onTimer tests its index against kBufferSize and not
    // against the vectors' size, so a later tick would write into empty vectors without this flag.
    m_closed = true;
    c.setTimer(0);
    m_e1Samples = {};
    m_e2Samples = {};
    m_picture.reset();
    closeRecorderInterface(m_app);
    c.endDialog(1);
}

// [SECTION] commands

void XyRecorder::onCommand(DialogControls& c, int id, int notification) {
    if (m_closed) return;
    XyRecorderMemory& memory = m_app.recorders.xy;
    switch (id) {
        case XyGridSheet:
            // Only the flag is set here; the grid itself is drawn by onDrawItem when newSheet
            // repaints.
            memory.gridOnNewSheet = 1;
            newSheet(c);
            break;
        case XyEmptySheet:
            memory.gridOnNewSheet = 0;
            newSheet(c);
            break;
        case XyDelay:
            if (notification == EN_CHANGE) delayChanged(c);
            break;
        case XyCrossHairOn:
        case XyCrossHairOff:
            memory.showCrossHair = c.isChecked(XyCrossHairOn) ? 1 : 0;
            c.repaintItemNow(XySheet);
            break;
        case XyPenDown:
        case XyPenUp:
            memory.penDown = c.isChecked(XyPenDown) ? 1 : 0;
            break;
        case IDOK:
        case XyToPlotter:
            if (m_sampleCount > 0 && !transfer()) break;  // the table kept, the run too
            // Typing changes timerPeriodMs at once, but delayMs only here. With delayMs 100,
            // typing 250 and cancelling leaves the period at 250 until the next onInit shows 100
            // and sets the timer back to it.
            memory.delayMs = memory.timerPeriodMs;
            c.close();
            break;
        case IDCANCEL:
            c.close();
            break;
        default:
            break;
    }
}

void XyRecorder::delayChanged(DialogControls& c) {
    const int16_t period = delayFromText(c.itemText(XyDelay));
    // Text that gives no valid period leaves the running timer alone. Typing 250 digit by digit
    // applies 2, 25 and 250 ms in turn.
    if (period <= 0) return;
    c.setTimer(period);
    m_app.recorders.xy.timerPeriodMs = period;
}

void XyRecorder::newSheet(DialogControls& c) {
    // The previous readings are kept, so the first line on the new sheet starts from the last pen
    // position.
    m_sampleCount = 0;
    m_outputCounter = 0;
    setPointCount(c, 0);
    if (m_picture) m_picture->fillRect(Rect{0, 0, m_sheet.right, m_sheet.bottom}, kBlack);
    c.repaintItemNow(XySheet);
}

// [SECTION] recording

void XyRecorder::onTimer(DialogControls& c) {
    if (m_closed || m_lost) return;
    const XyRecorderMemory& memory = m_app.recorders.xy;
    MeasurementDevices& d = m_app.devices;
    readBothChannels(d, m_e1, m_e2);
    if (recorderDeviceLost(m_app, m_kind)) {
        // The flag and the stopped timer come before the report, so a tick arriving during it
        // returns at the top.
        m_lost = true;
        c.setTimer(0);
        reportLostDevice(m_app);
        return;
    }
    // A steady input adds no points; the output below still advances on every tick.
    if (m_e1 != m_previousE1 || m_e2 != m_previousE2) {
        Canvas* sheet = c.itemCanvas(XySheet);
        // Wipes the old cross hair before anything new is drawn.
        if (memory.showCrossHair && sheet && m_picture)
            sheet->copyFrom(*m_picture, 0, 0, m_sheet.right, m_sheet.bottom, 0, 0);
        setNumber(c, XyE1Volts, "%01.2lf", toVolts(m_kind, m_e1));
        setNumber(c, XyE2Volts, "%01.2lf", toVolts(m_kind, m_e2));
        if (memory.penDown) {
            const auto k = static_cast<std::size_t>(m_sampleCount);
            if (k < kBufferSize) {
                m_e1Samples[k] = m_e1;
                m_e2Samples[k] = m_e2;
            }
            // The previous readings follow the input with the pen up as well, so a lowered pen
            // starts at its last position and not where it was raised.
            const int x0 = pixelX(m_previousE1), y0 = pixelY(m_previousE2);
            const int x1 = pixelX(m_e1), y1 = pixelY(m_e2);
            // The sheet shows the line at once, the picture keeps it for repaints. Either may be
            // missing.
            for (Canvas* target : {m_picture.get(), sheet}) {
                if (!target) continue;
                target->setPen(kCyan);
                target->line(x0, y0, x1, y1);
            }
            m_sampleCount = static_cast<int16_t>(std::min(m_sampleCount + 1, kXyMaxPoints));
            // The count stays at 999 until onCommand has handled the click and cleared penDown;
            // further points meanwhile overwrite index 999, which transfer does not read.
            if (m_sampleCount == kXyMaxPoints) c.postClick(XyPenUp);
            setPointCount(c, m_sampleCount);
        }
        if (memory.showCrossHair && sheet) drawCrossHair(*sheet);
    }
    sendRecorderOutput(m_app, m_output, m_outputCounter);
    // A sawtooth of 256 steps, one per tick: 254, 255, 0, 1.
    m_outputCounter = static_cast<int16_t>(m_outputCounter >= 255 ? 0 : m_outputCounter + 1);
    m_previousE1 = m_e1;
    m_previousE2 = m_e2;
}

void XyRecorder::drawCrossHair(Canvas& canvas) {
    const int x = pixelX(m_e1);
    // One row higher than the trace, which puts raw 0 on the last visible row, bottom - 1, and raw
    // 255 on row 0.
    const int y = pixelY(m_e2) - 1;
    canvas.setPen(kRecorderRed);
    canvas.line(x, m_sheet.top, x, m_sheet.bottom);
    canvas.setPen(kRecorderGreen);
    canvas.line(m_sheet.left, y, m_sheet.right, y);
}

void XyRecorder::onDrawItem(DialogControls&, int id, Canvas& canvas, const Rect& item) {
    if (id != XySheet) return;
    if (m_picture) {
        // Drawn into the picture and not just on the canvas, so that the copies made by onTimer
        // carry the grid too.
        if (m_app.recorders.xy.gridOnNewSheet) {
            m_picture->setPen(kGrey);
            drawRecorderGrid(*m_picture, m_sheet, RecorderScale::Linear);
        }
        canvas.copyFrom(*m_picture, 0, 0, item.right, item.bottom, 0, 0);
    } else {
        // Without a picture the lines drawn so far vanish on a repaint, though their samples
        // remain stored.
        canvas.fillRect(Rect{0, 0, item.right, item.bottom}, kBlack);
    }
    if (m_app.recorders.xy.showCrossHair) drawCrossHair(canvas);
}

// [SECTION] transfer

bool XyRecorder::transfer() {
    // With no data ready nothing is written, yet true lets the dialog close.
    if (!m_app.dataReady()) return true;
    if (!mayLeaveTable(m_app, Leaving::ForTransfer)) return false;
    DataTable& t = *m_app.table;
    const int n = std::min<int>(m_sampleCount, static_cast<int>(m_e1Samples.size()));
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        t[0].values[i] = toVolts(m_kind, m_e1Samples[k]);
        t[1].values[i] = toVolts(m_kind, m_e2Samples[k]);
    }
    // The last point is written but not counted.
    const auto counted = static_cast<int16_t>(std::max(n - 1, 0));
    t[0].count = counted;
    t[1].count = counted;
    // Both axes show the recorder's 0 to 5 V, whatever the data.
    setManualRange(m_app.diagram.xAxis, 0, 5, 1);
    setManualRange(m_app.diagram.yAxis, 0, 5, 1);
    m_app.diagramState.ownSteps = 1;
    finishRecorderTransfer(m_app, "E1/Volt", "E2/Volt");
    return true;
}

void openXyRecorder(AppState& app) {
    XyRecorder recorder(app);
    runDialog(app, recorder, kXyRecorderDialog);
}

}  // namespace zepo
