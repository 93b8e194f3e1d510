/*
 * Walks the values under the registry key by index until Windows reports the end and turns each
 * readable string value into a port entry; a key that cannot be opened gives an empty list.
 */
#include "measure/registry_serial_port_list.h"

#ifdef _WIN32

#include <windows.h>

#include "measure/win32_text.h"

namespace zepo {

std::vector<SerialPortInfo> RegistrySerialPortList::presentPorts() {
    std::vector<SerialPortInfo> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return ports;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // Counts characters, and each call overwrites it with the length found, so it is set anew
        // for every value.
        DWORD nameLength = 256;
        wchar_t data[256] = {};
        DWORD dataBytes = sizeof data - sizeof(wchar_t);  // room for the end the value may lack
        DWORD type = 0;
        const LONG r = RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                     reinterpret_cast<BYTE*>(data), &dataBytes);
        if (r == ERROR_NO_MORE_ITEMS) break;
        if (r != ERROR_SUCCESS || type != REG_SZ) continue;
        SerialPortInfo p;
        p.device = utf8FromWide(data);  // "COM3": Windows keeps the number of a device
        p.description =
            utf8FromWide(name);  // "\Device\Serial0", "\Device\VCP0", "\Device\USBSER000"
        // Searching back from position 0 tests the start only: "\Device\Serial0" gives 0, so not
        // USB; "\Device\VCP0" gives npos, so USB.
        p.usb = p.description.rfind("\\Device\\Serial", 0) != 0;
        ports.push_back(std::move(p));
    }
    RegCloseKey(key);
    return ports;
}

}  // namespace zepo

#endif
