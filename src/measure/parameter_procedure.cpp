/*
 * Shows the measurement settings in a dialog and takes them back on OK. Both directions rely on
 * consecutive radio button ids, with the choice as the offset from the first. readControls judges
 * the interval first, so after a refusal the interface, COM port and card address keep their old
 * values. When all is accepted, applyComPort turns the port number into the serial link's name.
 */
#include "measure/parameter_procedure.h"

#include <cstdio>
#include <string>

#include "formula/formula_evaluator.h"
#include "measure/measurement_devices.h"
#include "platform/desktop.h"
#include "state/app_state.h"

namespace zepo {

MeasurementParameterProcedure::MeasurementParameterProcedure(AppState& app)
    : CommonDialog(app.dialogMemory.mess), m_app(app) {}

void MeasurementParameterProcedure::fillControls(DialogControls& controls) {
    const MeasurementParameters& p = m_app.measurement;
    controls.setItemText(kIdInterval, p.intervalText.text());
    controls.checkRadioButton(kIdInterfaceFirst, kIdInterfaceLast,
                              kIdInterfaceFirst + static_cast<int>(p.interfaceChoice));
    // comPort counts from 1, so port 1 is the first button.
    controls.checkRadioButton(kIdComFirst, kIdComLast, kIdComFirst + p.comPort - 1);
    char address[16];
    // The "$" marks hexadecimal for parsePortAddress: 0x300 is shown as "$300" and reads back
    // unchanged.
    std::snprintf(address, sizeof address, "$%X", unsigned{m_app.devices.card.baseAddress});
    controls.setItemText(kIdPortAddress, Cp1252View(address));
}

bool MeasurementParameterProcedure::readControls(DialogControls& controls) {
    MeasurementParameters& p = m_app.measurement;
    std::string interval = controls.itemText(kIdInterval).substr(0, 19);
    // A decimal comma becomes a point before the evaluator sees the text: "0,5" is stored as
    // "0.5".
    for (char& c : interval)
        if (c == ',') c = '.';
    p.intervalText = interval;
    // Stored before it is judged: a rejected value stays until the next accepted OK.
    p.intervalSeconds = m_app.formula.evaluate(p.intervalText.view());
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(p.intervalSeconds > 0)) {
        m_app.desktop.showMessage("Fehler beim Zeitintervall!", "ZEPO", MB_OK | MB_ICONSTOP);
        return false;
    }
    for (int id = kIdInterfaceFirst; id <= kIdInterfaceLast; ++id)
        if (controls.isChecked(id))
            p.interfaceChoice = static_cast<InterfaceChoice>(id - kIdInterfaceFirst);
    for (int id = kIdComFirst; id <= kIdComLast; ++id)
        if (controls.isChecked(id)) p.comPort = static_cast<int16_t>(id - kIdComFirst + 1);

    uint16_t& base = m_app.devices.card.baseAddress;
    // Text without a leading number keeps the old address.
    if (auto address = parsePortAddress(controls.itemText(kIdPortAddress).substr(0, 79)))
        base = *address;
    // Catches a typed 0 and also "$10000", which wraps to 0.
    if (base == 0) base = kDefaultCardBase;
    applyComPort(m_app);
    return true;
}

void openMeasurementParameters(AppState& app) {
    MeasurementParameterProcedure procedure(app);
    runDialog(app, procedure, kParameterDialog);
}

// "$300" and "768" give the same address. Reading stops at the first character that is no digit of
// the base, so "$3G0" gives 3.
std::optional<uint16_t> parsePortAddress(std::string_view text) {
    unsigned base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    uint32_t value = 0;
    bool any = false;
    for (char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        // Masking at each step keeps the low 16 bits and the product far from overflow: "$12345"
        // gives 0x2345.
        value = (value * base + digit) & 0xFFFFu;
        any = true;
    }
    // Tells an empty text or a lone "$" from a typed 0.
    if (!any) return {};
    return static_cast<uint16_t>(value);
}

void applyComPort(AppState& app) {
    const int n = app.measurement.comPort;
    char name[8];
    // A number outside 1..4 falls back to COM2.
    std::snprintf(name, sizeof name, "COM%d", n >= 1 && n <= 4 ? n : 2);
    // Only the name changes here; rsBoxOpen and porbeOpen use it when they next open the port.
    app.devices.serial.portName = name;
}

}  // namespace zepo
