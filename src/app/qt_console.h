#pragma once

#include <QString>
#include <cstdio>

namespace zepo {

// Everything the program writes to its console or pipe is UTF-8, on Windows too.

/// Makes a Windows console show UTF-8 (pipes and files take the bytes as they are).
void useUtf8Console();

/// The text, as UTF-8, on the stream.
void printUtf8(std::FILE* stream, const QString& text);

}  // namespace zepo
