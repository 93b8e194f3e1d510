#pragma once

// Template 15 "Interface und Zeitwahl" (MESS_PROC): its number and the ids of its controls.

namespace zepo {

constexpr int kParameterDialog = 15;

enum ParameterControl : int {
    kIdInterfaceFirst = 101,  ///< 101..106 in the order of InterfaceChoice
    kIdInterfaceLast = 106,
    kIdComFirst = 111,  ///< COM1..COM4
    kIdComLast = 114,
    kIdPortAddress = 115,
    kIdInterval = 120,
};

}  // namespace zepo
