#pragma once

#include <cstdint>

#include "model/interface_kind.h"
#include "platform/fixed_text.h"

namespace zepo {

/// Interface and mode, in the order of the radio buttons 101..106.
enum class InterfaceChoice {
    RsBoxE1OfT,
    RsBoxE2OfE1,
    CompactE1OfT,
    CompactE2OfE1,
    PorbeE2OfE1,
    PorbeE1ToE4OfT,
};

InterfaceKind interfaceKindOf(InterfaceChoice choice);
/// The E2=f(E1) modes: input 1 goes into the cursor's column instead of the time.
bool isE2OfE1(InterfaceChoice choice);

/// The choices of the parameter dialog, kept in memory for the run. The port name lives in
/// the serial link and the port address in the card port (MeasurementDevices).
struct MeasurementParameters {
    InterfaceChoice interfaceChoice = InterfaceChoice::RsBoxE1OfT;
    int16_t comPort = 2;  ///< 1..4
    FixedText<20> intervalText{"2"};
    double intervalSeconds = 2.0;
};

}  // namespace zepo
