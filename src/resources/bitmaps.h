#pragma once

#include "platform/canvas.h"

namespace zepo {

/// Bitmap resources 700 and 701, the About box's picture and its variant.
MonoBitmap aboutBitmap700();
MonoBitmap aboutBitmap701();

}  // namespace zepo
