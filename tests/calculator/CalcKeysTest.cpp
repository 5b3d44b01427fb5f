// The keypad's keys by index: what each does to the engine and what the copy keys give.
#include "calculator/CalcKeys.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

struct KeyCase
{
    const char *name;
    std::vector<int> keys;
    std::string shown;
    std::optional<std::string> copied;
};

class Keypad : public testing::TestWithParam<KeyCase>
{
};

TEST_P(Keypad, KeysDriveTheEngine)
{
    CalcEngine engine;
    std::optional<std::string> copied;
    for (int key : GetParam().keys)
        copied = pressCalcKey(engine, key, -1);
    EXPECT_EQ(engine.shownText(), GetParam().shown);
    EXPECT_EQ(copied, GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Keypad,
    testing::Values(KeyCase { "Digits", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, "7894561230 ", {} },
                    KeyCase { "PointAndEquals", { 6, 10, 9, 15, 6, 11 }, "2 ", {} },
                    KeyCase {
                        "Operators", { 5, 13, 7, 14, 3, 12, 2, 11 }, "0.888888888888889 ", {} },
                    KeyCase { "Square", { 8, 17 }, "9 ", {} },
                    KeyCase { "Factorial", { 4, 32 }, "120 ", {} },
                    KeyCase { "MemoryRecall", { 4, 20, 16, 21 }, "5 ", {} },
                    KeyCase { "CopyResult", { 3, 2, CopyResultKey }, "49 ", "49" },
                    KeyCase { "CopyEmptyMemory", { CopyMemoryKey }, "0 ", "Empty" },
                    KeyCase { "CopyItemWithoutSelection", { CopyItemKey }, "0 ", "0" }),
    [](const testing::TestParamInfo<KeyCase> &info) { return info.param.name; });

TEST(Keypad, TypingEqualsWorksAsEnter)
{
    CalcEngine engine;
    for (char c : std::string("12.5*4="))
        engine.typeCharacter(c);
    EXPECT_EQ(engine.shownText(), "50 ");
}

} // namespace
} // namespace kestrane
