/*
 * Lists the serial ports by joining what Qt reports with the links in the by-id folder, matched by
 * canonical device path. A link that matches gives its port a stable name and leaves the map; the
 * links left over become ports of their own.
 */
#include "measure/qt_serial_port_list.h"

#ifndef _WIN32

#include <QSerialPortInfo>

#include <map>
#include <system_error>

namespace zepo {
namespace {

namespace fs = std::filesystem;

/// The device each by-id link points to, by its canonical path; links to nowhere are left out.
std::map<std::string, std::string> stableNames(const fs::path& folder) {
    std::map<std::string, std::string> names;
    std::error_code ec;
    // A missing folder sets ec and yields an empty map; an error on the way ends the walk with the
    // names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        const fs::path target = fs::canonical(it->path(), linkError);
        if (linkError) continue;
        // When two links lead to one device, emplace keeps the first one met.
        names.emplace(target.string(), it->path().string());
    }
    return names;
}

std::string canonicalOrSelf(const std::string& device) {
    std::error_code ec;
    const fs::path p = fs::canonical(device, ec);
    return ec ? device : p.string();
}

}  // namespace

std::vector<SerialPortInfo> QtSerialPortList::presentPorts() {
    std::map<std::string, std::string> byId = stableNames(m_byId);
    std::vector<SerialPortInfo> ports;
    for (const QSerialPortInfo& q : QSerialPortInfo::availablePorts()) {
        SerialPortInfo p;
        p.device = q.systemLocation().toStdString();
        std::error_code ec;
        if (!fs::exists(p.device, ec)) continue;  // gone while listed
        p.description = q.description().toStdString();
        p.maker = q.manufacturer().toStdString();
        p.serialNumber = q.serialNumber().toStdString();
        p.usb = q.hasVendorIdentifier();
        if (auto it = byId.find(canonicalOrSelf(p.device)); it != byId.end()) {
            p.stableName = it->second;
            byId.erase(it);
        }
        ports.push_back(std::move(p));
    }
    for (const auto& [device, link] : byId) {
        SerialPortInfo p;
        p.device = device;
        p.stableName = link;
        p.description = fs::path(link).filename().string();
        // There is no vendor identifier to ask here, so the link's name decides; rfind from
        // position 0 matches only at the start.
        p.usb = p.description.rfind("usb-", 0) == 0;
        ports.push_back(std::move(p));
    }
    return ports;
}

}  // namespace zepo

#endif
