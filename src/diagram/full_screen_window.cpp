#include "diagram/full_screen_window.h"

namespace zepo {

void openFullScreenWindow(AppState&) {}

}  // namespace zepo
