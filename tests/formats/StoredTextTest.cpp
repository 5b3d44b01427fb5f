#include "formats/StoredText.h"
#include "formats/LibraryFile.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

struct Stored
{
    const char *name;
    const char *utf8;
    const char *stored;
};

class StoredForm : public testing::TestWithParam<Stored>
{
};

} // namespace

// UTF-8 to the stored form and back: Windows-1252 byte for byte, the rest as references.
TEST_P(StoredForm, RoundTripsThroughItsStoredBytes)
{
    const Stored &c = GetParam();
    EXPECT_EQ(utf8ToStored(c.utf8), c.stored);
    EXPECT_EQ(storedToUtf8(c.stored), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredForm,
    testing::Values(
        Stored { "Ascii", "Plain text & more; #1", "Plain text & more; #1" },
        Stored { "Cp1252", "Caf\u00E9 \u20AC \u0153 \u0178 \u00FE", "Caf\xE9 \x80 \x9C \x9F \xFE" },
        Stored { "UndefinedCodes", "\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D" },
        Stored { "SmallYDiaeresis", "\u0178 \u00FFes", "\x9F &#255;es" },
        Stored { "Japanese", "\u65E5\u672C\u8A9E", "&#26085;&#26412;&#35486;" },
        Stored { "Greek", "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC",
                 "&#917;&#955;&#955;&#951;&#957;&#953;&#954;&#940;" },
        Stored { "Cyrillic", "\u0420\u0443\u0441", "&#1056;&#1091;&#1089;" },
        Stored { "CheckMark", "\u2713 done", "&#10003; done" },
        Stored { "Emoji", "\U0001F600!", "&#128512;!" },
        Stored { "HighestScalar", "\U0010FFFF", "&#1114111;" },
        Stored { "C1NotInCp1252", "\u0080\u0085", "&#128;&#133;" }),
    [](const testing::TestParamInfo<Stored> &info) { return std::string(info.param.name); });

// Only canonical references to characters that are not stored as bytes read back as
// characters; everything else is the text it is.
TEST(StoredForm, OnlyCanonicalReferencesReadBack)
{
    for (const char *text : { "&#233;", "&#65;", "&#026085;", "&#x65E5;", "&#26085", "&#55357;",
                              "&#1114112;", "&#12345678;", "&#;", "&# 26085;", "&26085;", "&#-1;" })
        EXPECT_EQ(storedToUtf8(text), text) << text;
    EXPECT_EQ(storedToUtf8("&&#26085;;"), "&\u65E5;");
    EXPECT_TRUE(holdsReference("a &amp; &#256;"));
    EXPECT_FALSE(holdsReference("a &amp; &#233; &#026085;"));
}

// Bytes that are not UTF-8 are kept as the replacement character, never dropped.
TEST(StoredForm, MalformedUtf8BecomesTheReplacementCharacter)
{
    EXPECT_EQ(utf8ToStored("a\xC3(b\xFF"), "a&#65533;(b&#65533;");
    EXPECT_EQ(cp1252ToStored("\xFF\xE9\xFF"), "&#255;\xE9&#255;");
    EXPECT_EQ(codePointToStored(0x65E5), "&#26085;");
    EXPECT_EQ(codePointToStored(0xE9), "\xE9");
}

TEST(StoredForm, CutsOnlyBetweenWholeCharacters)
{
    const std::string text = "ab&#26085;cd";
    const size_t expected[] = { 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 10, 11, 12, 12 };
    for (size_t room = 0; room < std::size(expected); ++room)
        EXPECT_EQ(wholeCharactersWithin(text, room), expected[room]) << room;
    // Not a reference: cut anywhere.
    EXPECT_EQ(wholeCharactersWithin("&#233;xyz", 3), 3u);
    // Eight Chinese characters take 64 of a title's 60 bytes: seven are kept.
    std::string eight;
    for (int k = 0; k < 8; ++k)
        eight += "&#26085;";
    std::array<char, TITLE_WIDTH> title {};
    storeText(title, eight, FieldKind::Shifted);
    EXPECT_EQ(loadText(title, FieldKind::Shifted), eight.substr(0, 56));
    EXPECT_EQ(storedLength(0x65E5), 8u);
    EXPECT_EQ(storedLength(0xFF), 6u);
    EXPECT_EQ(storedLength(0xE9), 1u);
}

// Windows-1252 bytes keep their order; a reference sorts after all of them, by code point,
// and ÿ keeps its place after þ.
TEST(StoredForm, TitlesSortByStoredCharacter)
{
    const std::vector<std::string> ordered = { "",
                                               "A",
                                               "B",
                                               "a",
                                               "a&b",
                                               "a\x80",
                                               "a\xFE",
                                               "a&#255;",
                                               "a&#256;",
                                               "a&#999;",
                                               "a&#1000;",
                                               "a&#26085;",
                                               "a&#26085;&#26412;",
                                               "a&#26086;",
                                               "a&#128512;" };
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = 0; j < ordered.size(); ++j) {
            const int c = compareStored(ordered[i], ordered[j]);
            EXPECT_EQ(c < 0, i < j) << ordered[i] << " / " << ordered[j];
            EXPECT_EQ(c == 0, i == j) << ordered[i] << " / " << ordered[j];
        }
}
