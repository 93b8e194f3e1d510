/*
 * Splits the combined choice of interface and mode into its two parts.
 */
#include "model/measurement_parameters.h"

namespace zepo {

InterfaceKind interfaceKindOf(InterfaceChoice choice) {
    switch (choice) {
        case InterfaceChoice::RsBoxE1OfT:
        case InterfaceChoice::RsBoxE2OfE1:
            return InterfaceKind::RsBox;
        case InterfaceChoice::CompactE1OfT:
        case InterfaceChoice::CompactE2OfE1:
            return InterfaceKind::Compact;
        case InterfaceChoice::PorbeE2OfE1:
        case InterfaceChoice::PorbeE1ToE4OfT:
            return InterfaceKind::Porbe;
    }
    // Reached only by a value outside the enumerators; without a default in the switch, compilers
    // can warn when a new choice is not handled.
    return InterfaceKind::RsBox;
}

bool isE2OfE1(InterfaceChoice choice) {
    return choice == InterfaceChoice::RsBoxE2OfE1 || choice == InterfaceChoice::CompactE2OfE1 ||
           choice == InterfaceChoice::PorbeE2OfE1;
}

}  // namespace zepo
