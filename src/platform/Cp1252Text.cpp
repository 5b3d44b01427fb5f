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

} // namespace kestrane
