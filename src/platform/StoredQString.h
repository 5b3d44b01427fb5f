#pragma once
// The one pair of conversions between the windows' QString and the stored form that logic
// keeps (Windows-1252 bytes, other characters as references "&#N;"), and the room a text
// takes in it.
#include <QString>

#include <string>

namespace kestrane {

std::string toStored(const QString &text);
QString fromStored(const std::string &stored);
// The stored characters the text takes (a reference's length for each character that is
// stored as one); a line break counts as one.
int storedLength(QStringView text);
// The longest beginning of text that takes at most room stored characters, a line break
// counted as two (CR LF): whole characters only, never half a surrogate pair.
QString beginningWithin(const QString &text, int room);
// A password's Windows-1252 bytes: passwords take only characters the code page holds.
std::string toCp1252(const QString &text);

} // namespace kestrane
