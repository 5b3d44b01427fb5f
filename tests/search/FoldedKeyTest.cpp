/*
 * Checks FoldedKey's substring search: the key is matched without regard to case, single-byte
 * accented letters included, with empty keys, long texts and overlapping partial matches. Then it
 * checks marks, byte strings whose presence also counts as found, through foundIn and markedIn,
 * and a shift that is added to every byte of the text.
 */
#include "search/FoldedKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrane {
namespace {

// One text, one key and whether the key is expected to be found.
struct Case
{
    const char *text;
    const char *key;
    bool found;
};

TEST(FoldedKey, FindsSubstringsWithoutRegardToCase)
{
    // "aaab" with "aab" and "abababc" with "ababc" need the search to go on from inside a failed
    // partial match; an empty key is found even in an empty text.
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
    // The last place, 9994, puts the six-character key at the very end of the 10000 characters.
    for (size_t at : { size_t(0), size_t(1), size_t(4093), size_t(9994) }) {
        std::string text(10000, 'e');
        text.replace(at, key.size(), "nEEDlE");
        EXPECT_TRUE(FoldedKey(key).foundIn(text)) << at;
        // Changing the third character leaves a near miss that must not be found.
        text[at + 2] = 'x';
        EXPECT_FALSE(FoldedKey(key).foundIn(text)) << at;
    }
}

TEST(FoldedKey, FindsTheKeyOrAMark)
{
    const struct
    {
        const char *text;
        const char *key;
        std::vector<std::string> marks;
        bool found;
        bool marked;
    } cases[] = {
        { "5 &#8490; cold", "warm", { "&#8490;" }, true, true },
        { "5 &#8491; cold", "warm", { "&#8490;" }, false, false },
        { "5 &#8490; cold", "COLD", { "&#383;" }, true, false }, // the key as before
        { "5 &#8490", "warm", { "&#8490;" }, false, false }, // cut short by the text's end
        { "&#894;", "a key longer than the text", { "&#383;", "&#894;" }, true, true },
        { "AB", "warm", { "ab" }, false, false }, // case counts in a mark
        { "", "warm", { "&#383;" }, false, false },
    };
    for (const auto &c : cases) {
        // The second argument is the shift, 0 here; foundIn holds if the key or any mark occurs,
        // and markedIn only if a mark does.
        const FoldedKey key(c.key, 0, c.marks);
        EXPECT_EQ(key.foundIn(c.text), c.found) << c.text << " / " << c.key;
        EXPECT_EQ(key.markedIn(c.text), c.marked) << c.text << " / " << c.key;
    }
}

// Marks are found at every place of a long text that holds many near misses: marks alike
// but for one byte, marks with different first bytes and of every length, in plain and in
// shifted bytes.
TEST(FoldedKey, FindsAMarkAtEveryPlaceOfLongText)
{
    // The sets mix marks of several lengths, marks that share their opening bytes and marks with
    // different first bytes.
    const std::vector<std::vector<std::string>> markSets = {
        { "&#383;", "&#894;", "&#8175;", "&#8490;" },
        { "&#1;", "&#22;", "&#333;", "&#4444;", "&#55555;" },
        { "#x", "a", "Q!" },
    };
    std::string filler;
    while (filler.size() < 10000)
        filler += "&#35486;&#8491; zq#w Q? &#384;";
    for (const int shift : { 0, 1 })
        for (const auto &marks : markSets)
            for (const std::string &mark : marks) {
                // The key never occurs, so foundIn can only succeed through the mark.
                const FoldedKey key("zqxjvw", shift, marks);
                for (const size_t at : { size_t(0), size_t(1), size_t(15), size_t(16), size_t(4093),
                                         filler.size() - 20, filler.size() - mark.size() }) {
                    std::string text = filler;
                    text.replace(at, mark.size(), mark);
                    std::string missed = text;
                    // Raising the mark's last byte by one turns it into a near miss.
                    missed[at + mark.size() - 1] += 1;
                    for (std::string *bytes : { &text, &missed })
                        for (char &c : *bytes)
                            c = static_cast<char>(static_cast<unsigned char>(c) + shift);
                    EXPECT_TRUE(key.foundIn(text)) << mark << " at " << at << " shift " << shift;
                    EXPECT_FALSE(key.foundIn(missed)) << mark << " at " << at << " shift " << shift;
                }
            }
}

} // namespace
} // namespace kestrane
