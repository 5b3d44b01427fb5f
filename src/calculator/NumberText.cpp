#include "calculator/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestrane {
namespace {

constexpr int SIGNIFICANT_DIGITS = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The pieces of a number written as sign, digits with one point, and an exponent.
struct NumberParts
{
    bool negative = false;
    std::string digits; // every digit, without the point
    int pointAt = 0; // digits before the point
    long exponent = 0; // the written exponent, clamped far beyond any double
};

// The largest double shows as 1.79769313486232E+308, which is a little above it; a tenth
// of that text still reads back, so the shown value can be told from a real overflow.
const double LARGEST_SHOWN_TENTH = 1.79769313486232e307;

// The double of digits times ten to the scale; nothing when out of range.
std::optional<double> parsed(const std::string &digits, long scale)
{
    const std::string plain = digits + "e" + std::to_string(scale);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

// Builds the double of the parts, or nothing when it overflows; a value too small for a
// double is 0.
std::optional<double> valueOf(const NumberParts &parts)
{
    const auto firstNonZero = parts.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return parts.negative ? -0.0 : 0.0;
    const long scale = parts.exponent - long(parts.digits.size()) + parts.pointAt;
    std::optional<double> value = parsed(parts.digits, scale);
    if (!value) {
        // The order of magnitude of the leading digit tells overflow from underflow.
        const long order = parts.exponent + parts.pointAt - long(firstNonZero);
        if (order <= 0)
            value = 0.0;
        else if (parsed(parts.digits, scale - 1).value_or(HUGE_VAL) <= LARGEST_SHOWN_TENTH)
            value = std::numeric_limits<double>::max(); // the largest double as shown
        else
            return std::nullopt;
    }
    return parts.negative ? -*value : *value;
}

long clampedExponent(long value)
{
    return std::min(value, 100000L);
}

} // namespace

std::string toText(double x)
{
    if (x == 0)
        return "0"; // also for -0, which a truncation or a product can give
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general,
                                      SIGNIFICANT_DIGITS);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::optional<double> toNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const std::string_view number = text.substr(first, last - first + 1);

    NumberParts parts;
    size_t i = 0;
    if (number[i] == '+' || number[i] == '-')
        parts.negative = number[i++] == '-';
    bool pointSeen = false;
    for (; i < number.size() && (isDigit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            if (pointSeen)
                return std::nullopt;
            pointSeen = true;
            parts.pointAt = int(parts.digits.size());
        } else {
            parts.digits += number[i];
        }
    }
    if (parts.digits.empty())
        return std::nullopt;
    if (!pointSeen)
        parts.pointAt = int(parts.digits.size());
    if (i < number.size() && (number[i] == 'E' || number[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negativeExponent = number[i++] == '-';
        if (i == number.size())
            return std::nullopt;
        long exponent = 0;
        for (; i < number.size() && isDigit(number[i]); ++i)
            exponent = clampedExponent(exponent * 10 + (number[i] - '0'));
        parts.exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != number.size())
        return std::nullopt;
    return valueOf(parts);
}

double leadingValue(std::string_view text)
{
    std::string compact;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            compact += c;
    }
    NumberParts parts;
    size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        parts.negative = compact[i++] == '-';
    bool pointSeen = false;
    for (; i < compact.size() && (isDigit(compact[i]) || (compact[i] == '.' && !pointSeen)); ++i) {
        if (compact[i] == '.') {
            pointSeen = true;
            parts.pointAt = int(parts.digits.size());
        } else {
            parts.digits += compact[i];
        }
    }
    if (parts.digits.empty())
        return 0;
    if (!pointSeen)
        parts.pointAt = int(parts.digits.size());
    if (i + 1 < compact.size() && (compact[i] == 'E' || compact[i] == 'e')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (compact[j] == '+' || compact[j] == '-')
            negativeExponent = compact[j++] == '-';
        long exponent = 0;
        bool exponentDigits = false;
        for (; j < compact.size() && isDigit(compact[j]); ++j) {
            exponent = clampedExponent(exponent * 10 + (compact[j] - '0'));
            exponentDigits = true;
        }
        if (exponentDigits)
            parts.exponent = negativeExponent ? -exponent : exponent;
    }
    const auto value = valueOf(parts);
    if (value)
        return *value;
    const double largest = std::numeric_limits<double>::max();
    return parts.negative ? -largest : largest;
}

} // namespace kestrane
