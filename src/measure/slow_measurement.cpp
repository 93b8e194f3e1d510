#include "measure/slow_measurement.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "files/unsaved_table.h"
#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/parameter_procedure.h"
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "platform/virtual_keys.h"
#include "state/app_state.h"
#include "table/editor_input.h"
#include "table/editor_painting.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

/// One reading, in the order it is typed: X text, then the values to its right.
struct Reading {
    char xText[32] = {};
    std::array<double, 4> values{};
    int valueCount = 1;
};

/// Nothing is sent or read before this: the interface is opened (or the card set up).
bool openInterface(MeasurementDevices& d, InterfaceKind kind) {
    switch (kind) {
        case InterfaceKind::RsBox:
            return rsBoxOpen(d);
        case InterfaceKind::Compact:
            return compactInit(d);
        case InterfaceKind::Porbe:
            return porbeOpen(d);
    }
    return false;
}

int16_t readChannel(MeasurementDevices& d, InterfaceKind kind, int ch) {
    switch (kind) {
        case InterfaceKind::RsBox:
            return rsBoxReadChannel(d, ch);
        case InterfaceKind::Compact:
            return compactReadChannel(d, ch);
        case InterfaceKind::Porbe:
            return porbeReadChannel(d, ch);
    }
    return 0;
}

Reading takeReading(MeasurementDevices& d, InterfaceChoice choice, double t) {
    const InterfaceKind kind = interfaceKindOf(choice);
    Reading r;
    if (choice == InterfaceChoice::PorbeE1ToE4OfT) {
        for (int ch = 1; ch <= 4; ++ch)
            r.values[static_cast<std::size_t>(ch - 1)] = toVolts(kind, readChannel(d, kind, ch));
        r.valueCount = 4;
        std::snprintf(r.xText, sizeof r.xText, "%lg", t);
    } else if (isE2OfE1(choice)) {
        // Input 2 first, then input 1 in an exchange of its own.
        r.values[0] = toVolts(kind, readChannel(d, kind, 2));
        std::snprintf(r.xText, sizeof r.xText, "%1.2lg", toVolts(kind, readChannel(d, kind, 1)));
    } else {
        r.values[0] = toVolts(kind, readChannel(d, kind, 1));
        std::snprintf(r.xText, sizeof r.xText, "%lg", t);
    }
    return r;
}

/// Types one row: X into the cursor's column, the values to its right, and returns the
/// cursor to the starting column one row lower. On the table's last row Return cannot move
/// down, so Up would land on the row above and overwrite it: there Up is left out. Returns
/// false when the row was the last one (the next reading would overwrite it).
bool typeReading(EditorKeys& keys, const EditorView& editor, const Reading& r) {
    keys.character(VK_ESCAPE);
    keys.text(r.xText);
    bool moved = true;
    for (int i = 0; i < r.valueCount; ++i) {
        const int16_t row = editor.currentRow;
        keys.keyDown(VK_RETURN);
        moved = editor.currentRow != row;
        if (moved) keys.keyDown(VK_UP);
        keys.keyDown(VK_RIGHT);
        keys.character(VK_ESCAPE);
        char value[32];
        std::snprintf(value, sizeof value, "%lg", r.values[static_cast<std::size_t>(i)]);
        keys.text(value);
    }
    const int16_t row = editor.currentRow;
    keys.keyDown(VK_RETURN);
    moved = editor.currentRow != row;
    for (int i = 0; i < r.valueCount; ++i)
        keys.keyDown(VK_LEFT);
    return moved;
}

/// Milliseconds for the interval, held where modulo-2^32 deadlines still compare correctly.
uint32_t intervalMs(double seconds) {
    const double ms = seconds * 1000.0;
    if (!(ms > 0)) return 0;
    if (ms >= 2147483647.0) return 2147483647u;
    return static_cast<uint32_t>(ms);
}

/// nowMs lies strictly after deadline (modulo 2^32).
bool isPast(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(now - deadline) > 0;
}

/// Asleep until the deadline; a key, a byte to discard or a paint wakes it earlier, and a
/// device that vanishes meanwhile ends the run at once (at the next reading, which finds it
/// gone). Bytes are discarded the moment they come, except from a device that talks without
/// end: after a flush that found some, the next waits kFloodQuietMs, so that the link's
/// receive queue fills and stops waking the wait.
void waitForNextReading(MeasurementDevices& d, uint32_t deadline) {
    constexpr uint32_t kFloodQuietMs = 250;
    AbortKey& keys = d.abortKey();
    SerialLink& serial = d.serial;
    bool quiet = false;
    uint32_t flushedAt = 0;
    while (!keys.pending() && isPast(deadline, d.clock.nowMs()) && !serial.lostPort()) {
        if (!quiet || d.clock.nowMs() - flushedAt >= kFloodQuietMs) {
            quiet = serial.flushInput() > 0;
            flushedAt = d.clock.nowMs();
            if (serial.lostPort()) return;
        }
        keys.sleepUntil(d.clock, deadline);
    }
    // What came during a quiet spell is not taken for an answer.
    if (!keys.pending()) serial.flushInput();
}

void closeSerial(MeasurementDevices& d) {
    if (d.serial.isOpen()) d.serial.close();
}

void showStop(AppState& app, const char* utf8) {
    const std::string text = cp1252(Utf8View(utf8));
    app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
}

}  // namespace

void EditorInputKeys::character(unsigned char ch) {
    editorCharacter(m_app, ch);
}
void EditorInputKeys::keyDown(int virtualKey) {
    editorKeyDown(m_app, virtualKey);
}
void EditorInputKeys::text(const char* typed) {
    editorTypedText(m_app, typed);
}

void runSlowMeasurement(AppState& app, EditorKeys& keys) {
    MeasurementDevices& d = app.devices;
    WindowHost& w = app.windows();
    const InterfaceChoice choice = app.measurement.interfaceChoice;
    const InterfaceKind kind = interfaceKindOf(choice);

    applyComPort(app);
    closeSerial(d);
    if (!openInterface(d, kind)) return;
    PortCloser port(d.serial);
    if (!(app.measurement.intervalSeconds > 0)) {
        showStop(app, "Meßintervall zu klein.");
        return;
    }
    if (!w.editorMinimised()) w.activateEditor();
    const std::string start = cp1252("Langsam-Messung Start.\n\n(Abbruch mit Taste)");
    if (app.desktop.showMessage(Cp1252View(start), "ZEPO", MB_OKCANCEL | MB_ICONEXCLAMATION) !=
        IDOK)
        return;
    w.updateEditor();
    w.repaintPlotter();
    w.processPaintEvents();

    AbortKey& abortKey = d.abortKey();
    LongOperationScope operation(abortKey);
    abortKey.take();
    if (isE2OfE1(choice))
        setAxisCaptions(app.diagram, "E1/Volt", "E2/Volt");
    else
        setAxisCaptions(app.diagram, "t/s", "E1/Volt");

    const uint32_t interval = intervalMs(app.measurement.intervalSeconds);
    double t = 0;
    for (int16_t k = 0;;) {
        const uint32_t deadline = d.clock.nowMs() + interval;
        const Reading reading = takeReading(d, choice, t);
        if (kind != InterfaceKind::Compact && d.serial.failed()) {
            // The device vanished (its adapter pulled) or the box did not answer: end as a key
            // would, keeping the rows typed so far; this reading is garbage and is not typed.
            abortKey.take();
            port.close();
            d.serial.reportFailure();
            return;
        }
        bool roomLeft = false;
        {
            const HeldInputLine held(app);  // only the row's last input line is ever seen
            roomLeft = typeReading(keys, app.editor, reading);
        }
        noteTableChanges(app);   // the reading is in the journal before the next is taken
        noticeRecoveryOff(app);  // a box to answer would overrun the interval
        if (k > 0 && app.editor.cursorColumn == 0) {
            char status[32];
            std::snprintf(status, sizeof status, " Messung %d", int{k});
            app.statusText = status;
            w.repaintStatus();
            tableToPoints(app);
            w.showAddedPoint();
            w.processPaintEvents();
        }
        ++k;
        t += app.measurement.intervalSeconds;
        if (abortKey.pending() || !roomLeft) break;
        if (isPast(d.clock.nowMs(), deadline)) {
            abortKey.take();
            port.close();
            showStop(app, "Meßintervall überschritten.");
            return;
        }
        waitForNextReading(d, deadline);
        if (k >= kMaxReadings || !roomLeft || abortKey.pending()) break;
    }
    abortKey.take();
    app.desktop.showMessage("Messung beendet.", "ZEPO", MB_OK | MB_ICONEXCLAMATION);
    port.close();  // while the measurement still holds off input, as it always has
}

}  // namespace zepo
