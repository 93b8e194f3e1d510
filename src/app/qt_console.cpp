/*
 * Writes text as UTF-8 and sets the Windows console to match.
 */
#include "app/qt_console.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zepo {

void useUtf8Console() {
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#endif
}

void printUtf8(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The size is in bytes, not characters: "ß" counts two.
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace zepo
