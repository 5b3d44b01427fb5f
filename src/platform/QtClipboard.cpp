#include "platform/QtClipboard.h"

#include "formats/Text.h"

#include "platform/Cp1252Text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kestrane {

std::string QtClipboard::text() const
{
    return withCrLf(toCp1252(QGuiApplication::clipboard()->text()));
}

bool QtClipboard::holdsUnstorableCharacters() const
{
    return !holdsOnlyCp1252(QGuiApplication::clipboard()->text());
}

void QtClipboard::setText(const std::string &text)
{
    QString plain = fromCp1252(text);
    plain.replace("\r\n", "\n");
    QGuiApplication::clipboard()->setText(plain);
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

} // namespace kestrane
