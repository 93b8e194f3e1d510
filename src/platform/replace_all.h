#pragma once

#include <string>
#include <string_view>

namespace zepo {

/// Replaces every occurrence of from in text, in place. Each search starts again at the
/// beginning, so a replacement may complete a new occurrence to its left. A to that contains
/// from would make that endless; then the search goes on after the replacement instead.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace zepo
