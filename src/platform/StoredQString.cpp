/*
 * Converts between QString and the stored form by passing through UTF-8 and the formats'
 * converters. It measures text by each character's stored length. The walks step over whole
 * characters, joining surrogate pairs, so lengths and cuts never split one.
 */
#include "platform/StoredQString.h"

#include "formats/Cp1252.h"
#include "formats/StoredText.h"

namespace kestrane {
namespace {

int lengthOf(char32_t cp, bool lineBreakAsCrLf)
{
    // A line break counts as one in storedLength and as two in beginningWithin, where it stands
    // for CR LF.
    if (cp == '\n')
        return lineBreakAsCrLf ? 2 : 1;
    return int(kestrane::storedLength(cp));
}

// The character at text[i] and how many UTF-16 units it takes (two for a surrogate pair).
char32_t characterAt(QStringView text, qsizetype i, qsizetype &units)
{
    const QChar c = text[i];
    // A lone surrogate, or a high surrogate at the end, is taken as a character of its own.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    units = 1;
    return c.unicode();
}

} // namespace

std::string toStored(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8ToStored(std::string_view(utf8.constData(), size_t(utf8.size())));
}

QString fromStored(const std::string &stored)
{
    return QString::fromStdString(storedToUtf8(stored));
}

int storedLength(QStringView text)
{
    int length = 0;
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units)
        length += lengthOf(characterAt(text, i, units), false);
    return length;
}

QString beginningWithin(const QString &text, int room)
{
    int used = 0;
    qsizetype units = 1;
    qsizetype i = 0;
    for (; i < text.size(); i += units) {
        used += lengthOf(characterAt(text, i, units), true);
        // Stops before the character that would overflow room. For example, room 3 with "ab\ncd"
        // keeps "ab", because the break brings used to 4.
        if (used > room)
            break;
    }
    // i counts UTF-16 units at character starts, so left(i) keeps whole characters.
    return text.left(i);
}

std::string toCp1252(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8ToCp1252(std::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace kestrane
