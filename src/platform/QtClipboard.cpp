/*
 * Carries plain text between the program's stored strings and the desktop clipboard. Stored text
 * has CR LF line ends and the clipboard gets LF line ends, each direction converting.
 */
#include "platform/QtClipboard.h"

#include "formats/Text.h"

#include "platform/StoredQString.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kestrane {

std::string QtClipboard::text() const
{
    return withCrLf(toStored(QGuiApplication::clipboard()->text()));
}

void QtClipboard::setText(const std::string &text)
{
    QString plain = fromStored(text);
    // The clipboard gets LF line ends; text() puts CR LF back when reading.
    plain.replace("\r\n", "\n");
    QGuiApplication::clipboard()->setText(plain);
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

} // namespace kestrane
