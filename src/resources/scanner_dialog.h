#pragma once

// Template 30, the oscilloscope scanner (INIT_PROC): its number and the ids of its controls.

namespace zepo {

constexpr int kScannerDialog = 30;

enum ScannerControl : int {
    kScopeScreen = 101,
    kCh1Button = 102,
    kCh2Button = 103,
    kDualButton = 104,
    kTimeDivList = 89,
    kCh1VoltList = 90,
    kCh2VoltList = 91,
    kBackgroundBox = 92,
    kSingleButton = 93,
    kStatusBox = 94,
    kAutoResetBox = 95,
    kTransferButton = 97,
    kGridBox = 105,
    kDotsBox = 108,
};

}  // namespace zepo
