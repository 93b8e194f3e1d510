// Whatever a box answers on the serial line: the RS-BOX and PORBE exchanges and a slow
// measurement that types the readings into the editor end in bounded time, with raw values
// of -1..255 and a table within its limits.
//
// Input: byte 0 chooses the interface mode and how many readings the run takes before its
// key; then one event per read of the line: 0xFE nothing arrives (the clock runs on by the
// wait), 0xFD the device vanishes, 0xFC the next byte is a byte received as it stands, any
// other byte is received. Past the end nothing arrives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/program_services.h"
#include "diagram/diagram_setup.h"
#include "fuzz_require.h"
#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/slow_measurement.h"
#include "model/data_table.h"
#include "model/diagram_settings.h"
#include "model/interface_kind.h"
#include "model/measurement_parameters.h"
#include "model/point_list.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"
#include "support/silent_desktop.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;
using fuzz::require;
using test::SilentDesktop;

class ScriptedLine : public SerialBackend {
public:
    ScriptedLine(ManualClock& clock, std::string_view script) : m_clock(clock), m_script(script) {}
    bool open(std::string_view, const LineSetting&) override { return true; }
    void close() override {}
    SerialStatus write(uint8_t, uint32_t) override { return SerialStatus::Done; }
    SerialStatus read(uint8_t& byte, uint32_t waitMs) override {
        if (m_pos >= m_script.size()) return nothing(waitMs);
        const auto event = static_cast<uint8_t>(m_script[m_pos++]);
        if (event == 0xFE) return nothing(waitMs);
        if (event == 0xFD) return SerialStatus::Disconnected;
        if (event == 0xFC && m_pos < m_script.size())
            byte = static_cast<uint8_t>(m_script[m_pos++]);
        else
            byte = event;
        return SerialStatus::Done;
    }

private:
    SerialStatus nothing(uint32_t waitMs) {
        m_clock.advance(waitMs > 0 ? waitMs : 1);
        return SerialStatus::Nothing;
    }
    ManualClock& m_clock;
    std::string_view m_script;
    std::size_t m_pos = 0;
};

/// A key after a number of looks at the keyboard.
class KeyAfter : public AbortKey {
public:
    explicit KeyAfter(int looks) : m_looks(looks) {}
    bool pending() override { return m_looks <= 0 || --m_looks <= 0; }
    bool take() override { return pending(); }

private:
    int m_looks;
};

void requireRaw(int16_t raw) {
    require(raw >= -1 && raw <= 255);
    for (InterfaceKind kind : {InterfaceKind::RsBox, InterfaceKind::Porbe}) {
        const double v = toVolts(kind, raw);
        require(v >= -0.02 && v <= 5.0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);

    ManualClock clock;
    SilentDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    initDiagramSettings(app);
    if (!allocateTable(app)) return 0;
    tableToPoints(app);
    MeasurementDevices& d = app.devices;

    // The exchanges one by one.
    d.serial.setBackend(std::make_unique<ScriptedLine>(clock, script));
    if (rsBoxOpen(d)) {
        probeExtendedOutput(d);
        requireRaw(rsBoxReadChannel(d, 1));
        requireRaw(rsBoxReadChannel(d, 2));
        int16_t e1 = 0, e2 = 0;
        rsBoxReadBoth(d, e1, e2);
        requireRaw(e1);
        requireRaw(e2);
        readBothChannels(d, e1, e2);
        requireRaw(e1);
        requireRaw(e2);
        d.serial.close();
    }
    if (porbeOpen(d)) {
        for (int ch = 1; ch <= 4; ++ch)
            requireRaw(porbeReadChannel(d, ch));
        d.serial.close();
    }

    // A slow measurement typing what the line gives.
    const InterfaceChoice modes[] = {InterfaceChoice::RsBoxE1OfT, InterfaceChoice::RsBoxE2OfE1,
                                     InterfaceChoice::PorbeE2OfE1, InterfaceChoice::PorbeE1ToE4OfT};
    app.measurement.interfaceChoice = modes[data[0] & 3];
    app.measurement.intervalSeconds = 0.01;
    d.serial.setBackend(std::make_unique<ScriptedLine>(clock, script));
    d.setAbortKey(std::make_unique<KeyAfter>(1 + (data[0] >> 2)));
    EditorInputKeys keys(app);
    runSlowMeasurement(app, keys);
    require(!d.serial.isOpen());
    for (int k = 0; k < kColumnCount; ++k)
        require((*app.table)[k].count >= 0 && (*app.table)[k].count <= kMaxRows);
    require(app.currentPoints->count >= 0 && app.currentPoints->count <= kMaxRows);
    return 0;
}
