#pragma once

// The real frame for a benchmark, as the program starts it: created, shown 1000 x 700, with its
// editor and plotter.

#include "app/frame_window.h"

namespace zepo::bench {

inline bool showFrame(FrameWindow& frame) {
    if (!frame.create()) return false;
    frame.resize(1000, 700);
    frame.show();
    frame.startUp();
    return true;
}

}  // namespace zepo::bench
