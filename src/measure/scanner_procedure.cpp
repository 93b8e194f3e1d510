/*
 * Runs the scope dialog around two copies of each trace: the raw levels in the application state,
 * which outlive the dialog, and device points, which are rebuilt at each opening. A scan refills
 * both and sets redrawNeeded; the repaint that follows redraws the off-screen picture and copies
 * it to the screen control. The check boxes and buttons are the source for drawing, since each
 * paint reads them back into the settings. Single sweeps are armed by a command and collected by
 * the timer. The transfer needs only the application state, not the dialog.
 */
#include "measure/scanner_procedure.h"

#include <new>
#include <span>

#include "files/unsaved_table.h"
#include "measure/measurement_devices.h"
#include "measure/oscilloscope_protocol.h"
#include "platform/device_coordinate.h"
#include "state/app_state.h"
#include "table/editor_flows.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);

/// The nine raw levels of the horizontal graticule lines.
constexpr int kGraticuleLevels[] = {15, 42, 69, 98, 127, 155, 182, 210, 239};

// The ten vertical lines start at the left edge and leave the right one free: a width of 500 gives
// x = 0, 50 ... 450, where the sixth (250) falls on the centre line. Dividing by 10.0 keeps the
// fraction for toDevice.
void drawGraticule(Canvas& c, const Rect& r) {
    const int w = r.width(), h = r.height();
    c.line(r.left + w / 2, r.top, r.left + w / 2, r.bottom);
    c.line(r.left, r.top + h / 2, r.right, r.top + h / 2);
    for (int i = 0; i < 10; ++i) {
        const int x = toDevice(r.left + i * w / 10.0);
        c.line(x, r.top, x, r.bottom);
    }
    for (int v : kGraticuleLevels) {
        const int y = scopeY(v, h);
        c.line(r.left, y, r.right, y);
    }
}

/// The check boxes and channel buttons that ScopeSettings mirrors; AutoReset last, since only
/// the opening and the closing take it.
struct CheckField {
    int id;
    int16_t ScopeSettings::*field;
};
constexpr CheckField kChecks[] = {
    {kCh1Button, &ScopeSettings::CH1},          {kCh2Button, &ScopeSettings::CH2},
    {kDualButton, &ScopeSettings::DUAL},        {kGridBox, &ScopeSettings::grid},
    {kDotsBox, &ScopeSettings::dots},           {kBackgroundBox, &ScopeSettings::background},
    {kAutoResetBox, &ScopeSettings::AutoReset},
};

enum class WithAutoReset { No, Yes };

// A paint passes No, so s.AutoReset keeps its value from the opening until the dialog closes;
// meanwhile the timer asks the box itself.
void takeChecks(const DialogControls& c, ScopeSettings& s, WithAutoReset autoReset) {
    for (const CheckField& k : kChecks)
        if (k.id != kAutoResetBox || autoReset == WithAutoReset::Yes)
            s.*k.field = c.isChecked(k.id);
}

// Entries go in by table order, so a list position is also the index into scales; onCommand stores
// it unchanged on the strength of that.
void fillList(DialogControls& c, int id, std::span<const ScopeScale> scales, int selected) {
    c.clearList(id);
    for (const ScopeScale& s : scales)
        c.addListItem(id, Cp1252View(s.text));
    c.setListSelection(id, selected);
}

}  // namespace

ScannerProcedure::ScannerProcedure(AppState& app) : m_app(app) {}

ScannerProcedure::~ScannerProcedure() = default;

void ScannerProcedure::onInit(DialogControls& c) {
    ScopeSettings& s = m_app.scope.settings;
    for (const CheckField& k : kChecks)
        c.setChecked(k.id, s.*k.field);
    fillList(c, kTimeDivList, kTimeDivScales, s.timeDivIndex);
    fillList(c, kCh1VoltList, kVoltDivScales, s.ch1VoltIndex);
    fillList(c, kCh2VoltList, kVoltDivScales, s.ch2VoltIndex);

    // The size must be known before rebuildPoints, which scales the samples to it.
    m_screen = c.itemClientRect(kScopeScreen);
    m_picture = c.createPicture(m_screen.width(), m_screen.height());
    if (m_picture) m_picture->fillRect(Rect{0, 0, m_screen.width(), m_screen.height()}, kWhite);

    // A failed allocation leaves null instead of throwing; the channel methods skip null points,
    // and the end of onInit closes the dialog.
    for (auto& p : m_points)
        p.reset(new (std::nothrow) Point[kScopeSamples]());
    initScopeCard(m_app.devices.card, s);
    // Shows the traces left from an earlier scan without reading the card again.
    if (s.CH1 || s.DUAL) rebuildPoints(1);
    if (s.CH2 || s.DUAL) rebuildPoints(2);

    c.setTimer(kScannerTimerMs);
    if (!m_points[0] || !m_points[1] || !m_picture) closeDialog(c);
}

// channel is 1 or 2 and indexes both arrays as channel - 1.
void ScannerProcedure::rebuildPoints(int channel) {
    Point* points = m_points[channel - 1].get();
    if (!points) return;
    const ScopeTrace& trace = m_app.scope.traces[std::size_t(channel - 1)];
    for (int i = 0; i < kScopeSamples; ++i)
        points[i] =
            Point{scopeX(i, m_screen.width()), scopeY(trace[std::size_t(i)], m_screen.height())};
}

void ScannerProcedure::scanChannel(DialogControls& c, int channel) {
    Point* points = m_points[channel - 1].get();
    if (!points) return;
    // Written straight onto the control, not into the picture, so the repaint that the callers ask
    // for after the scan covers it again.
    if (Canvas* dc = c.itemCanvas(kScopeScreen)) dc->textOut(5, 5, "SCANNING");
    ScopeSettings& s = m_app.scope.settings;
    readScopeTrace(m_app.devices.card, s, channel, m_app.scope.traces[std::size_t(channel - 1)],
                   std::span<Point>(points, std::size_t(kScopeSamples)), m_screen);
    s.redrawNeeded = 1;
}

void ScannerProcedure::onCommand(DialogControls& c, int id, int) {
    if (m_closed) return;
    ScopeSettings& s = m_app.scope.settings;
    switch (id) {
        case kCh1Button:
            scanChannel(c, 1);
            c.repaintItemNow(kScopeScreen);
            break;
        case kCh2Button:
            scanChannel(c, 2);
            c.repaintItemNow(kScopeScreen);
            break;
        case kDualButton:
            scanChannel(c, 1);
            scanChannel(c, 2);
            c.repaintItemNow(kScopeScreen);
            break;
        case kGridBox:
        case kDotsBox:
        case kBackgroundBox:
            // The box's new state is not taken here: onDrawItem reads it during the repaint.
            // Without the mark the paint would only copy the old picture.
            s.redrawNeeded = 1;
            c.repaintItemNow(kScopeScreen);
            break;
        case kSingleButton:
            armSingleSweep(m_app.devices.card, s);
            // From here onTimer watches the card and fetches the trace once the sweep is over.
            s.awaitSweep = 1;
            break;
        case kTimeDivList:
        case kCh1VoltList:
        case kCh2VoltList: {
            const int index = c.listSelection(id);
            const int count = id == kTimeDivList ? kTimeDivCount : kVoltDivCount;
            if (index < 0 || index >= count) break;  // no selection: keep the last one
            int16_t& field = id == kTimeDivList   ? s.timeDivIndex
                             : id == kCh1VoltList ? s.ch1VoltIndex
                                                  : s.ch2VoltIndex;
            // Nothing is scanned or redrawn; the index reaches the card code with the next scan,
            // and transferScope converts with whatever index is set when it runs.
            field = int16_t(index);
            break;
        }
        case kTransferButton:
            transferScope(m_app);
            break;
        case IDOK:
        case IDCANCEL:
            closeDialog(c);
            break;
        default:
            break;
    }
}

void ScannerProcedure::onClose(DialogControls& c) {
    closeDialog(c);
}

void ScannerProcedure::onTimer(DialogControls& c) {
    if (m_closed) return;
    ScopeSettings& s = m_app.scope.settings;
    const int status = sweepStatus(m_app.devices.card);
    c.setChecked(kStatusBox, status != 0);
    // A status other than 0 means that the awaited sweep is still to come. The status box follows
    // the card on every tick, even when no sweep is awaited.
    if (!s.awaitSweep || status != 0) return;
    scanChannel(c, 1);
    s.CH1 = 1;
    s.CH2 = 0;
    s.DUAL = 0;
    // Must precede the repaint: onDrawItem takes CH1, CH2 and DUAL from the buttons, so the old
    // choice would overwrite the three values just set.
    c.checkRadioButton(kCh1Button, kDualButton, kCh1Button);
    c.repaintItemNow(kScopeScreen);
    s.awaitSweep = 0;
    if (c.isChecked(kAutoResetBox)) {
        armSingleSweep(m_app.devices.card, s);
        s.awaitSweep = 1;
    }
}

// Needs m_picture, which onDrawItem has checked. Clearing redrawNeeded here does not cost the
// second channel its trace, as onDrawItem tests the mark once before drawing both.
void ScannerProcedure::drawChannel(int channel) {
    const Point* points = m_points[channel - 1].get();
    if (!points) return;
    m_picture->setPen(kTracePen);
    if (m_app.scope.settings.dots) {
        for (int i = 0; i < kScopeSamples; ++i)
            m_picture->line(points[i].x, points[i].y, points[i].x + 1, points[i].y);
    } else {
        m_picture->polyline(std::span<const Point>(points, std::size_t(kScopeSamples)));
    }
    m_app.scope.settings.redrawNeeded = 0;
}

void ScannerProcedure::onDrawItem(DialogControls& c, int id, Canvas& canvas, const Rect& item) {
    if (id != kScopeScreen || m_closed) return;
    ScopeSettings& s = m_app.scope.settings;
    takeChecks(c, s, WithAutoReset::No);
    if (!m_picture) return;
    // Later paints with nothing changed skip this block and only copy the finished picture. The
    // graticule goes in before the traces, so that they lie on top of it.
    if (s.redrawNeeded) {
        m_picture->fillRect(Rect{0, 0, item.right, item.bottom}, s.background ? kWhite : kBlack);
        if (s.grid) {
            m_picture->setPen(kGraticulePen);
            drawGraticule(*m_picture, item);
        }
        if (s.CH1 || s.DUAL) drawChannel(1);
        if (s.CH2 || s.DUAL) drawChannel(2);
    }
    canvas.copyFrom(*m_picture, item.left, item.top, item.width(), item.height(), 0, 0);
}

void ScannerProcedure::closeDialog(DialogControls& c) {
    if (m_closed) return;
    // Set before the controls are touched, so that a command, timer tick or paint arriving during
    // the teardown returns at once and a second close does nothing.
    m_closed = true;
    c.clearList(kTimeDivList);
    c.clearList(kCh1VoltList);
    c.clearList(kCh2VoltList);
    c.setTimer(0);
    for (auto& p : m_points)
        p.reset();
    m_picture.reset();
    ScopeSettings& s = m_app.scope.settings;
    // The next opening starts with an empty picture; this mark makes its first paint draw the
    // stored traces.
    s.redrawNeeded = 1;
    // Has to come before endDialog, while the controls can still be read.
    takeChecks(c, s, WithAutoReset::Yes);
    c.endDialog(1);
}

void transferScope(AppState& app) {
    if (!app.dataReady() || !mayLeaveTable(app, Leaving::ForTransfer)) return;
    const ScopeSettings& s = app.scope.settings;
    const auto& traces = app.scope.traces;
    DataTable& t = *app.table;
    // Every second sample makes a row: samples 0, 2 and 4 go to rows 0, 1 and 2. The time is taken
    // from the sample number i, not from the row, so thinning does not compress it. Both channels
    // are written, whichever is displayed.
    for (int i = 0; i < kScopeSamples; i += 2) {
        const auto k = std::size_t(i / 2), n = std::size_t(i);
        t[0].values[k] = scopeTime(i, s.timeDivIndex);
        t[1].values[k] = scopeVolts(traces[0][n], s.ch1VoltIndex);
        t[2].values[k] = scopeVolts(traces[1][n], s.ch2VoltIndex);
    }
    // The last row is written but not counted.
    for (int col = 0; col < 3; ++col)
        t[col].count = kScopeSamples / 2 - 1;
    refreshEditor(app);
    setAxisCaptions(app.diagram, timeCaption(s.timeDivIndex), "CH1/Volt");
    tableToPoints(app);
    app.windows().repaintPlotter();
}

void openScanner(AppState& app) {
    // The pens are plain colours here; nothing to create or release around the dialog.
    ScannerProcedure procedure(app);
    runDialog(app, procedure, kScannerDialog);
}

}  // namespace zepo
