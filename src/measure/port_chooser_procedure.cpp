/*
 * Lets the user assign the serial ports present to COM1..COM4. The constructor copies the stored
 * choices into m_choices, the buttons change only that copy, and readControls hands all four back
 * to portChoices. A timer re-reads the ports meanwhile. m_ports matches the list box line for
 * line, so a list selection is also an index into m_ports; refreshList has to replace both
 * together.
 */
#include "measure/port_chooser_procedure.h"

#include <cstdlib>

#include "measure/measurement_devices.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"

namespace zepo {
namespace {

std::string comName(int com) {
    return "COM" + std::to_string(com);
}

// Compares position by position, so the same ports in another order count as a change and the list
// is rebuilt.
bool sameList(const std::vector<SerialPortInfo>& a, const std::vector<SerialPortInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (portListLine(a[i]) != portListLine(b[i]) || a[i].stableName != b[i].stableName)
            return false;
    return true;
}

void setUtf8Text(DialogControls& c, int id, const std::string& utf8) {
    const std::string text = cp1252(Utf8View(utf8));
    c.setItemText(id, Cp1252View(text));
}

}  // namespace

std::string portListLine(const SerialPortInfo& port) {
    std::string line = portLabel(port);
    if (port.usb) line += " [USB]";
    if (!port.stableName.empty()) line += "  " + port.stableName;
    return line;
}

PortChooserProcedure::PortChooserProcedure(AppState& app)
    : CommonDialog(app.dialogMemory.ports), m_app(app) {
    for (int com = 1; com <= 4; ++com)
        m_choices[static_cast<std::size_t>(com - 1)] = app.devices.serial.portChoices().chosen(com);
}

void PortChooserProcedure::fillControls(DialogControls& c) {
    refreshList(c, true);
    for (int com = 1; com <= 4; ++com)
        showChoice(c, com);
    c.setFocusItem(kIdPortList);  // the arrow keys choose a port at once
    c.setTimer(kPortListRefreshMs);
}

void PortChooserProcedure::onTimer(DialogControls& c) {
    refreshList(c, false);
    // Repeated even when the list stayed the same, since the environment and m_choices are looked
    // at afresh; refreshList comes first because showChoice searches m_ports.
    for (int com = 1; com <= 4; ++com)
        showChoice(c, com);
}

void PortChooserProcedure::refreshList(DialogControls& c, bool always) {
    std::vector<SerialPortInfo> ports = m_app.devices.serial.portList().presentPorts();
    if (!always && sameList(ports, m_ports)) return;
    // The selection follows its port, not its line number.
    const int selected = c.listSelection(kIdPortList);
    // Read from the old m_ports before it is replaced below, because the index belongs to the
    // lines still shown.
    const std::string kept = selected >= 0 && static_cast<std::size_t>(selected) < m_ports.size()
                                 ? m_ports[static_cast<std::size_t>(selected)].device
                                 : std::string();
    m_ports = std::move(ports);
    c.clearList(kIdPortList);
    int reselect = -1;
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        const std::string line = cp1252(Utf8View(portListLine(m_ports[i])));
        c.addListItem(kIdPortList, Cp1252View(line));
        if (!kept.empty() && m_ports[i].device == kept) reselect = static_cast<int>(i);
    }
    c.setListSelection(kIdPortList, reselect);
    // Without a port there is nothing to assign; the kIdDefault buttons are left as they are.
    for (int id = kIdAssignFirst; id <= kIdAssignLast; ++id)
        c.enableItem(id, !m_ports.empty());
}

void PortChooserProcedure::showChoice(DialogControls& c, int com) {
    const std::string name = comName(com);
    const std::string variable = "ZEPO_" + name;
    const std::string& chosen = m_choices[static_cast<std::size_t>(com - 1)];
    std::string text;
    // A variable that is set but empty counts as unset, so the choice or the default shows
    // instead.
    if (const char* env = std::getenv(variable.c_str()); env && *env)
        text = variable + ": " + env;  // the environment wins over any choice
    else if (!chosen.empty())
        text = findPort(m_ports, chosen) ? chosen : chosen + " (nicht vorhanden)";
    else
        text = "Standard: " + serialDevicePath(name);
    setUtf8Text(c, kIdComDeviceFirst + com - 1, text);
}

void PortChooserProcedure::onOtherCommand(DialogControls& c, int id, int) {
    if (id >= kIdAssignFirst && id <= kIdAssignLast) {
        const int selected = c.listSelection(kIdPortList);
        // The assign buttons are enabled as soon as a port is listed, even when no line is
        // selected.
        if (selected < 0 || static_cast<std::size_t>(selected) >= m_ports.size()) {
            const std::string text = cp1252("Bitte zuerst eine Schnittstelle in der Liste wählen.");
            m_app.desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The button ids follow the COM numbers: kIdAssignFirst + 2 gives COM3, which is kept in
        // m_choices[2].
        const int com = id - kIdAssignFirst + 1;
        m_choices[static_cast<std::size_t>(com - 1)] =
            m_ports[static_cast<std::size_t>(selected)].savedName();
        showChoice(c, com);
    } else if (id >= kIdDefaultFirst && id <= kIdDefaultLast) {
        const int com = id - kIdDefaultFirst + 1;
        // An empty string stands for no choice, and showChoice then falls back to the standard
        // path.
        m_choices[static_cast<std::size_t>(com - 1)].clear();
        showChoice(c, com);
    }
}

bool PortChooserProcedure::readControls(DialogControls&) {
    for (int com = 1; com <= 4; ++com)
        m_app.devices.serial.portChoices().choose(com,
                                                  m_choices[static_cast<std::size_t>(com - 1)]);
    return true;
}

void openPortChooser(AppState& app) {
    PortChooserProcedure procedure(app);
    runDialog(app, procedure, kPortChooserDialog);
}

}  // namespace zepo
