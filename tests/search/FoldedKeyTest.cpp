#include "search/FoldedKey.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

struct Case
{
    const char *text;
    const char *key;
    bool found;
};

TEST(FoldedKey, FindsSubstringsWithoutRegardToCase)
{
    const Case cases[] = {
        { "Milk and bread", "milk", true },
        { "milk and bread", "BREAD", true },
        { "Milk and bread", "and  bread", false },
        { "abc", "abcd", false },
        { "", "", true },
        { "anything", "", true },
        { "aaab", "aab", true },
        { "abababc", "ababc", true },
        { "abababx", "ababc", false },
        { "xyz", "Z", true },
        { "xyz", "q", false },
        { "\x8A"
          "KODA",
          "\x9A"
          "koda",
          true }, // Š and š
        { "\x9F", "\xFF", true }, // Ÿ and ÿ
        { "\xC4rger", "\xE4RGER", true }, // Ä and ä
        { "\xD7", "\xF7", false }, // × and ÷ are no letters
        { "STRASSE",
          "stra\xDF"
          "e",
          false }, // ß stays itself
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoldedKey(c.key).foundIn(c.text), c.found) << c.text << " / " << c.key;
}

TEST(FoldedKey, FindsKeyAtEveryPlaceOfLongText)
{
    const std::string key = "NeedLe";
    for (size_t at : { size_t(0), size_t(1), size_t(4093), size_t(9994) }) {
        std::string text(10000, 'e');
        text.replace(at, key.size(), "nEEDlE");
        EXPECT_TRUE(FoldedKey(key).foundIn(text)) << at;
        text[at + 2] = 'x';
        EXPECT_FALSE(FoldedKey(key).foundIn(text)) << at;
    }
}

} // namespace
} // namespace kestrane
