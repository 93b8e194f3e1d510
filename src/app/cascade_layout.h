#pragma once

#include <vector>

#include "platform/canvas.h"

namespace zepo {

/// Where "Überlappend" puts count children in a client area of width x height: each one step
/// further right and down than the one before, all of one size that fills the client up to the
/// steps, but never less than half the client either way (the steps then start again at the
/// top left).
std::vector<Rect> cascadeLayout(int width, int height, int count, int step);

}  // namespace zepo
