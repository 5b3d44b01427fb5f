// kestrane-cli as a tool a script can trust with someone's notes: commands that only read
// write and create nothing, a library held by another program or with a damaged header is
// refused with exit 1, failures say what failed once, and text from a file cannot steer
// the terminal.
#include "shell/CommandLine.h"

#include "CliRun.h"
#include "Fakes.h"
#include "Libraries.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "shell/TerminalText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace kestrane {
namespace {
namespace fs = std::filesystem;
using test::cli;
using test::CliRun;
using test::readFileBytes;
using test::writeFileBytes;

// header fills a record-length slot with zeros and writes count into it with writeInt16. A count
// of 0 makes the header-without-a-count case.
std::string header(int16_t count)
{
    std::string slot(RECORD_LENGTH, '\0');
    writeInt16(slot.data(), count);
    return slot;
}

// noteSlot serializes a record holding only a title, stored as FieldKind::Shifted, into a zeroed
// slot of one record length.
std::string noteSlot(const std::string &title)
{
    NoteRecord record;
    storeText(record.title, title, FieldKind::Shifted);
    std::string slot(RECORD_LENGTH, '\0');
    serializeRecord(record, slot.data());
    return slot;
}

} // namespace

TEST(SafeCommands, ReadCommandsWriteAndCreateNothing)
{
    test::TempDir dir;
    const std::string path = dir / "Empty.dvk";
    writeFileBytes(path, "");
    // search needs a search term, so the loop adds one just for it.
    for (const char *command : { "info", "list", "categories", "search" }) {
        std::vector<std::string> args { command, path };
        if (std::string(command) == "search")
            args.push_back("x");
        EXPECT_EQ(cli(args).status, 0) << command;
    }
    EXPECT_EQ(readFileBytes(path), "");
    EXPECT_FALSE(fs::exists(dir / "Empty Library"));
    // The folder must hold exactly one entry, the empty file itself: no library folder and no
    // other file appears.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SafeCommands, ADamagedHeaderIsListedWholeAndNeverWritten)
{
    test::TempDir dir;
    const std::string path = dir / "Damaged.dvk";
    // A header counting 0 followed by three records. list still numbers them 2, 3 and 4, but any
    // writing command must refuse the file.
    const std::string bytes = header(0) + noteSlot("A") + noteSlot("B") + noteSlot("C");
    writeFileBytes(path, bytes);
    const CliRun list = cli({ "list", path });
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "2\tA\n3\tB\n4\tC\n");
    const CliRun add = cli({ "add", path, "D" });
    EXPECT_EQ(add.status, 1);
    EXPECT_EQ(add.err,
              "kestrane-cli: The note could not be added. The library is open for "
              "reading only: its header does not say how many notes it holds.\n");
    EXPECT_EQ(cli({ "delete", path, "2" }).status, 1);
    EXPECT_EQ(readFileBytes(path), bytes);
}

TEST(SafeCommands, ALibraryHeldByAnotherProgramEndsWithExitOne)
{
    test::TempDir dir;
    const std::string path = dir / "Held.dvk";
    test::writeLibraryFile(path, { { "A", "one" } });
    // held keeps the file open for reading and writing for the whole test, and both a writing and
    // a reading command are refused.
    LibraryFile held(path, LibraryFile::Mode::ReadWrite);
    const CliRun add = cli({ "add", path, "B" });
    EXPECT_EQ(add.status, 1);
    EXPECT_EQ(add.err, "kestrane-cli: The library is in use by another program.\n");
    EXPECT_EQ(cli({ "list", path }).err,
              "kestrane-cli: The library is in use by another program.\n");
}

TEST(SafeCommands, ACategoryListHeldByAnotherProgramEndsWithExitOne)
{
    test::TempDir dir;
    const std::string path = dir / "Held.dvk";
    // new creates the category list at "Held Library/category.log", next to the library file.
    ASSERT_EQ(cli({ "new", path }).status, 0);
    const std::string list = dir / "Held Library/category.log";
    const std::string before = readFileBytes(list);
    CategoryFile held(list);
    const CliRun add = cli({ "category", "add", path, "Work" });
    EXPECT_EQ(add.status, 1);
    EXPECT_EQ(add.err, "kestrane-cli: The library is in use by another program.\n");
    EXPECT_EQ(readFileBytes(list), before);
}

TEST(SafeCommands, AnOpenFailureIsSaidOnce)
{
    test::TempDir dir;
    // A directory given as the library is reported as no library file.
    const CliRun run = cli({ "list", dir.path() });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kestrane-cli: no library file " + dir.path() + "\n");
    const std::string folder = dir / "Folder.dvk";
    fs::create_directory(folder);
    fs::create_symlink(folder, dir / "Link.dvk");
    const CliRun linked = cli({ "list", dir / "Link.dvk" });
    EXPECT_EQ(linked.status, 1);
    // find and rfind agree only when "cannot open" occurs at most once, so a message repeated by
    // two layers fails this check.
    EXPECT_EQ(linked.err.find("cannot open"), linked.err.rfind("cannot open")) << linked.err;
}

TEST(SafeCommands, NewOnAFullDiskFailsAndLeavesNothing)
{
    test::TempDir dir;
    CliRun run;
    {
        // The limit lasts only for this scope and caps any file at one record length. Creating the
        // library exceeds it, which produces the "File too large" error.
        test::FileSizeLimit fullDisk(RECORD_LENGTH);
        run = cli({ "new", dir / "Notes" });
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("could not be created"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    // Zero entries: whatever new had begun to create is removed again.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
}

TEST(SafeCommands, ControlCharactersReachTheTerminalAsEscapes)
{
    struct Case
    {
        const char *name;
        std::string stored;
        std::string shown;
    } cases[] = {
        { "tab", "a\tb", "a\\tb" },
        { "line feed", "a\nb", "a\\nb" },
        { "carriage return and line feed", "a\r\nb", "a\\r\\nb" },
        { "escape", "\x1b[2Jx", "\\x1b[2Jx" },
        { "backslash", "a\\b", "a\\\\b" },
        { "delete", "a\x7f", "a\\x7f" },
        { "C1 controls", "\x81\x8d\x8f\x90\x9d", "\\x81\\x8d\\x8f\\x90\\x9d" },
        { "letters beyond ASCII", "caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac" },
        { "references", "&#26085;&amp;&#233;", "\xe6\x97\xa5&amp;&#233;" },
        { "referenced C1 controls", "a&#133;b&#155;[2J", "a\\u0085b\\u009b[2J" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(terminalLine(c.stored), c.shown) << c.name;
    // terminalText keeps CRLF as a line break, unlike terminalLine, but still escapes the tab and
    // the escape character.
    EXPECT_EQ(terminalText("one\r\ntwo\tthree\x1b"), "one\ntwo\\tthree\\x1b");

    test::TempDir dir;
    const std::string path = dir / "Forged.dvk";
    // The title imitates a second list line and carries an escape sequence. Escaping keeps list's
    // output to one line per note.
    test::writeLibraryFile(path, { { "evil\n3\tforged\x1b]0;x\x07", "body" } });
    const CliRun list = cli({ "list", path });
    EXPECT_EQ(list.out, "2\tevil\\n3\\tforged\\x1b]0;x\\x07\n");
}

TEST(SafeCommands, ACategoryCountBeyondTheFileListsTheRecordsThatExist)
{
    test::TempDir dir;
    const std::string path = dir / "Notes.dvk";
    test::writeLibraryFile(path, { { "A", "one" } });
    fs::create_directory(dir / "Notes Library");
    // The name is padded with blanks to 30 bytes. The five bytes after it carry the count, which
    // reaches beyond the library's single note.
    std::string category = encodeText("All Records") + std::string(19, ' ');
    category += std::string("\x10\x00\x00\x00\x00", 5);
    writeFileBytes(dir / "Notes Library/category.log", category);
    const CliRun run = cli({ "categories", path });
    EXPECT_EQ(run.out, "All Records\n");
    // Listing categories never rewrites the damaged category file.
    EXPECT_EQ(readFileBytes(dir / "Notes Library/category.log"), category);
}
} // namespace kestrane

namespace kestrane {
namespace {

// A text that is not UTF-8 is refused before anything is read or written; a path goes to
// the file system as the bytes it is.
TEST(SafeCommands, TextsThatAreNotUtf8AreRefusedAndPathsAreNot)
{
    test::TempDir dir;
    const std::string path = test::writeLibrary(dir.path(), "Notes", { { "Note", "body" } });
    const std::string before = readFileBytes(path);
    const std::string bad = "caf\xE9";
    const struct
    {
        std::vector<std::string> args;
        // Arguments are numbered from 0 at the command name: in { "add", path, "Title", bad }, the
        // bad text is argument 3.
        int argument;
    } cases[] = {
        { { "search", path, bad }, 2 },
        { { "add", path, bad }, 2 },
        { { "add", path, "Title", bad }, 3 },
        { { "add", path, "Title", "--category", bad }, 4 },
        { { "edit", path, "2", "--body", bad }, 4 },
        { { "link", path, "2", "--email", bad }, 4 },
        { { "category", "add", path, bad }, 3 },
        { { "assign", path, "2", bad }, 3 },
    };
    for (const auto &c : cases) {
        const CliRun run = cli(c.args);
        test::expectFailure(run, 2,
                            "argument " + std::to_string(c.argument) + " is not valid UTF-8");
    }
    // None of the refused calls wrote to the library.
    EXPECT_EQ(readFileBytes(path), before);

    // The FF byte makes the file name invalid UTF-8. Paths are not checked the way texts are, so
    // list opens this copy.
    const std::string oddName = dir / "Odd\xFF.dvk";
    fs::copy_file(path, oddName);
    const CliRun listed = cli({ "list", oddName });
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "2\tNote\n");
}

} // namespace
} // namespace kestrane
