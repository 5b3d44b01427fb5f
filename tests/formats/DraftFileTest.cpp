/*
 * Tests the draft file that saves one note under edit. writeDraftFile serializes a NoteDraft and
 * replaces the file whole with owner-only permissions. readDraftFile and parseDraft give a draft
 * back only from an exact, complete serialization and give nothing for any other bytes.
 */
#include "formats/DraftFile.h"

#include "Files.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

// The body is built with an explicit length of 20, because its embedded zero byte would otherwise
// end the string.
NoteDraft sample()
{
    // Texts as a library holds them: Windows-1252 bytes, line breaks, a zero byte.
    return { "/home/u/Kestrane Library/Notes.dvk",
             17,
             0xFEDCBA9876543210ULL,
             false,
             "Work",
             "Title \x80 one",
             std::string("line 1\r\nline 2\n\0end", 20) };
}

TEST(DraftFile, WritesAndReadsBackEveryField)
{
    test::TempDir dir;
    const std::string path = dir / "a.draft";
    writeDraftFile(path, sample());
    EXPECT_EQ(readDraftFile(path), sample());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Replaced whole; nothing written beside it is left.
    NoteDraft next = sample();
    next.isNew = true;
    next.body.clear();
    writeDraftFile(path, next);
    EXPECT_EQ(readDraftFile(path), next);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(DraftFile, AnythingButAWholeDraftReadsAsNone)
{
    // The damaged cases edit the serialized text around its labels, so each one breaks a single
    // rule of the layout.
    const std::string whole = serializeDraft(sample());
    struct Case
    {
        const char *what;
        std::string bytes;
    } cases[] = {
        { "empty", "" },
        { "cut in the body", whole.substr(0, whole.size() - 5) },
        { "one byte more", whole + "x" },
        { "another magic", "X" + whole.substr(1) },
        { "a length past the end", whole.substr(0, whole.rfind("body ")) + "body 999\nabc\n" },
        { "a record that is not a number",
          whole.substr(0, whole.find("record ")) + "record 2\nxy\n"
              + whole.substr(whole.find("hash ")) },
    };
    test::TempDir dir;
    for (const auto &c : cases) {
        EXPECT_FALSE(parseDraft(c.bytes)) << c.what;
        test::writeFileBytes(dir / "d.draft", c.bytes);
        EXPECT_FALSE(readDraftFile(dir / "d.draft")) << c.what;
    }
    // A missing file also reads as no draft rather than throwing.
    EXPECT_FALSE(readDraftFile(dir / "missing.draft"));
}

} // namespace
} // namespace kestrane
