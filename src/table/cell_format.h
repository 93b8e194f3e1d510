#pragma once

#include <string>

namespace zepo {

/// The text of a cell: "%10.3lf", or " %1.2g" for magnitudes of 1e5 and more or 1e-5 and less.
std::string formatCell(double value);

}  // namespace zepo
