/*
 * Tests the delimited-text parser, which splits a text into notes at line ends and each line into
 * title and body at the first separator, trims spaces, cuts over-long fields, collapses runs of
 * blank lines and counts lines against a limit. The file also tests the export-line helpers and
 * the byte decoder that chooses between UTF-8 and Windows-1252. notesOf copies parsed notes into
 * owned strings so whole results compare with ==. PrintTo lets gtest show a failing note as
 * readable text.
 */
#include "exchange/DelimitedText.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

struct Note
{
    std::string title;
    std::string body;
    bool operator==(const Note &) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print notes in failure
// messages.
void PrintTo(const Note &note, std::ostream *out)
{
    *out << "{" << note.title << " | " << note.body << "}";
}

// The default cap is far above any text here, so only the limit test, which calls the parser
// directly, drops notes.
std::vector<Note> notesOf(std::string_view text, size_t maxNotes = 32766)
{
    std::vector<Note> notes;
    for (const ImportedNote &note : parseDelimitedText(text, FIELD_SEPARATOR, maxNotes).notes)
        notes.push_back({ std::string(note.title), std::string(note.body) });
    return notes;
}

std::string repeat(std::string_view piece, size_t times)
{
    std::string out;
    for (size_t k = 0; k < times; ++k)
        out += piece;
    return out;
}

} // namespace

// The first tab ends the title and later tabs stay in the body; a line with no tab gives an empty
// body.
TEST(DelimitedText, SplitsTitleAtTheFirstTabAndKeepsFurtherTabsInTheBody)
{
    EXPECT_EQ(notesOf("a\tx\r\nb\r\nc\ty\tz\r\n"),
              (std::vector<Note> { { "a", "x" }, { "b", "" }, { "c", "y\tz" } }));
}

// Only spaces are trimmed: the second line keeps its trailing tab in the body, and its leading tab
// still splits, giving an empty title.
TEST(DelimitedText, TrimsSpacesButNotOtherBlanks)
{
    EXPECT_EQ(notesOf("  a  \t  x y  \r\n\tb\t\r\n"),
              (std::vector<Note> { { "a", "x y" }, { "", "b\t" } }));
}

// Over-long fields are cut, not refused: 70 title bytes keep 60 and 12010 body bytes keep 12000.
TEST(DelimitedText, CutsTitlesAt60AndBodiesAt12000)
{
    const std::string title(70, 't');
    const std::string body(12010, 'b');
    EXPECT_EQ(notesOf(title + "\t" + body + "\r\n"),
              (std::vector<Note> { { title.substr(0, 60), body.substr(0, 12000) } }));
}

// A line counts only once it is ended, so text with no line end gives lineCount 0 and no note.
TEST(DelimitedText, IgnoresTextAfterTheLastLineEnd)
{
    EXPECT_EQ(notesOf("a\tx\r\nb\ty"), (std::vector<Note> { { "a", "x" } }));
    const ParsedText oneLine = parseDelimitedText("a\tx", FIELD_SEPARATOR, 10);
    EXPECT_EQ(oneLine.lineCount, 0u);
    EXPECT_TRUE(oneLine.notes.empty());
}

// A run of k line ends between two lines: five halving passes leave ceil(k / 32) of them,
// so up to 32 give no empty note and each further 32 one more.
struct BlankRun
{
    const char *name;
    // Number of consecutive line ends placed between the lines a and b.
    size_t lineEnds;
    // Empty notes expected between a and b once the run has collapsed.
    size_t emptyNotes;
};

class BlankLines : public ::testing::TestWithParam<BlankRun>
{
};

// Each run is tried with CR LF and with bare LF ends; for example, 65 ends leave ceil(65 / 32) =
// 3, one ending a and two making empty notes.
TEST_P(BlankLines, CollapseFiveTimesOver)
{
    for (const std::string_view end : { std::string_view("\r\n"), std::string_view("\n") }) {
        const auto notes = notesOf("a" + repeat(end, GetParam().lineEnds) + "b" + std::string(end));
        std::vector<Note> expected { { "a", "" } };
        expected.insert(expected.end(), GetParam().emptyNotes, Note {});
        expected.push_back({ "b", "" });
        EXPECT_EQ(notes, expected) << (end.size() == 2 ? "CR LF" : "LF");
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, BlankLines,
                         ::testing::Values(BlankRun { "One", 1, 0 }, BlankRun { "Two", 2, 0 },
                                           BlankRun { "ThirtyTwo", 32, 0 },
                                           BlankRun { "ThirtyThree", 33, 1 },
                                           BlankRun { "SixtyFour", 64, 1 },
                                           BlankRun { "SixtyFive", 65, 2 }),
                         [](const auto &info) { return std::string(info.param.name); });

// Three leading line ends collapse to ceil(3 / 32) = 1, which ends a single empty first line.
TEST(DelimitedText, BlankLinesAtTheStartGiveOneEmptyNote)
{
    EXPECT_EQ(notesOf("\r\n\r\n\r\na\tx\r\n"), (std::vector<Note> { {}, { "a", "x" } }));
}

TEST(DelimitedText, ReadsLfLineEndsOnlyInATextWithoutCrLf)
{
    // Without any CR LF in the text, a bare LF ends each line.
    EXPECT_EQ(notesOf("a\tx\nb\ty\n"), (std::vector<Note> { { "a", "x" }, { "b", "y" } }));
    // With one CR LF in it, a text's lone LF and CR stay inside the line.
    EXPECT_EQ(notesOf("a\tx\ny\rz\r\n"), (std::vector<Note> { { "a", "x\ny\rz" } }));
}

TEST(DelimitedText, CountsLinesBeyondTheLimitAndKeepsNone)
{
    // Five lines against a limit of four still count to 5 but keep no notes at all, while exactly
    // four lines all fit.
    const ParsedText parsed = parseDelimitedText(repeat("a\r\n", 5), FIELD_SEPARATOR, 4);
    EXPECT_EQ(parsed.lineCount, 5u);
    EXPECT_TRUE(parsed.notes.empty());
    EXPECT_EQ(parseDelimitedText(repeat("a\r\n", 4), FIELD_SEPARATOR, 4).notes.size(), 4u);
}

TEST(DelimitedText, ExportLineWritesBodyLineBreaksAsTwoSpaces)
{
    std::string out;
    for (const auto &[title, body] :
         { std::pair { "A", "first\r\nsecond\tthird\nfourth\r\r\n" }, std::pair { "B", "" } }) {
        // beginExportLine writes the title and separator and returns where the body starts, so
        // endExportLine turns only the body's CR LF pairs into two spaces and ends the line; lone
        // CR, lone LF and tabs stay as they are.
        const size_t bodyStart = beginExportLine(out, title);
        out += body;
        endExportLine(out, bodyStart);
    }
    EXPECT_EQ(out, "A\tfirst  second\tthird\nfourth\r  \r\nB\t\r\n");
}

struct Decoding
{
    const char *name;
    std::string bytes;
    std::string text;
};

class ExchangeBytes : public ::testing::TestWithParam<Decoding>
{
};

// Pure ASCII and invalid UTF-8 stay as bytes; valid non-ASCII UTF-8 is converted, and characters
// the code page cannot hold become numeric references.
TEST_P(ExchangeBytes, AreReadAsUtf8OnlyWhenValidAndNotAscii)
{
    EXPECT_EQ(decodeExchangeBytes(GetParam().bytes), GetParam().text);
}

// The lone 0xFF byte is written as a reference rather than kept, as the expected text shows.
INSTANTIATE_TEST_SUITE_P(
    Files, ExchangeBytes,
    ::testing::Values(Decoding { "Ascii", "Cafe\tx\r\n", "Cafe\tx\r\n" },
                      Decoding { "Utf8", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80" },
                      Decoding { "Windows1252", "Caf\xE9 \x80", "Caf\xE9 \x80" },
                      Decoding { "Utf8OutsideTheCodePage", "\xC5\x82\xC3\xB3", "&#322;\xF3" },
                      Decoding { "Windows1252SmallYDiaeresis",
                                 "\xFF"
                                 "es \xE9",
                                 "&#255;es \xE9" },
                      // Past the first eight bytes, which are tested at once.
                      Decoding { "LongAscii", "Plain ASCII text\tx\r\n",
                                 "Plain ASCII text\tx\r\n" },
                      Decoding { "Utf8AfterLongAscii", "Plain ASCII text \xC3\xA9 end",
                                 "Plain ASCII text \xE9 end" },
                      Decoding { "Windows1252AfterLongAscii", "Plain ASCII text \xE9 end",
                                 "Plain ASCII text \xE9 end" },
                      Decoding { "BrokenUtf8AfterLongAscii", "Plain ASCII text \xC3\xA9 \xC3",
                                 "Plain ASCII text \xC3\xA9 \xC3" }),
    [](const auto &info) { return std::string(info.param.name); });
