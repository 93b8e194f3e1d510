/*
 * Converts between QString and cp1252 by way of UTF-8, with lengths passed explicitly so that
 * neither direction relies on a terminating zero.
 */
#include "platform/qt_text.h"

#include "platform/text_encoding.h"

namespace zepo {

QString fromCp1252(Cp1252View text) {
    const std::string utf8 = cp1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toCp1252(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return utf8ToCp1252(
        Utf8View(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
}

}  // namespace zepo
