#pragma once
// The one pair of conversions between the windows' QString and the Windows-1252 bytes
// that logic keeps. A character the code page cannot hold becomes "?".
#include <QString>

#include <string>

namespace kestrane {

std::string toCp1252(const QString &text);
QString fromCp1252(const std::string &bytes);

} // namespace kestrane
