// A text or a picture given a library's name is refused by every command with one message
// and exit 1, before any password is asked for, and never written; every shape a library
// file can have still opens, info saying whether the program would only read it.
#include "shell/CommandLine.h"

#include "CliRun.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;
using test::cli;
using test::expectFailure;
using test::readFileBytes;
using test::writeFileBytes;

// The notes A, B and C as the store writes them: a header counting 4 records and three
// whole records.
std::string threeNotes()
{
    test::TempDir dir;
    test::writeLibraryFile(dir / "Three.dvk", { { "A" }, { "B" }, { "C" } });
    return readFileBytes(dir / "Three.dvk");
}

std::string withCount(std::string bytes, int16_t count)
{
    writeInt16(bytes.data(), count);
    return bytes;
}

std::string withByte(std::string bytes, size_t at)
{
    bytes[at] = '\x01';
    return bytes;
}

// Lines of text, the length of a few records.
std::string longText()
{
    std::string text;
    while (text.size() < 3 * RECORD_LENGTH)
        text += "Milk, eggs, flour and a pinch of salt.\n";
    return text;
}

// A picture's signature and bytes that look like compressed data.
std::string picture()
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    for (size_t k = 0; k < 2 * RECORD_LENGTH; ++k)
        bytes += char((k * 7919 + 13) % 251);
    return bytes;
}

} // namespace

TEST(NotALibrary, InfoOpensEveryShapeOfLibraryAndRefusesEveryOtherFile)
{
    const std::string notes = threeNotes();
    struct Shape
    {
        const char *name;
        std::string bytes;
        const char *info; // what info prints, or nullptr when the file is refused
    } shapes[] = {
        { "empty file", "", "notes: 1\nprotected: no\ndamaged: no\n" },
        { "whole records", notes, "notes: 3\nprotected: no\ndamaged: no\n" },
        { "records beyond the count", withCount(notes, 2),
          "notes: 1\nprotected: no\ndamaged: no\n" },
        { "last record torn", notes.substr(0, notes.size() - 100),
          "notes: 3\nprotected: no\ndamaged: yes\n" },
        { "header without a count", withCount(notes, 0),
          "notes: 3\nprotected: no\ndamaged: yes\n" },
        { "one byte", "x", nullptr },
        { "short text", "Dear Ann,\nthe notes are in the blue folder.\n", nullptr },
        { "header one byte short", notes.substr(0, RECORD_LENGTH - 1), nullptr },
        { "long text", longText(), nullptr },
        { "picture", picture(), nullptr },
        { "first byte of the header's padding", withByte(notes, FIELD_BYTES), nullptr },
        { "last byte of the header's padding", withByte(notes, RECORD_LENGTH - 1), nullptr },
    };
    for (const Shape &shape : shapes) {
        test::TempDir dir;
        const std::string path = dir / "Given.dvk";
        writeFileBytes(path, shape.bytes);
        const test::CliRun run = cli({ "info", path });
        if (shape.info) {
            EXPECT_EQ(run.status, 0) << shape.name << ": " << run.err;
            EXPECT_EQ(run.out, shape.info) << shape.name;
        } else {
            SCOPED_TRACE(shape.name);
            expectFailure(run, 1, path + " is not a Kestrane library.");
        }
        EXPECT_EQ(readFileBytes(path), shape.bytes) << shape.name;
    }
}

TEST(NotALibrary, EveryCommandRefusesItBeforeAnyPasswordAndWritesNothing)
{
    test::TempDir dir;
    // Its words would read as a password in a library's header.
    const std::string letter = "Dear Ann,\nthe notes are in the blue folder.\n";
    const std::string text = dir / "Letter.dvk";
    writeFileBytes(text, letter);
    const std::string library = test::writeLibrary(dir.path(), "Notes", { { "A", "one" } });
    const std::string libraryBytes = readFileBytes(library);
    const std::string photo = dir / "photo.png";
    writeFileBytes(photo, picture());
    const std::string exported = dir / "Letter.txt";
    const std::vector<std::vector<std::string>> calls = {
        { "list", text },
        { "show", text, "2" },
        { "add", text, "Title" },
        { "delete", text, "2" },
        { "search", text, "Ann" },
        { "categories", text },
        { "attach", text, "2", photo },
        { "link", text, "2", "https://example.org" },
        { "attachments", text, "2" },
        { "detach", text, "2", "photo.png" },
        { "unlink", text, "2", "1" },
        { "password", text },
        { "export", text, exported },
        { "merge", text, library, "2" },
        { "merge", library, text, "2" },
        { "category", "add", text, "Work" },
        { "assign", text, "2", "All Records" },
        { "edit", text, "2", "--title", "Title" },
    };
    for (std::vector<std::string> call : calls) {
        SCOPED_TRACE(call[0]);
        call.push_back("--password-stdin");
        expectFailure(cli(call, "secret\nsecret\nsecret\n"), 1,
                      text + " is not a Kestrane library.");
    }
    EXPECT_EQ(readFileBytes(text), letter);
    EXPECT_EQ(readFileBytes(library), libraryBytes);
    EXPECT_FALSE(fs::exists(dir / "Letter Library"));
    EXPECT_FALSE(fs::exists(exported));
}

} // namespace kestrane
