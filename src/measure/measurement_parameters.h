#pragma once

namespace zepo {

struct MeasurementParameters {};

}  // namespace zepo
