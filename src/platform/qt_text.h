#pragma once

#include <QString>
#include <string>

#include "platform/encoded_text.h"

namespace zepo {

// The shell boundary of the program's cp1252 texts.
QString fromCp1252(Cp1252View text);
std::string toCp1252(const QString& text);

}  // namespace zepo
