#include "search/Search.h"

#include "Libraries.h"
#include "formats/LinksFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestrane::test {
namespace {
namespace fs = std::filesystem;

using Titles = std::vector<std::string>;

Titles titlesOf(const MatchTable &matches)
{
    Titles titles;
    for (const MatchRow &match : matches)
        titles.push_back(match.title);
    return titles;
}

// Records 2..7; the table sorts them Apple(5), Milk(3), Plain(7), Shop(2), Zebra(4), Ärger(6).
class SearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string path = writeLibrary(dir.path(), "Lib",
                                              { { "Shop list", "eggs", "Home", "" },
                                                { "Milk and bread", "buy soon", "", "" },
                                                { "Zebra", "stripes", "Homework", "" },
                                                { "Apple", "red", "", "0101202412" },
                                                { "\xC4rger", "", "work", "" },
                                                { "Plain", "nothing here", "Work", "" } });
        library = openModel(path);
        const std::string folder = library.paths().folder + "0101202412/";
        fs::create_directories(folder);
        writeFileBytes(folder + "Photo7.JPG", "jpg");
        appendLinkEntry(folder + "Links.log", WebLink, "www.example.com");
        appendLinkEntry(folder + "Links.log", EmailAddress, "mail@example.org");
        writeFileBytes(folder + ".hidden-zulu", "");
    }

    TempDir dir;
    Library library;
};

TEST_F(SearchTest, FindsNotesByEveryPartOfTheirSearchedText)
{
    const struct
    {
        const char *key;
        Titles titles;
    } cases[] = {
        { "7", { "Apple", "Plain" } }, // record number 7, file name Photo7.JPG
        { "milk", { "Milk and bread" } }, // case does not count
        { "2 shop", { "Shop list" } }, // record number, space, title
        { "list eggs home", { "Shop list" } }, // title, body and category joined by spaces
        // body, empty category, file names in listing order, link texts
        { "red  links.log photo7.jpg www.example.com mail@", { "Apple" } },
        { "links", { "Apple" } }, // the links file is a file of the folder
        { "\xE4rger", { "\xC4rger" } }, // Windows-1252 letters fold too
        { "zulu", {} }, // hidden files are not listed
        { "", { "Apple", "Milk and bread", "Plain", "Shop list", "Zebra", "\xC4rger" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(titlesOf(findMatches(library, c.key)), c.titles) << c.key;
}

TEST_F(SearchTest, CategoryFilterMatchesPartsOfCategoryNames)
{
    EXPECT_EQ(titlesOf(filterMatches(library, "work")), (Titles { "Plain", "Zebra", "\xC4rger" }));
    EXPECT_EQ(titlesOf(filterMatches(library, "Home")), (Titles { "Shop list", "Zebra" }));
    EXPECT_TRUE(filterMatches(library, "Garden").empty());
}

TEST_F(SearchTest, AFileNameIsSearchedWithEveryCharacter)
{
    writeFileBytes(library.paths().folder + "0101202412/Snow\u2603man.txt", "");
    const struct
    {
        const char *key;
        bool found;
    } cases[] = { { "snow", true },      { "man.txt", true }, { "snow&#9731;MAN", true },
                  { "snow?man", false }, { "?", false },      { "9731", false } };
    for (const auto &c : cases)
        EXPECT_EQ(!findMatches(library, c.key).empty(), c.found) << c.key;
}

TEST(SearchFolders, FolderNamesThatLeaveTheLibraryFolderAreNotListed)
{
    for (const char *folder : { "..", ".", "../Lib Library", "a/b" }) {
        TempDir dir;
        Library library
            = openModel(writeLibrary(dir.path(), "Lib", { { "Note", "", "", folder } }));
        fs::create_directories(library.paths().folder + "a/b");
        EXPECT_TRUE(findMatches(library, "dvk").empty()) << folder; // the file lies one up
        EXPECT_TRUE(findMatches(library, "category.log").empty()) << folder;
    }
}

// The search reads the bodies as the file stores them: a key is found at either end of a
// full body, across the body's ends, in either case of a shifted letter, and in a body
// whose stored bytes hold one that stands for no character.
TEST(SearchStoredBodies, FindsKeysWhereverTheBodyHoldsThem)
{
    TempDir dir;
    const std::string filler(11986, 'x');
    const std::string path = writeLibrary(dir.path(), "Stored",
                                          { { "Long", "needle" + filler + "haystack", "Work" },
                                            { "Letters",
                                              "\x9F"
                                              "es and \xC4rger" },
                                            { "Gap", "abc" },
                                            { "Other", "nothing" } });
    // Record 4's stored body "abc" gets a zero byte between a and b, which loading drops.
    std::string bytes = readFileBytes(path);
    bytes[size_t(3 * RECORD_LENGTH + OFFSET_BODY + 1)] = '\0';
    bytes[size_t(3 * RECORD_LENGTH + OFFSET_BODY + 2)] = 'c';
    bytes[size_t(3 * RECORD_LENGTH + OFFSET_BODY + 3)] = 'd';
    writeFileBytes(path, bytes);
    const Library library = openModel(path);
    const struct
    {
        const char *key;
        Titles titles;
    } cases[] = {
        { "NEEDLE", { "Long" } }, // the body's first bytes
        { "haystack", { "Long" } }, // its last
        { "long needle", { "Long" } }, // from the title into the body
        { "haystack work", { "Long" } }, // from the body into the category
        { "xhay", { "Long" } },
        { "\xFF"
          "es",
          { "Letters" } }, // the other case of a letter stored one code up
        { "\xE4rger", { "Letters" } },
        { "abc", { "Gap" } }, // the zero byte stands for nothing
        { "gap abc", { "Gap" } },
        { "quokka", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(titlesOf(findMatches(library, c.key)), c.titles) << c.key;
}

// Keys and notes beyond Windows-1252 (keys and texts in the stored form): case folds in
// every script, text compares in NFC, and a reference's digits are no text of their own.
TEST(SearchUnicode, FoldsCaseAndComparesInOneNormalForm)
{
    TempDir dir;
    const std::string path
        = writeLibrary(dir.path(), "Scripts",
                       { { "Greek", "&#949;&#955;&#955;&#951;&#957;&#953;&#954;&#940;" },
                         { "Decomposed", "Cafe&#769; au lait" },
                         { "Plain", "Cafe noir, cr\xE8me" },
                         { "Kelvin", "5 &#8490; cold" },
                         { "&#26085;&#26412;", "Japan" },
                         { "Micro", "10 \xB5m" },
                         { "Russian", "&#1056;&#1091;&#1089;&#1089;&#1082;&#1080;&#1081; &#255;" },
                         { "Street",
                           "Stra\xDF"
                           "e" } });
    const Library library = openModel(path);
    const struct
    {
        const char *name;
        const char *key;
        Titles titles;
    } cases[] = {
        { "GreekCapitals", "&#917;&#923;&#923;&#919;&#925;&#921;&#922;&#902;", { "Greek" } },
        { "CyrillicMixedCase", "&#1088;&#1059;&#1057;&#1057;&#1050;&#1048;&#1049;", { "Russian" } },
        { "ComposedFindsDecomposed", "caf\xE9", { "Decomposed" } },
        { "DecomposedFindsComposed", "CRE&#768;ME", { "Plain" } },
        { "AccentedLetterIsNotItsBase", "cafe ", { "Plain" } },
        { "KelvinSignIsK", "5 k", { "Kelvin" } },
        { "ReferenceInATitle", "&#26412;", { "&#26085;&#26412;" } },
        { "DigitsOfAReference", "26085", {} },
        { "PartOfAReference", "#26412;", {} },
        { "GreekMuFindsMicroSign", "&#924;", { "Micro" } },
        { "CapitalYDiaeresisFindsSmall", "\x9F", { "Russian" } },
        { "CapitalSharpS", "stra&#7838;e", { "Street" } },
        { "Absent", "&#26085;&#26085;", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(titlesOf(findMatches(library, c.key)), c.titles) << c.name;
}

// A character that folds to ASCII (ſ to s, the Greek question mark to ";", the Greek varia
// to "`", the Kelvin sign to k) is found by a key of ASCII characters wherever it stands in
// a long body full of other references: at the body's start, in its middle, at its end.
TEST(SearchUnicode, FindsCharactersFoldingToAsciiAnywhereInALongBody)
{
    TempDir dir;
    const std::string unit = "&#26085;&#26412; plain &#955;&#1089; &#8491; ";
    std::string filler;
    while (filler.size() + unit.size() < 11900)
        filler += unit;
    const std::string half = filler.substr(0, unit.size() * 100);
    const std::string rest = filler.substr(half.size());
    const struct
    {
        const char *name;
        const char *word;
    } words[] = { { "long s", "ma&#383;k" },
                  { "question", "why&#894;not" },
                  { "varia", "x&#8175;y" },
                  { "kelvin", "300&#8490;" },
                  { "b with stroke", "ma&#384;k" } }; // ƀ, which folds to no ASCII
    std::vector<NoteSpec> notes;
    for (const auto &w : words) {
        const std::string name = w.name;
        notes.push_back({ name + " at start", w.word + filler });
        notes.push_back({ name + " in middle", half + w.word + rest });
        notes.push_back({ name + " at end", filler + w.word });
    }
    const Library library = openModel(writeLibrary(dir.path(), "Folding", notes));
    const struct
    {
        const char *key;
        Titles titles;
    } cases[] = {
        { "MASK", { "long s at end", "long s at start", "long s in middle" } },
        { "why;not", { "question at end", "question at start", "question in middle" } },
        { "x`y", { "varia at end", "varia at start", "varia in middle" } },
        { "300K", { "kelvin at end", "kelvin at start", "kelvin in middle" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(titlesOf(findMatches(library, c.key)), c.titles) << c.key;
}

} // namespace
} // namespace kestrane::test
