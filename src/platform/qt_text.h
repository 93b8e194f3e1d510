#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zepo {

// The shell boundary of the program's cp1252 texts.
QString fromCp1252(std::string_view text);
std::string toCp1252(const QString& text);

}  // namespace zepo
