#pragma once
// The one pair of conversions between the windows' QString and the Windows-1252 bytes
// that logic keeps. A character the code page cannot hold becomes "?".
#include <QString>

#include <string>

namespace kestrane {

std::string toCp1252(const QString &text);
QString fromCp1252(const std::string &bytes);
// Whether Windows-1252 holds every character of the text.
bool holdsOnlyCp1252(const QString &text);
// The text with each character Windows-1252 cannot hold replaced by "?".
QString withinCp1252(const QString &text);

} // namespace kestrane
