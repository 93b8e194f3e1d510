/*
 * Writes captions and manual limits into the settings; callers must pass a step above 0, as uein
 * requires.
 */
#include "model/diagram_settings.h"

namespace zepo {

void setAxisCaptions(DiagramSettings& settings, std::string_view x, std::string_view y) {
    settings.Xachse = x;
    settings.Yachse = y;
}

void setManualRange(AxisOptions& axis, double low, double high, double step) {
    axis.autoScale = 0;
    axis.umn = low;
    axis.umx = high;
    axis.uein = step;
}

}  // namespace zepo
