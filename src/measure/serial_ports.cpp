/*
 * Picks an entry from a port list or words it for display; returned pointers point into the
 * caller's vector and die with it.
 */
#include "measure/serial_ports.h"

namespace zepo {

const SerialPortInfo* onlyUsbAdapter(const std::vector<SerialPortInfo>& ports) {
    const SerialPortInfo* found = nullptr;
    for (const SerialPortInfo& p : ports) {
        if (!p.usb) continue;
        // A second adapter makes the pick ambiguous, so two give nullptr just as none does.
        if (found) return nullptr;
        found = &p;
    }
    return found;
}

const SerialPortInfo* findPort(const std::vector<SerialPortInfo>& ports, std::string_view device) {
    for (const SerialPortInfo& p : ports)
        if (p.device == device || (!p.stableName.empty() && p.stableName == device)) return &p;
    return nullptr;
}

std::string portLabel(const SerialPortInfo& port) {
    std::string details;
    for (const std::string* part : {&port.description, &port.maker, &port.serialNumber}) {
        if (part->empty()) continue;
        // Empty parts leave no stray comma: description "A", no maker, serial number "B" give "A,
        // B".
        if (!details.empty()) details += ", ";
        details += *part;
    }
    return details.empty() ? port.device : port.device + " (" + details + ")";
}

}  // namespace zepo
