#pragma once

// Template 22, the Y-t recorder (YT_PROC): its number and the ids of its controls.

namespace zepo {

constexpr int kYtRecorderDialog = 22;

enum YtControl : int {
    YtPlot = 101,
    YtStop = 102,
    YtStart = 103,
    YtSingleRun = 106,
    YtContinuous = 107,
    YtInput1 = 108,
    YtInput2 = 109,
    YtFirstInterval = 111,  ///< "5000" .. 118 "  10"
    YtLastInterval = 118,
    YtLinear = 120,
    YtLog = 121,
    YtRunTime = 124,
    YtReadInterval = 130,
    YtFirstTimeLabel = 500,  ///< .. 504
};

}  // namespace zepo
