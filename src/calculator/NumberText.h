#pragma once
// The calculator's number texts: what the display and the history show, and the two ways
// a text is read back. The decimal separator is always ".", whatever the user's locale,
// so that every shown value converts back to itself.
#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// The general number format: at most 15 significant digits, no trailing zeros, and the
// scientific form (1E+15, 1.5E-05) where the plain form cannot show the value.
std::string toText(double x);
// Strict: blanks around one number with an optional sign, one point and an optional
// exponent; anything else, or a value beyond the range of a double, gives nothing.
std::optional<double> toNumber(std::string_view text);
// Lenient: blanks anywhere are skipped, the leading number is read up to the first other
// character; 0 when no digit was read. Never fails.
double leadingValue(std::string_view text);

} // namespace kestrane
