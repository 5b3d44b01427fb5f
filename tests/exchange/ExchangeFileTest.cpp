/*
 * Checks that ExchangeFile, which surveys a text file once and then reads its notes in fixed-size
 * pieces, gives the same line count and notes as decoding and parsing the whole text at once.
 * readAtOnce is the reference, built from decodeExchangeBytes and parseDelimitedText with no
 * limit. readInPieces calls survey before lineCount and readNotes, whose callback receives notes
 * in batches. The last test shows that what survey learnt must still hold when a library is
 * written from the text.
 */
#include "exchange/ExchangeFile.h"
#include "Files.h"
#include "exchange/ImportWriter.h"
#include "formats/StoreError.h"

#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// A file's notes as "title|body" lines, and the count the survey gave.
struct Reading
{
    size_t lineCount = 0;
    std::string notes;
    bool operator==(const Reading &) const = default;
};

void PrintTo(const Reading &reading, std::ostream *out)
{
    *out << reading.lineCount << " lines:\n" << reading.notes;
}

// One note per line, with title and body joined by a bar, so a whole reading compares as a single
// string.
std::string shown(const ImportedNote &note)
{
    return std::string(note.title) + "|" + std::string(note.body) + "\n";
}

// What reading the whole text at once gives.
Reading readAtOnce(const std::string &bytes)
{
    const std::string text = decodeExchangeBytes(bytes);
    // size_t(-1) is the largest size, so no note is dropped because of the limit.
    const ParsedText parsed = parseDelimitedText(text, FIELD_SEPARATOR, size_t(-1));
    Reading reading { parsed.lineCount, {} };
    for (const ImportedNote &note : parsed.notes)
        reading.notes += shown(note);
    return reading;
}

Reading readInPieces(const std::string &path, size_t pieceBytes)
{
    ExchangeFile file(path, pieceBytes);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(file.survey());
    Reading reading { file.lineCount(), {} };
    const size_t handed = file.readNotes([&](std::span<const ImportedNote> notes) {
        for (const ImportedNote &note : notes)
            reading.notes += shown(note);
    });
    // The number of notes handed to the callback must equal the count from the survey.
    EXPECT_EQ(handed, file.lineCount());
    return reading;
}

struct Text
{
    const char *name;
    std::string bytes;
};

void PrintTo(const Text &text, std::ostream *out)
{
    *out << text.name;
}

class ExchangeFileReading : public ::testing::TestWithParam<Text>
{
protected:
    TempDir dir;
};

// Pieces of a few bytes split every run of blank lines, every CR LF pair's neighbourhood
// and every UTF-8 sequence's line between readings, and grow the buffer for long lines.
TEST_P(ExchangeFileReading, GivesWhatReadingTheWholeTextGivesForAnyPieceSize)
{
    writeFileBytes(dir / "text.txt", GetParam().bytes);
    const Reading whole = readAtOnce(GetParam().bytes);
    // 1 << 20 reads every text here in one piece; the small sizes cut through every boundary.
    for (size_t pieceBytes : { 1, 2, 3, 5, 8, 64, 1 << 20 })
        EXPECT_EQ(readInPieces(dir / "text.txt", pieceBytes), whole)
            << pieceBytes << "-byte pieces";
}

std::string blankRun(std::string_view lineEnd, size_t count)
{
    std::string run;
    for (size_t k = 0; k < count; ++k)
        run += lineEnd;
    return run;
}

// NoLineEnd and TailIgnored check that an unended last line is dropped when reading in pieces too,
// and RichText goes through the rich-text conversion the decoder applies.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExchangeFileReading,
    ::testing::Values(
        Text { "Example", "a\tx\r\nb\r\nc\ty\tz\r\n" }, Text { "Empty", "" },
        Text { "NoLineEnd", "a\tx" }, Text { "TailIgnored", "a\tx\r\nb\ty" },
        Text { "BlankRuns", "\r\n\r\na\tx" + blankRun("\r\n", 33) + "b\ty" + blankRun("\r\n", 70) },
        Text { "LfOnly", "a\tx\nb\ty\n" + blankRun("\n", 40) + "c\n" },
        Text { "LoneLfInsideCrLfLines", "a\tx\ny\rz\r\nb\n\n\r\n\r\n" },
        Text { "Utf8", "Caf\xC3\xA9\t\xE2\x82\xAC 5\r\n\xC5\x82\r\n" },
        Text { "Windows1252", "Caf\xE9\t\x80 5\r\n" },
        Text { "LongLine", std::string(70, 't') + "\t" + std::string(12010, 'b') + "\r\nx\r\n" },
        Text { "RichText", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}a\\tab x\\par b\\par}" }),
    [](const auto &info) { return std::string(info.param.name); });

// A missing path and a folder both make survey return false.
TEST(ExchangeFile, SurveyRefusesWhatIsNotAReadableFile)
{
    TempDir dir;
    EXPECT_FALSE(ExchangeFile(dir / "missing.txt").survey());
    EXPECT_FALSE(ExchangeFile(dir.path()).survey());
}

// What the first reading learnt no longer holds: the count, or the encoding with the same
// count, or far more notes than counted (stopped at the first one too many).
TEST(ExchangeFile, ALibraryIsNotWrittenFromATextThatChangedAfterItsSurvey)
{
    // The changes add one line, change title bytes so that the encoding choice differs, and add
    // 40000 lines.
    const std::string surveyed = "Cafe\tx\r\nb\ty\r\n";
    std::string grown = surveyed;
    for (int k = 0; k < 40000; ++k)
        grown += "a\tb\r\n";
    for (const std::string &changed : { std::string("Cafe\tx\r\nb\ty\r\nc\tz\r\n"),
                                        std::string("Caf\xC3\xA9\tx\r\nb\ty\r\n"), grown }) {
        TempDir dir;
        writeFileBytes(dir / "text.txt", surveyed);
        ExchangeFile text(dir / "text.txt");
        ASSERT_TRUE(text.survey());
        writeFileBytes(dir / "text.txt", changed);
        try {
            // The write must throw StoreError; reaching the next line means a library was written
            // from stale survey data.
            writeImportedLibrary(dir / "New.dvk", text, false);
            ADD_FAILURE() << "written from " << changed.size() << " bytes";
        } catch (const StoreError &error) {
            EXPECT_STREQ(error.what(), "the text changed while it was read");
        }
        // Only the text file remains, so a refused write leaves neither a library nor a partial
        // file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "the text file alone";
    }
}

} // namespace
