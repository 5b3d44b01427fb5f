// The keypad's keys by index, judged by what the window shows after them: the display, the
// memory label and the history list, and what a copy key puts on the clipboard.
#include "calculator/CalcKeys.h"
#include "CalcTape.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

using tape::aligned;
using tape::keyLine;
using tape::RULE;

// Keys by index: the digit block 0 to 10 ("7894561230."), then = / * - + C sq sqrt, the
// memory keys M- M+ MR, the copy, transfer, print and reset keys 22 to 27, and the
// functions ln log Exp 1/x n! Int.
enum : int {
    Seven = 0,
    Eight,
    Nine,
    Four,
    Five,
    Six,
    One,
    Two,
    Three,
    Zero,
    Point,
    Equals,
    Divide,
    Multiply,
    Subtract,
    Add,
    Clear,
    Square,
    SquareRoot,
    MemoryClear,
    MemoryStore,
    MemoryRecall,
    NaturalLog = 28,
    CommonLog,
    Exponential,
    Reciprocal,
    Factorial,
    IntegerPart
};

struct KeyCase
{
    const char *name;
    std::vector<int> keys;
    std::string shown;
    std::vector<std::string> lines; // the history after its two title lines
    std::optional<std::string> copied = {}; // by the last key
    std::string memory = "Empty";
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class CalcKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(CalcKeys, KeysShowTheirResults)
{
    CalcEngine engine;
    std::optional<std::string> copied;
    for (int key : GetParam().keys)
        copied = pressCalcKey(engine, key, -1);
    EXPECT_EQ(engine.shownText(), GetParam().shown);
    EXPECT_EQ(tape::lines(engine), GetParam().lines);
    EXPECT_EQ(copied, GetParam().copied);
    EXPECT_EQ(engine.memoryLabel(), GetParam().memory);
}

// A finished step: the marker with its number, the rule, the result and a blank line.
std::vector<std::string> done(const std::string &marker, const std::string &number,
                              const std::string &result)
{
    return { aligned(marker, number), RULE, aligned("   =", result), "" };
}

// The history of "first op second =".
std::vector<std::string> calculation(const std::string &firstLine, const std::string &marker,
                                     const std::string &second, const std::string &result)
{
    std::vector<std::string> lines = done(marker, second, result);
    lines.insert(lines.begin(), firstLine);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcKeys,
    testing::Values(
        KeyCase { "Digits",
                  { Seven, Eight, Nine, Four, Five, Six, One, Two, Three, Zero },
                  "7894561230 ",
                  {} },
        KeyCase { "PointAndPlusAndEquals",
                  { One, Point, Zero, Add, One, Equals },
                  "2 ",
                  calculation(keyLine("   +", "1"), "   +", "1", "2") },
        KeyCase { "TimesMinusAndDivide",
                  { Six, Multiply, Two, Subtract, Four, Divide, Nine, Equals },
                  "0.888888888888889 ",
                  { keyLine("    ", "6"), keyLine("   -", "2"), aligned("   /", "9"), RULE,
                    aligned("   =", "0.888888888888889"), "" } },
        KeyCase { "ClearLeavesTheHistory", { Four, Add, Clear }, "0 ", { keyLine("   +", "4") } },
        KeyCase { "Square", { Three, Square }, "9 ", done("  sq", "3", "9") },
        KeyCase { "SquareRoot", { Nine, SquareRoot }, "3 ", done("sqrt", "9", "3") },
        KeyCase { "NaturalLog", { One, NaturalLog }, "0 ", done("  nl", "1", "0") },
        KeyCase { "CommonLog", { One, Zero, Zero, CommonLog }, "2 ", done("  log", "100", "2") },
        KeyCase { "Exponential",
                  { One, Exponential },
                  "2.71828182845905 ",
                  done("  Exp", "1", "2.71828182845905") },
        KeyCase { "Reciprocal", { Four, Reciprocal }, "0.25 ", done("  1/x", "4", "0.25") },
        KeyCase { "Factorial", { Five, Factorial }, "120 ", done("   n!", "5", "120") },
        KeyCase {
            "IntegerPart", { One, Point, Five, IntegerPart }, "1 ", done("  Int", "1.5", "1") },
        KeyCase {
            "MemoryStoreAndRecall", { Five, MemoryStore, Clear, MemoryRecall }, "5 ", {}, {}, "5" },
        KeyCase { "MemoryClear", { Five, MemoryStore, MemoryClear }, "5 ", {} },
        KeyCase { "CopyResult", { Four, Nine, CopyResultKey }, "49 ", {}, "49" },
        KeyCase { "CopyMemory", { Five, MemoryStore, CopyMemoryKey }, "5 ", {}, "5", "5" },
        KeyCase { "CopyEmptyMemory", { CopyMemoryKey }, "0 ", {}, "Empty" },
        KeyCase { "CopyItemWithoutSelection", { CopyItemKey }, "0 ", {}, "0" },
        KeyCase { "PrintListLeavesTheCalculatorAsItIs", { Three, PrintListKey }, "3 ", {} },
        KeyCase { "ResetEmptiesTheHistory", { Nine, Add, ResetKey }, "9 ", {} }),
    [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

TEST(CalcKeypad, TransferAndCopyItemTakeTheSelectedLine)
{
    CalcEngine engine;
    for (int key : { Four, Add, Three, Equals })
        pressCalcKey(engine, key, -1);
    ASSERT_EQ(tape::lines(engine), calculation(keyLine("   +", "4"), "   +", "3", "7"));

    EXPECT_EQ(pressCalcKey(engine, CopyItemKey, 3), "3"); // the "+ 3" line
    engine.pickLine(2); // the window picks the line the user selects: "+ 4"
    EXPECT_EQ(pressCalcKey(engine, TransferKey, 2), std::nullopt);
    EXPECT_EQ(engine.shownText(), "4 ");
}

TEST(CalcKeypad, TypingEqualsWorksAsEnter)
{
    CalcEngine engine;
    for (char c : std::string("12.5*4="))
        engine.typeCharacter(c);
    EXPECT_EQ(engine.shownText(), "50 ");
}

} // namespace
} // namespace kestrane
