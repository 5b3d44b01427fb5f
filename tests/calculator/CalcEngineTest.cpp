// The calculator engine driven key by key, as the window drives it, and judged by what the
// window shows: the display, the memory label and its tip, and the history list.
#include "calculator/CalcEngine.h"
#include "CalcTape.h"
#include "calculator/CalcKeys.h"
#include "calculator/Tools.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace kestrane {
namespace {

using tape::aligned;
using tape::keyLine;
using tape::RULE;

// Functions that fail are expected to show this text, trailing blanks included; arithmetic
// failures are compared with LIMIT_MESSAGE.
const std::string LIMIT = "System limit exceeded   ";

// One key per word: single characters go through typeCharacter as typed ("=" is Enter),
// named keys are the window's other keys.
void press(CalcEngine &engine, const std::string &key)
{
    // Named keys are matched before the fallback types each character, so "1/x" reaches the
    // reciprocal instead of typing 1, / and x, and "M+" stores instead of typing M and +.
    static const std::map<std::string, CalcFunction> functions = {
        { "sq", CalcFunction::Square },       { "sqrt", CalcFunction::SquareRoot },
        { "ln", CalcFunction::NaturalLog },   { "log", CalcFunction::CommonLog },
        { "Exp", CalcFunction::Exponential }, { "1/x", CalcFunction::Reciprocal },
        { "n!", CalcFunction::Factorial },    { "Int", CalcFunction::IntegerPart },
    };
    // The memory keys go through the keypad handler by their key numbers, just as the window's
    // buttons do.
    static const std::map<std::string, int> keypad = { { "M-", 19 }, { "M+", 20 }, { "MR", 21 } };
    if (const auto f = functions.find(key); f != functions.end())
        engine.applyFunction(f->second);
    else if (const auto k = keypad.find(key); k != keypad.end())
        pressCalcKey(engine, k->second, -1);
    else if (key == "=")
        engine.typeCharacter('\r');
    else if (key == "CE")
        engine.typeCharacter('\x1b');
    else if (key == "BS")
        engine.typeCharacter('\b');
    else
        for (char c : key)
            engine.typeCharacter(c);
}

CalcEngine run(const std::string &keys)
{
    CalcEngine engine;
    std::istringstream words(keys);
    // Words are split on whitespace, so "5 3" types 5 and then 3 into one number, 53, and "2 . 5"
    // types 2.5.
    for (std::string key; words >> key;)
        press(engine, key);
    return engine;
}

// A finished step after the lines before it: the marker with its number, the rule, the
// result and a blank line.
std::vector<std::string> done(std::vector<std::string> before, const std::string &marker,
                              const std::string &number, const std::string &result)
{
    // Following "2 + 3 =", the key line for 2 is followed by the "+ 3" line, the rule, the "= 5"
    // line and a blank line. The exact text is in HistoryTextEndsEveryLineWithCrLf.
    before.insert(before.end(), { aligned(marker, number), RULE, aligned("   =", result), "" });
    return before;
}

// Keys pressed on a fresh calculator, and what the window shows afterwards.
struct Sequence
{
    const char *name;
    const char *keys;
    // The display text; a number is shown with a trailing blank, such as "5 ".
    std::string shown;
    std::vector<std::string> lines; // the history after its two title lines
    // These defaults fit sequences that never touch memory.
    std::string memory = "Empty";
    std::string memoryTip = "Memory contents";
};

// gtest calls this to print a parameter in failure messages, so a failing case shows its keys in
// quotes.
void PrintTo(const Sequence &s, std::ostream *out)
{
    *out << '"' << s.keys << '"';
}

class CalcKeySequence : public testing::TestWithParam<Sequence>
{
};

TEST_P(CalcKeySequence, ShowsItsResultMemoryAndHistory)
{
    const CalcEngine engine = run(GetParam().keys);
    EXPECT_EQ(engine.shownText(), GetParam().shown);
    EXPECT_EQ(tape::lines(engine), GetParam().lines);
    EXPECT_EQ(engine.memoryLabel(), GetParam().memory);
    EXPECT_EQ(engine.memoryTip(), GetParam().memoryTip);
}

// gtest builds each case's name from this, so every name in a suite has to be unique and made of
// letters and digits only.
std::string nameOf(const testing::TestParamInfo<Sequence> &info)
{
    return info.param.name;
}

// The 23-digit operand in the limit cases is shown with 15 significant digits; adding 1 to it
// gives back the same display, so the sum stays BIG.
const std::string BIG = "1.23456789012346E+22";

// The first operand of * is logged with a blank marker, but that of + is logged with "+". A
// chained * only shows the running product: "2 * 3 *" shows 6 and logs just "    2". A second
// operator right after the first one multiplies by zero, and the pending operator becomes the
// second one, so "2 * + 3 =" gives 0 + 3 = 3. "4 = + 1 =" starts from 0. After a result, + goes on
// from the result, but * takes the number typed since.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, CalcKeySequence,
    testing::Values(
        Sequence { "Sum", "2 + 3 =", "5 ", done({ keyLine("   +", "2") }, "   +", "3", "5") },
        Sequence { "ChainedProductIsShownNotLogged", "2 * 3 *", "6 ", { keyLine("    ", "2") } },
        Sequence { "ChainedProductGoesOn", "2 * 3 * 4 =", "24 ",
                   done({ keyLine("    ", "2") }, "   *", "4", "24") },
        Sequence {
            "DivisionByZeroSaysTheLimit", "5 / 0 =", LIMIT_MESSAGE, { keyLine("    ", "5") } },
        Sequence { "DivisionByZeroKeepsTheDividend", "5 / 0 = + 1 =", "6 ",
                   done({ keyLine("    ", "5"), keyLine("   +", "5") }, "   +", "1", "6") },
        Sequence { "MinusFirstStartsANegativeNumber", "- 4 * 2 =", "-8 ",
                   done({ keyLine("    ", "-4") }, "   *", "2", "-8") },
        Sequence { "MinusAfterAnOperatorStartsANegativeNumber", "2 + - 3 =", "-1 ",
                   done({ keyLine("   +", "2") }, "   +", "-3", "-1") },
        Sequence { "PlusAfterAResultGoesOnFromItAndIgnoresTheTypedNumber", "2 + 3 = 7 + 1 =", "6 ",
                   done({ keyLine("   +", "2"), aligned("   +", "3"), RULE, aligned("   =", "5"),
                          "", keyLine("   +", "5") },
                        "   +", "1", "6") },
        Sequence { "TimesAfterAResultTakesTheTypedNumber", "2 + 3 = 7 * 1 =", "7 ",
                   done({ keyLine("   +", "2"), aligned("   +", "3"), RULE, aligned("   =", "5"),
                          "", keyLine("    ", "7") },
                        "   *", "1", "7") },
        Sequence { "EqualsWithoutAnOperatorShowsTheEntry", "4 =", "4 ", {} },
        Sequence { "EqualsWithoutAnOperatorLeavesTheEntryOpen", "4 = 5", "45 ", {} },
        Sequence { "PlusAfterALoneEqualsStartsFromZero", "4 = + 1 =", "1 ",
                   done({ keyLine("   +", "0") }, "   +", "1", "1") },
        Sequence { "SecondOperatorMultipliesByZero",
                   "2 * +",
                   "0 ",
                   { keyLine("    ", "2"), keyLine("   +", "0") } },
        Sequence { "SecondOperatorIsThePendingOne", "2 * + 3 =", "3 ",
                   done({ keyLine("    ", "2"), keyLine("   +", "0") }, "   +", "3", "3") },
        Sequence { "TooLongOperandSaysTheLimit",
                   "1 + 12345678901234567890123 =",
                   LIMIT_MESSAGE,
                   { keyLine("   +", "1") } },
        Sequence { "TooLongOperandIsStillAdded", "1 + 12345678901234567890123 = + 1 =", BIG + " ",
                   done({ keyLine("   +", "1"), keyLine("   +", BIG) }, "   +", "1", BIG) },
        Sequence { "MalformedNumberCountsAsZero", "1.2.3 +", "0 ", { keyLine("   +", "0") } },
        Sequence { "BackspaceOverTheOnlyDigitLeavesZero", "5 BS", "0 ", {} },
        Sequence { "BackspaceOverALoneMinusLeavesZero", "- BS", "0 ", {} },
        Sequence { "BackspaceRemovesTheLastDigit", "12 BS 3", "13 ", {} },
        Sequence { "ClearShowsZero", "2 + 3 CE", "0 ", { keyLine("   +", "2") } },
        Sequence { "ClearForgetsTheOperator", "2 + 3 CE 4 =", "4 ", { keyLine("   +", "2") } },
        Sequence { "ClearForgetsTheFirstNumber", "2 + 3 CE 4 sq", "16 ",
                   done({ keyLine("   +", "2") }, "  sq", "4", "16") },
        Sequence { "OtherCharactersAreIgnored", "x a ?", "0 ", {} }),
    nameOf);

// Functions work on the last result, not on a typed number: "3 sq 4 sqrt" squares 3 to 9, then
// takes the root of 9 and ignores the 4, giving 3. A failed function leaves its number typed:
// after "171 n!" fails, sq gives 171 x 171 = 29241, and a further 2 makes 1712. A failed sqrt
// keeps the pending -4 +, so 5 = gives 1.
INSTANTIATE_TEST_SUITE_P(
    Functions, CalcKeySequence,
    testing::Values(
        Sequence { "FunctionsWorkOnTheResultNotOnATypedNumber", "3 sq 4 sqrt", "3 ",
                   done(done({}, "  sq", "3", "9"), "sqrt", "9", "3") },
        Sequence { "SquareRootOfANegativeShowsTheLimit",
                   "- 4 + sqrt",
                   LIMIT,
                   { keyLine("   +", "-4"), aligned("sqrt", "-4"), RULE } },
        Sequence { "FailedFunctionKeepsThePendingSum", "- 4 + sqrt 5 =", "1 ",
                   done({ keyLine("   +", "-4"), aligned("sqrt", "-4"), RULE }, "   +", "5", "1") },
        Sequence { "FactorialOf170", "170 n!", "7.257415615308E+306 ",
                   done({}, "   n!", "170", "7.257415615308E+306") },
        Sequence { "FactorialOf171ShowsTheLimit", "171 n!", LIMIT, { aligned("   n!", "171") } },
        Sequence { "FailedFactorialKeepsItsNumber", "171 n! sq", "29241 ",
                   done({ aligned("   n!", "171") }, "  sq", "171", "29241") },
        Sequence { "DigitsAfterTheLimitExtendTheTypedNumber",
                   "171 n! 2",
                   "1712 ",
                   { aligned("   n!", "171") } },
        Sequence { "FactorialOfOne", "1 n!", "1 ", done({}, "   n!", "1", "1") },
        Sequence { "FactorialOfZero", "n!", "0 ", done({}, "   n!", "0", "0") },
        Sequence { "ExponentialOfZero", "Exp", "1 ", done({}, "  Exp", "0", "1") },
        Sequence { "IntegerPartOfZero", "Int", "0 ", done({}, "  Int", "0", "0") },
        Sequence { "IntegerPartCutsTowardZero", "- 2.5 Int", "-2 ",
                   done({}, "  Int", "-2.5", "-2") },
        Sequence { "NaturalLogOfZeroShowsTheLimit", "ln", LIMIT, { aligned("  nl", "0") } },
        Sequence { "CommonLogOfZeroShowsTheLimit", "log", LIMIT, { aligned("  log", "0") } },
        Sequence { "ReciprocalOfZeroShowsTheLimit", "1/x", LIMIT, { aligned("  1/x", "0") } }),
    nameOf);

// M+ stores the typed number, 53, in both the label and the tip; M- empties the label but leaves
// the tip. MR on empty memory shows 0 and types nothing, so "3 + MR 5 =" gives 8. Digits after MR
// extend the recalled 2.5 to 2.51. A second MR shows 2.5 again and feeds the functions (sq gives
// 6.25), but further digits extend the typed 2.51 to 2.512.
INSTANTIATE_TEST_SUITE_P(
    Memory, CalcKeySequence,
    testing::Values(
        Sequence { "StoreShowsTheNumberInTheLabelAndTip", "5 3 M+", "53 ", {}, "53", "53" },
        Sequence { "StoreIgnoresTheLimitMessage",
                   "5 3 M+ CE ln M+",
                   LIMIT,
                   { aligned("  nl", "0") },
                   "53",
                   "53" },
        Sequence { "ClearEmptiesTheLabelButNotTheTip", "5 3 M+ M-", "53 ", {}, "Empty", "53" },
        Sequence { "RecallOfAnEmptyMemoryShowsZero", "3 + MR", "0 ", { keyLine("   +", "3") } },
        Sequence { "RecallOfAnEmptyMemoryLeavesNothingTyped", "3 + MR 5 =", "8 ",
                   done({ keyLine("   +", "3") }, "   +", "5", "8") },
        Sequence { "DigitsAfterARecallExtendTheRecalledNumber",
                   "2 . 5 M+ CE MR 1",
                   "2.51 ",
                   {},
                   "2.5",
                   "2.5" },
        Sequence { "RecallOverATypedNumberShowsTheMemory",
                   "2 . 5 M+ CE MR 1 MR",
                   "2.5 ",
                   {},
                   "2.5",
                   "2.5" },
        Sequence { "RecallOverATypedNumberFeedsTheFunctions", "2 . 5 M+ CE MR 1 MR sq", "6.25 ",
                   done({}, "  sq", "2.5", "6.25"), "2.5", "2.5" },
        Sequence { "DigitsAfterARecallOverATypedNumberExtendTheTypedNumber",
                   "2 . 5 M+ CE MR 1 MR 2",
                   "2.512 ",
                   {},
                   "2.5",
                   "2.5" }),
    nameOf);

TEST(CalcEngine, StartsWithTitleAndResetsWithShorterTitle)
{
    CalcEngine engine = run("5 + 3 =");
    // The first title starts with six blanks and the title after a reset with four, and the list
    // after a reset is that title and one blank line.
    EXPECT_EQ(engine.history().front(), "      Calculation History");
    engine.pickLine(2); // "+ 5"
    pressCalcKey(engine, ResetKey, -1);
    EXPECT_EQ(engine.history(), (std::vector<std::string> { "    Calculation History", "" }));
    EXPECT_EQ(engine.historyText(), "    Calculation History\r\n\r\n");
    // Reset also drops the picked line, so the transfer shows 0.
    pressCalcKey(engine, TransferKey, -1); // the picked line went with the list
    EXPECT_EQ(engine.shownText(), "0 ");
}

TEST(CalcEngine, PickedLinesAreTransferredAndCopied)
{
    CalcEngine engine = run("5 - 3 = CE - 2 - 3 = CE 4 ln 9 1/x");
    const auto &h = engine.history();
    const auto transfer = [&] { pressCalcKey(engine, TransferKey, -1); };
    const auto copyItem = [&](int line) { return pressCalcKey(engine, CopyItemKey, line); };

    ASSERT_EQ(h[2], keyLine("   -", "5"));
    engine.pickLine(2);
    transfer();
    EXPECT_EQ(engine.shownText(), "5 ");

    ASSERT_EQ(h[10], aligned("   =", "-5"));
    engine.pickLine(10);
    transfer();
    EXPECT_EQ(engine.shownText(), "-5 ");
    EXPECT_EQ(copyItem(10), "-5");

    // Titles, blank lines, rules, a function's marker and lines past either end pick nothing.
    ASSERT_EQ(h[12], aligned("  nl", "4"));
    // In order: the title, its blank line, a rule, a blank line, a function line, one past the end
    // and one before the start. None of them replaces the earlier pick, so the transfer still
    // shows -5.
    for (int unpickable : { 0, 1, 9, 11, 12, 99, -1 })
        engine.pickLine(unpickable);
    transfer();
    EXPECT_EQ(engine.shownText(), "-5 ");

    // Copying a line outside the list gives "0".
    EXPECT_EQ(copyItem(0), "0");
    EXPECT_EQ(copyItem(-1), "0");
    ASSERT_EQ(h[16], aligned("  1/x", "1.38629436111989"));
    EXPECT_EQ(copyItem(16), "1");

    // With nothing typed, the transferred number becomes the typed number.
    press(engine, "CE");
    engine.pickLine(10);
    transfer();
    // Once CE has cleared the entry, the transferred -5 becomes the typed number, so the 3 typed
    // next extends it to -53.
    EXPECT_EQ(engine.shownText(), "-5 ");
    press(engine, "3");
    EXPECT_EQ(engine.shownText(), "-53 ");
}

TEST(CalcEngine, HistoryTextEndsEveryLineWithCrLf)
{
    // Key lines end their number before the rule's last column, while result lines are
    // right-aligned with the rule.
    EXPECT_EQ(run("2 + 3 =").historyText(),
              "      Calculation History\r\n\r\n"
              "   +              2\r\n"
              "   +                     3\r\n"
              "   -----------------------\r\n"
              "   =                     5\r\n"
              "\r\n");
}

TEST(Tools, Factorial)
{
    EXPECT_EQ(Tools::factorial(1), 1);
    EXPECT_EQ(Tools::factorial(2), 2);
    EXPECT_EQ(Tools::factorial(5), 120);
    // Zero and negative numbers come back unchanged.
    EXPECT_EQ(Tools::factorial(0), 0);
    EXPECT_EQ(Tools::factorial(-3), -3);
    // 3.5 gives 3.5 x 2.5 = 8.75, so the product stops before a factor below 2.
    EXPECT_EQ(Tools::factorial(3.5), 8.75);
    EXPECT_TRUE(Tools::factorial(170).has_value());
    // 171! is beyond the largest double, so no value comes back; the same holds for very large
    // numbers of either sign.
    EXPECT_FALSE(Tools::factorial(171).has_value());
    EXPECT_FALSE(Tools::factorial(40000).has_value());
    EXPECT_FALSE(Tools::factorial(-40000).has_value());
}

} // namespace
} // namespace kestrane
