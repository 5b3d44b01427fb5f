// The calculator's number texts: the general format and its two readers.
#include "calculator/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrane {
namespace {

TEST(NumberText, GeneralFormat)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        { 0.0, "0" },
        { -0.0, "0" },
        { 5, "5" },
        { -8, "-8" },
        { 0.5, "0.5" },
        { -0.25, "-0.25" },
        { 1.0 / 3, "0.333333333333333" },
        { 2.0 / 3, "0.666666666666667" },
        { 123456789012345.0, "123456789012345" },
        { 1e15, "1E+15" },
        { 1234567890123456.0, "1.23456789012346E+15" },
        { 0.0001, "0.0001" },
        { 1.5e-5, "1.5E-05" },
        { -1.23456789012345e-300, "-1.23456789012345E-300" },
        { 1e300, "1E+300" },
        { std::log(1000.0) / std::log(10.0), "3" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(toText(c.value), c.text) << c.value;
}

// Strict reading allows spaces around the number, a sign, a bare leading or trailing point, an
// exponent in either case and leading zeros. Underflow reads as 0, but overflow, trailing text, a
// half exponent, inf, nan, hex, a comma and the display's error text are refused.
TEST(NumberText, StrictReading)
{
    const struct
    {
        const char *text;
        double value;
    } accepted[] = {
        { "5", 5 },       { "  5 ", 5 },   { "-5", -5 },      { "+3", 3 },
        { ".5", 0.5 },    { "5.", 5 },     { "1E+15", 1e15 }, { "1.5E-05", 1.5e-5 },
        { "12e2", 1200 }, { "1e-400", 0 }, { "007", 7 },      { "-0.25 ", -0.25 },
    };
    for (const auto &c : accepted) {
        const auto value = toNumber(c.text);
        // The assert ends the test at the first refusal, so the optional is never dereferenced
        // empty.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    for (const char *text : { "", "   ", "-", ".", "-.", "1.2.3", "5a", "1E", "1E+", "- 5", "1e400",
                              "System limit exceeded   ", "inf", "nan", "0x10", "1,5" })
        EXPECT_FALSE(toNumber(text).has_value()) << '"' << text << '"';
}

// The texts are compared, not the doubles, because 15 digits may read back as a neighbouring
// double that prints the same. The largest double and a subnormal are included.
TEST(NumberText, EveryShownValueReadsBackToItself)
{
    for (double x : { 1.0 / 3, -2.0 / 7, 1e15, 1.5e-5, 7.257415615307999e306, 123456.789, 1e-300,
                      std::numeric_limits<double>::max(), 1e-310 }) {
        const auto back = toNumber(toText(x));
        ASSERT_TRUE(back.has_value()) << toText(x);
        EXPECT_EQ(toText(*back), toText(x));
    }
}

// Lenient reading never fails. It skips whitespace even inside the number (" 1 2 3x" gives 123, "3
// E - 2" gives 0.03) and stops at the first character that cannot continue. A dangling "E" is
// dropped, no digits give 0, and overflow clamps to the largest double.
TEST(NumberText, LenientReading)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        { "", 0 },
        { "abc", 0 },
        { " 1 2 3x", 123 },
        { "-5.5.5", -5.5 },
        { "1E+15", 1e15 },
        { "2E", 2 },
        { "1x", 1 },
        { "   \t\n-4", -4 },
        { "3 E - 2", 0.03 },
        { "-", 0 },
        { "1e999", std::numeric_limits<double>::max() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(leadingValue(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace kestrane
