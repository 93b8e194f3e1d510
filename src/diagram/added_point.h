#pragma once

// What a point added at the end of the point list changes in a drawn diagram. While the
// scaling stays and nothing is drawn through all the points together, that is the new marker
// (with its error bars) and the connecting line's new segment; everything else is as the
// drawing before left it.

#include <optional>

#include "platform/canvas.h"

namespace zepo {

struct DiagramSettings;
struct DiagramState;
struct DataTable;
struct PointList;

/// The rectangle around every pixel that drawing after (the mapping with the added point)
/// may set differently from drawing before; nothing when the whole diagram must be drawn.
std::optional<Rect> addedPointArea(const DiagramSettings& settings, const DataTable* table,
                                   const PointList& points, const DiagramState& before,
                                   const DiagramState& after);

}  // namespace zepo
