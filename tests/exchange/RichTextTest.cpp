#include "exchange/RichText.h"
#include "exchange/DelimitedText.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

// As a word processor saves two rows of a tab-delimited text.
constexpr const char *kSaved
    = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \r\n"
      "\\pard\\f0\\fs20 Caf\\'e9\\tab \\cf1 red\\cf0  \\{x\\}\\par\r\n"
      "Euro\\tab \\u8364?5 \\u322?\\par\r\n"
      "}\r\n";

} // namespace

TEST(RichText, IsKnownByItsFirstBytes)
{
    EXPECT_TRUE(isRichText("{\\rtf1 x}"));
    EXPECT_FALSE(isRichText("a\t{\\rtf1\r\n"));
}

TEST(RichText, GivesTheTextWithoutMarkupOrHiddenParts)
{
    EXPECT_EQ(richTextPlain(kSaved),
              "Caf\xE9\tred {x}\r\nEuro\t\x80"
              "5 &#322;\r\n");
}

// A character beyond UTF-16's first plane comes as its two surrogates; ÿ as a byte or as
// \u is stored as its reference, as every character the shift cannot store.
TEST(RichText, CharactersBeyondWindows1252AreKept)
{
    EXPECT_EQ(richTextPlain("{\\rtf1 \\u-10179?\\u-8704?\\'ff\\u255?\\u-8704?}"),
              "&#128512;&#255;&#255;&#65533;");
}

TEST(RichText, TablesGiveTabsAndLineEnds)
{
    EXPECT_EQ(richTextPlain("{\\rtf1 \\trowd a\\cell b\\cell\\row c\\line d\\par}"),
              "a\tb\t\r\nc\r\nd\r\n");
}

TEST(RichText, FileImportsAsItsText)
{
    EXPECT_EQ(decodeExchangeBytes(kSaved),
              "Caf\xE9\tred {x}\r\nEuro\t\x80"
              "5 &#322;\r\n");
}
