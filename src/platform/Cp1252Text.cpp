/*
 * Converts between QString and Windows-1252 bytes by way of UTF-8 and the format-layer
 * conversions.
 */
#include "platform/Cp1252Text.h"

#include "formats/Cp1252.h"

namespace kestrane {

std::string toCp1252(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8ToCp1252(std::string_view(utf8.constData(), size_t(utf8.size())));
}

QString fromCp1252(const std::string &bytes)
{
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

bool holdsOnlyCp1252(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return firstUnstorableCharacter(std::string_view(utf8.constData(), size_t(utf8.size())))
        .empty();
}

// Text already within the code page is returned as it stands, without two conversions.
QString withinCp1252(const QString &text)
{
    return holdsOnlyCp1252(text) ? text : fromCp1252(toCp1252(text));
}

} // namespace kestrane
