// The calculator engine driven key by key, as the window drives it.
#include "calculator/CalcEngine.h"
#include "calculator/Tools.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace kestrane {
namespace {

// History lines built as the list shows them: a marker, then the number placed after it.
std::string keyLine(const std::string &marker, const std::string &number)
{
    return marker + std::string(14, ' ') + number;
}

std::string aligned(const std::string &marker, const std::string &number)
{
    return marker + std::string(22 - number.size(), ' ') + number;
}

const std::string RULE = "   -----------------------";

// One key per word: single characters go through typeCharacter as typed ("=" is Enter),
// named keys are the window's other keys.
void press(CalcEngine &engine, const std::string &key)
{
    static const std::map<std::string, CalcFunction> functions = {
        { "sq", CalcFunction::Square },       { "sqrt", CalcFunction::SquareRoot },
        { "ln", CalcFunction::NaturalLog },   { "log", CalcFunction::CommonLog },
        { "Exp", CalcFunction::Exponential }, { "1/x", CalcFunction::Reciprocal },
        { "n!", CalcFunction::Factorial },    { "Int", CalcFunction::IntegerPart },
    };
    if (const auto f = functions.find(key); f != functions.end())
        engine.applyFunction(f->second);
    else if (key == "=")
        engine.typeCharacter('\r');
    else if (key == "CE")
        engine.typeCharacter('\x1b');
    else if (key == "BS")
        engine.typeCharacter('\b');
    else if (key == "M+")
        engine.memoryStore();
    else if (key == "M-")
        engine.memoryClear();
    else if (key == "MR")
        engine.placeValue(engine.memory());
    else
        for (char c : key)
            engine.typeCharacter(c);
}

CalcEngine run(const std::string &keys)
{
    CalcEngine engine;
    std::istringstream words(keys);
    for (std::string key; words >> key;)
        press(engine, key);
    return engine;
}

// The lines after the two title lines.
std::vector<std::string> logged(const CalcEngine &engine)
{
    return { engine.history().begin() + 2, engine.history().end() };
}

struct Sequence
{
    const char *keys;
    std::string shown;
    double accumulator;
    int pendingOp;
    int resultReady;
    std::string entry;
    std::vector<std::string> lines;
};

TEST(CalcEngine, KeySequences)
{
    const std::string LIMIT = "System limit exceeded   ";
    const Sequence sequences[] = {
        { "2 + 3 =",
          "5 ",
          5,
          0,
          1,
          "0",
          { keyLine("   +", "2"), aligned("   +", "3"), RULE, aligned("   =", "5"), "" } },
        { "2 * 3 *", "6 ", 6, 3, 0, "0", { keyLine("    ", "2") } },
        { "2 * 3 * 4 =",
          "24 ",
          24,
          0,
          1,
          "0",
          { keyLine("    ", "2"), aligned("   *", "4"), RULE, aligned("   =", "24"), "" } },
        { "5 / 0 =", "0 ", 5, 0, 1, "0", { keyLine("    ", "5") } },
        { "- 4 * 2 =",
          "-8 ",
          -8,
          0,
          1,
          "0",
          { keyLine("    ", "-4"), aligned("   *", "2"), RULE, aligned("   =", "-8"), "" } },
        { "2 + - 3 =",
          "-1 ",
          -1,
          0,
          1,
          "0",
          { keyLine("   +", "2"), aligned("   +", "-3"), RULE, aligned("   =", "-1"), "" } },
        { "2 + 3 = 7 + 1 =",
          "6 ",
          6,
          0,
          1,
          "0",
          { keyLine("   +", "2"), aligned("   +", "3"), RULE, aligned("   =", "5"), "",
            keyLine("   +", "5"), aligned("   +", "1"), RULE, aligned("   =", "6"), "" } },
        { "2 + 3 = 7 * 1 =",
          "7 ",
          7,
          0,
          1,
          "0",
          { keyLine("   +", "2"), aligned("   +", "3"), RULE, aligned("   =", "5"), "",
            keyLine("    ", "7"), aligned("   *", "1"), RULE, aligned("   =", "7"), "" } },
        { "4 =", "4 ", 0, 0, 1, "4", {} },
        { "2 * +", "0 ", 0, 1, 1, "0", { keyLine("    ", "2"), keyLine("   +", "0") } },
        { "- 4 + sqrt",
          LIMIT,
          -4,
          1,
          1,
          "0",
          { keyLine("   +", "-4"), aligned("sqrt", "-4"), RULE } },
        { "3 sq 4 sqrt",
          "3 ",
          3,
          0,
          1,
          "0",
          { aligned("  sq", "3"), RULE, aligned("   =", "9"), "", aligned("sqrt", "9"), RULE,
            aligned("   =", "3"), "" } },
        { "170 n!",
          "7.257415615308E+306 ",
          7.257415615307999e306,
          0,
          1,
          "0",
          { aligned("   n!", "170"), RULE, aligned("   =", "7.257415615308E+306"), "" } },
        { "171 n!", LIMIT, 171, 0, 0, "171", { aligned("   n!", "171") } },
        { "1 n!", "1 ", 1, 0, 1, "0", { aligned("   n!", "1"), RULE, aligned("   =", "1"), "" } },
        { "Exp", "1 ", 1, 0, 1, "0", { aligned("  Exp", "0"), RULE, aligned("   =", "1"), "" } },
        { "n!", "0 ", 0, 0, 1, "0", { aligned("   n!", "0"), RULE, aligned("   =", "0"), "" } },
        { "Int", "0 ", 0, 0, 1, "0", { aligned("  Int", "0"), RULE, aligned("   =", "0"), "" } },
        { "ln", LIMIT, 0, 0, 0, "0", { aligned("  nl", "0") } },
        { "log", LIMIT, 0, 0, 0, "0", { aligned("  log", "0") } },
        { "1/x", LIMIT, 0, 0, 0, "0", { aligned("  1/x", "0") } },
        { "- 2.5 Int",
          "-2 ",
          -2,
          0,
          1,
          "0",
          { aligned("  Int", "-2.5"), RULE, aligned("   =", "-2"), "" } },
        { "1 + 12345678901234567890123 =",
          "0 ",
          1 + 12345678901234567890123.0,
          0,
          1,
          "0",
          { keyLine("   +", "1") } },
        { "1.2.3 +", "0 ", 0, 1, 1, "0", { keyLine("   +", "0") } },
        { "5 BS", "0 ", 0, 0, 0, "0", {} },
        { "- BS", "0 ", 0, 0, 0, "0", {} },
        { "12 BS 3", "13 ", 0, 0, 0, "13", {} },
        { "2 + 3 CE", "0 ", 0, 0, 0, "0", { keyLine("   +", "2") } },
        { "x a ?", "0 ", 0, 0, 0, "0", {} },
    };
    for (const auto &s : sequences) {
        SCOPED_TRACE(s.keys);
        const CalcEngine engine = run(s.keys);
        EXPECT_EQ(engine.shownText(), s.shown);
        EXPECT_DOUBLE_EQ(engine.accumulator(), s.accumulator);
        EXPECT_EQ(engine.pendingOp(), s.pendingOp);
        EXPECT_EQ(engine.resultReady(), s.resultReady);
        EXPECT_EQ(engine.entry(), s.entry);
        EXPECT_EQ(logged(engine), s.lines);
    }
}

TEST(CalcEngine, StartsWithTitleAndResetsWithShorterTitle)
{
    CalcEngine engine = run("5 + 3 =");
    EXPECT_EQ(engine.history().front(), "      Calculation History");
    engine.pickLine(2);
    engine.resetHistory();
    EXPECT_EQ(engine.history(), (std::vector<std::string> { "    Calculation History", "" }));
    EXPECT_EQ(engine.pickedValue(), 0);
    EXPECT_EQ(engine.historyText(), "    Calculation History\r\n\r\n");
}

TEST(CalcEngine, Memory)
{
    CalcEngine engine = run("5 3 M+");
    EXPECT_EQ(engine.memory(), 53);
    EXPECT_EQ(engine.memoryLabel(), "53");
    EXPECT_EQ(engine.memoryTip(), "53");

    press(engine, "CE");
    press(engine, "ln"); // the limit message does not convert: the memory stays
    press(engine, "M+");
    EXPECT_EQ(engine.memoryLabel(), "53");

    press(engine, "M-");
    EXPECT_EQ(engine.memory(), 0);
    EXPECT_EQ(engine.memoryLabel(), "Empty");
    EXPECT_EQ(engine.memoryTip(), "53");

    CalcEngine fresh = run("MR");
    EXPECT_EQ(fresh.shownText(), "0 ");
    EXPECT_EQ(fresh.entry(), "0");
    EXPECT_EQ(fresh.memoryTip(), "Memory contents");
}

TEST(CalcEngine, PlacedValueBecomesTheEntryOrTheAccumulator)
{
    CalcEngine engine = run("2 . 5 M+ CE MR 1");
    EXPECT_EQ(engine.entry(), "2.51"); // digits typed next extend the placed value
    press(engine, "MR");
    EXPECT_EQ(engine.shownText(), "2.5 ");
    EXPECT_EQ(engine.accumulator(), 2.5);
    EXPECT_EQ(engine.entry(), "2.51");
}

TEST(CalcEngine, PickingHistoryLines)
{
    CalcEngine engine = run("5 - 3 = CE - 2 - 3 = CE 4 ln 9 1/x");
    const auto &h = engine.history();
    ASSERT_EQ(h[2], keyLine("   -", "5"));
    engine.pickLine(2);
    EXPECT_EQ(engine.pickedValue(), 5);

    ASSERT_EQ(h[10], aligned("   =", "-5"));
    engine.pickLine(10);
    EXPECT_EQ(engine.pickedValue(), -5);
    EXPECT_EQ(engine.lineNumberText(10), "-5");

    ASSERT_EQ(h[12], aligned("  nl", "4"));
    for (int unpickable : { 0, 1, 9, 11, 12, 99, -1 })
        engine.pickLine(unpickable);
    EXPECT_EQ(engine.pickedValue(), -5);

    EXPECT_EQ(engine.lineNumberText(0), "0");
    EXPECT_EQ(engine.lineNumberText(-1), "0");
    ASSERT_EQ(h[16], aligned("  1/x", "1.38629436111989"));
    EXPECT_EQ(engine.lineNumberText(16), "1");

    // With nothing typed, the picked number becomes the entry.
    press(engine, "CE");
    engine.pickLine(10);
    engine.placeValue(engine.pickedValue());
    EXPECT_EQ(engine.entry(), "-5");
    EXPECT_EQ(engine.shownText(), "-5 ");
}

TEST(CalcEngine, HistoryTextEndsEveryLineWithCrLf)
{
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
    EXPECT_EQ(Tools::factorial(0), 0);
    EXPECT_EQ(Tools::factorial(-3), -3);
    EXPECT_EQ(Tools::factorial(3.5), 8.75);
    EXPECT_TRUE(Tools::factorial(170).has_value());
    EXPECT_FALSE(Tools::factorial(171).has_value());
    EXPECT_FALSE(Tools::factorial(40000).has_value());
    EXPECT_FALSE(Tools::factorial(-40000).has_value());
}

} // namespace
} // namespace kestrane
