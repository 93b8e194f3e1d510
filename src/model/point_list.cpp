/*
 * Copies a whole point list, leaving a self-copy alone.
 */
#include "model/point_list.h"

namespace zepo {

void copyPointList(PointList& destination, const PointList& source) {
    if (&destination != &source) destination = source;
}

}  // namespace zepo
