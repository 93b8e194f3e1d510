#pragma once

// A desktop for benchmarks and fuzz targets: nobody to answer, so every message box says OK and
// every dialog is cancelled.

#include <string_view>

#include "platform/desktop.h"

namespace zepo::test {

class SilentDesktop : public Desktop {
public:
    int showMessage(Cp1252View, Cp1252View, int) override { return IDOK; }
    int runDialog(int, DialogProcedure&) override { return IDCANCEL; }
};

}  // namespace zepo::test
