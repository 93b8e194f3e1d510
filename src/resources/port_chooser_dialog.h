#pragma once

// Template 31 "Serielle Schnittstellen" (the port chooser): its number and the ids of its
// controls.

namespace zepo {

constexpr int kPortChooserDialog = 31;

enum PortChooserControl : int {
    kIdPortList = 101,        ///< the ports present
    kIdComDeviceFirst = 111,  ///< COM1..COM4: what each is now
    kIdComDeviceLast = 114,
    kIdAssignFirst = 121,  ///< the selected port for COM1..COM4
    kIdAssignLast = 124,
    kIdDefaultFirst = 131,  ///< COM1..COM4 back to the default device
    kIdDefaultLast = 134,
};

/// How often the list is read again while the dialog is open.
constexpr int kPortListRefreshMs = 1000;

}  // namespace zepo
