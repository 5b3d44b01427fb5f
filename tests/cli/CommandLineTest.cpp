/*
 * Runs kestrane-cli's commands in-process against libraries that the store itself wrote through a
 * TestSession, and checks their stdout, stderr, status and the bytes left on disk. makeLibrary
 * saves notes through the same editor and save path as the program, so each command is compared
 * with what the program writes or reads. Failures go through expectFailure, which wants one stderr
 * line and empty stdout: status 1 marks a refused operation and status 2 a usage error. Text
 * crosses between UTF-8 on the command line and Windows-1252 in the file, and other characters are
 * kept as numeric references.
 */
#include "shell/CommandLine.h"

#include "BuildInfo.h"
#include "CliRun.h"
#include "Fakes.h"
#include "Libraries.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "shell/Notes.h"
#include "shell/OpenLibrary.h"
#include "store/LibraryHeader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using test::cli;
using test::CliRun;
using test::expectFailure;

class CommandLineTest : public ::testing::Test
{
protected:
    // A library made by the store in the session's root folder, with notes of these
    // titles (Windows-1252) in this file order, each with body "Body of <title>".
    std::string makeLibrary(const std::string &name, const std::vector<std::string> &titles)
    {
        // libnameOk creates the library of that name in the session's folder, and the loop below
        // then fills it.
        EXPECT_TRUE(libnameOk(t.ctx, name));
        for (size_t i = 0; i < titles.size(); ++i) {
            // The first title reuses the note a new library already has, at record 2. Each later
            // title adds a note, so titles land in records 2, 3, 4 and so on.
            if (i > 0)
                EXPECT_TRUE(addNote(t.ctx));
            else
                t.state.currentRecordNumber = 2;
            t.session.editor.setTitle(titles[i]);
            t.session.editor.setBody("Body of " + titles[i]);
            EXPECT_TRUE(saveCurrentNote(t.ctx));
        }
        // This is the path of the .dvk file, in the form the commands take it.
        return t.library.paths().file;
    }

    test::TestSession t;
};

TEST_F(CommandLineTest, NewCreatesALibraryAsTheProgramDoes)
{
    const std::string path = t.dir / "Nötes";
    const CliRun run = cli({ "new", path });
    EXPECT_EQ(run.status, 0) << run.err;
    // The size is lastRecordNumber 2 times 12400 bytes, the same size rule that ExampleLibraryTest
    // checks.
    EXPECT_EQ(fs::file_size(path + ".dvk"), 24800u);
    EXPECT_EQ(readCategoryNames(path + " Library/category.log"),
              std::vector<std::string> { "All Records" });
    // A new library holds one default note, at record 2.
    EXPECT_EQ(cli({ "list", path + ".dvk" }).out, "2\tEnter Subject Title\n");
    EXPECT_EQ(cli({ "show", path + ".dvk", "2" }).out,
              "title: Enter Subject Title\ncategory: \n\nEnter notes here.\n");

    // Given with its extension, the same library is meant: it exists already.
    const std::string before = test::readFileBytes(path + ".dvk");
    expectFailure(cli({ "new", path + ".dvk" }), 1,
                  "There is a duplicate file. Please use a different name.");
    EXPECT_EQ(test::readFileBytes(path + ".dvk"), before);

    // A missing parent folder is not created: the command fails before it writes anything.
    expectFailure(cli({ "new", t.dir / "missing/Notes" }), 1, "no folder " + t.dir / "missing/");
    EXPECT_FALSE(fs::exists(t.dir / "missing"));
    // The name ".." is refused by the same rule as the program's name check.
    expectFailure(cli({ "new", t.dir / ".." }), 1,
                  "A library name cannot contain \"/\" or control characters, and cannot be "
                  "\".\" or \"..\".");
}

TEST_F(CommandLineTest, EveryOtherCommandRefusesAMissingLibrary)
{
    const std::string missing = t.dir / "Missing.dvk";
    const std::vector<std::vector<std::string>> calls = {
        { "info", missing },         { "list", missing },        { "show", missing, "2" },
        { "add", missing, "Title" }, { "delete", missing, "2" },
    };
    for (const auto &call : calls) {
        expectFailure(cli(call), 1, "no library file " + missing);
        // A command other than new must not create the library it failed to find.
        EXPECT_FALSE(fs::exists(missing)) << call[0];
    }
}

TEST_F(CommandLineTest, InfoListAndShowReadWhatTheStoreWrote)
{
    // The titles are given as Windows-1252 bytes, as the editor takes them, and the list prints
    // them in UTF-8, so "\xE9 \x80" comes out as "é €".
    const std::string lib = makeLibrary("Notes", { "b", "B", "a", "A", "Caf\xE9 \x80" });
    EXPECT_EQ(cli({ "info", lib }).out, "notes: 5\nprotected: no\ndamaged: no\n");
    // Notes are ordered by title with capitals before small letters, and each line is the record
    // number, a tab and the title.
    EXPECT_EQ(cli({ "list", lib }).out, "5\tA\n3\tB\n6\tCafé €\n4\ta\n2\tb\n");

    // The saved body is read back below from record 6, the Café note.
    t.session.navigator.selectNote(2);
    t.session.editor.setBody("First line\r\nSecond \xAB line\xBB");
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    const CliRun show = cli({ "show", lib, "6" });
    EXPECT_EQ(show.status, 0);
    // CRLF becomes a single newline on output, and the Windows-1252 guillemets become UTF-8.
    EXPECT_EQ(show.out, "title: Café €\ncategory: \n\nFirst line\nSecond « line»\n");
}

TEST_F(CommandLineTest, AddWritesANoteAsTheProgramsAddAndSave)
{
    const std::string lib = makeLibrary("Notes", { "Old" });
    addCategories(t, { "W\xF6rk" });
    const CliRun run
        = cli({ "add", lib, "Réunion", "Agenda:\n- one\r\n- two", "--category", "Wörk" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3\n");

    LibraryFile file(lib, LibraryFile::Mode::ReadOnly);
    // After the add, record 1's number equals the new note's record number, 3.
    EXPECT_EQ(file.readRecord(1).number, 3);
    const NoteRecord note = file.readRecord(3);
    EXPECT_EQ(note.number, 3);
    EXPECT_EQ(loadText(note.title, FieldKind::Shifted), "R\xE9union");
    // The body is stored as Windows-1252 with every line break as CRLF, whether it was given as LF
    // or as CRLF.
    EXPECT_EQ(loadText(note.body, FieldKind::Shifted), "Agenda:\r\n- one\r\n- two");
    EXPECT_EQ(loadText(note.category, FieldKind::Shifted), "W\xF6rk");
    file.close();
    EXPECT_EQ(cli({ "list", lib }).out, "2\tOld\n3\tRéunion\n");

    EXPECT_EQ(cli({ "add", lib, "Bare" }).out, "4\n");
    // Without BODY, the note's body is empty.
    EXPECT_EQ(cli({ "show", lib, "4" }).out, "title: Bare\ncategory: \n\n\n");
}

TEST_F(CommandLineTest, AddRefusesWhatItCannotStoreAsGiven)
{
    const std::string lib = makeLibrary("Notes", { "Old" });
    const std::string before = test::readFileBytes(lib);
    expectFailure(cli({ "add", lib, "New", "--category", "Nope" }), 1, "no category named Nope");
    // 61 characters is one over the title limit; the 12001 below is one over the body limit.
    expectFailure(cli({ "add", lib, std::string(61, 'x') }), 1,
                  "the title is longer than 60 characters");
    expectFailure(cli({ "add", lib, "New", std::string(12001, 'x') }), 1,
                  "the body is longer than 12000 characters");
    // A title of only blanks is a usage error with status 2, while the refusals above have status
    // 1. None of them writes to the file.
    expectFailure(cli({ "add", lib, "   " }), 2, "the title is empty");
    EXPECT_EQ(test::readFileBytes(lib), before);

    // A full library is told so and left as it was.
    {
        LibraryFile file(lib, LibraryFile::Mode::ReadWrite);
        file.updateHeaderCount(32767); // 32766 notes
        file.close();
    }
    const std::string full = test::readFileBytes(lib);
    // The refusal leaves the file byte for byte as it was.
    expectFailure(cli({ "add", lib, "New" }), 1, "This library is full.");
    EXPECT_EQ(test::readFileBytes(lib), full);
}

// Text beyond Windows-1252 goes in and comes out as given, stored as references that any
// reader of the format shows as text; --replace-unsupported is still taken and changes
// nothing.
TEST_F(CommandLineTest, EveryCharacterIsKeptFromAddToExport)
{
    const std::string lib = makeLibrary("Notes", { "Old" });
    const std::string body = "日本語 ✓ 🙂\nРусский ÿ";
    ASSERT_EQ(cli({ "add", lib, "Ελλάδα", body }).out, "3\n");
    // Ł is outside Windows-1252 yet comes back as given, so --replace-unsupported has no effect.
    ASSERT_EQ(cli({ "add", lib, "Café Łódź", "--replace-unsupported" }).out, "4\n");
    EXPECT_EQ(cli({ "show", lib, "3" }).out, "title: Ελλάδα\ncategory: \n\n" + body + "\n");
    // Titles of Windows-1252 text first, then the others by code point.
    EXPECT_EQ(cli({ "list", lib }).out, "4\tCafé Łódź\n2\tOld\n3\tΕλλάδα\n");
    // Search ignores case in Greek and Cyrillic too, and Ÿ finds ÿ.
    EXPECT_EQ(cli({ "search", lib, "ΕΛΛΆΔΑ" }).out, "3\tΕλλάδα\n");
    EXPECT_EQ(cli({ "search", lib, "рУССКИЙ" }).out, "3\tΕλλάδα\n");
    EXPECT_EQ(cli({ "search", lib, "Ÿ" }).out, "3\tΕλλάδα\n");
    // Neither a digit beside 語 nor the digits of 日's reference find anything. Search works on the
    // text, not on the references stored for it.
    EXPECT_EQ(cli({ "search", lib, "9語" }).out, "");
    EXPECT_EQ(cli({ "search", lib, "#26085" }).out, "");

    // The file holds references, and the title's field nothing else.
    LibraryFile file(lib, LibraryFile::Mode::ReadOnly);
    const NoteRecord note = file.readRecord(3);
    EXPECT_EQ(loadText(note.title, FieldKind::Shifted), "&#917;&#955;&#955;&#940;&#948;&#945;");
    EXPECT_EQ(loadText(note.body, FieldKind::Shifted),
              "&#26085;&#26412;&#35486; &#10003; &#128578;\r\n"
              "&#1056;&#1091;&#1089;&#1089;&#1082;&#1080;&#1081; &#255;");
    file.close();

    const std::string utf8 = t.dir / "utf8.txt";
    const std::string cp1252 = t.dir / "cp1252.txt";
    ASSERT_EQ(cli({ "export", lib, utf8, "--utf8" }).status, 0);
    ASSERT_EQ(cli({ "export", lib, cp1252 }).status, 0);
    // The UTF-8 export writes the characters themselves and turns the body's line break into two
    // blanks.
    EXPECT_NE(test::readFileBytes(utf8).find("Ελλάδα\t" + body.substr(0, body.find('\n')) + "  "),
              std::string::npos);
    // The Windows-1252 export keeps the stored references as text.
    EXPECT_NE(test::readFileBytes(cp1252).find("&#917;&#955;&#955;&#940;&#948;&#945;\t&#26085;"),
              std::string::npos);
    // Both read back as the same notes.
    for (const std::string &exported : { utf8, cp1252 }) {
        const std::string copy = exported + ".dvk";
        // Import numbers the notes from 2 in title order, so Ελλάδα moves from record 3 to record
        // 4, and the two blanks stay in its body.
        ASSERT_EQ(cli({ "import", exported, copy }).status, 0);
        EXPECT_EQ(cli({ "list", copy }).out, "2\tCafé Łódź\n3\tOld\n4\tΕλλάδα\n") << exported;
        EXPECT_EQ(cli({ "show", copy, "4" }).out,
                  "title: Ελλάδα\ncategory: \n\n"
                  "日本語 ✓ 🙂  Русский ÿ\n")
            << exported;
    }

    // Added from another library, the note keeps every character.
    const std::string other = t.dir / "Other.dvk";
    ASSERT_EQ(cli({ "new", other }).status, 0);
    // The library other has its default note at record 2, so the merged note becomes record 3.
    ASSERT_EQ(cli({ "merge", other, lib, "3" }).status, 0);
    EXPECT_EQ(cli({ "show", other, "3" }).out, cli({ "show", lib, "3" }).out);

    // Eight Chinese characters are 64 stored characters, more than a title holds.
    expectFailure(cli({ "add", lib, "日本語日本語日本" }), 1,
                  "the title is longer than 60 characters (64 as stored)");
}

TEST_F(CommandLineTest, VersionIsTheProgramsVersion)
{
    const CliRun run = cli({ "--version" });
    EXPECT_EQ(run.status, 0);
    // The program's version comes from build::VERSION.
    EXPECT_EQ(run.out, std::string("kestrane-cli ") + build::VERSION + "\n");
}

TEST_F(CommandLineTest, DeleteRemovesTheNoteOfARecordNumber)
{
    const std::string lib = makeLibrary("Notes", { "One", "Two", "Three" });
    // Record 9 holds no note, so the command returns status 1 and deletes nothing.
    expectFailure(cli({ "delete", lib, "9" }), 1, "no note in record 9");
    const CliRun run = cli({ "delete", lib, "3" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Record numbers after the deleted note move down by one: Three was record 4 and is now record
    // 3.
    EXPECT_EQ(cli({ "list", lib }).out, "2\tOne\n3\tThree\n");
    EXPECT_EQ(cli({ "info", lib }).out, "notes: 2\nprotected: no\ndamaged: no\n");
}

TEST_F(CommandLineTest, AProtectedLibraryIsOnlyDescribedWithoutItsPassword)
{
    const std::string lib = makeLibrary("Secret", { "Hidden" });
    test::writeClearPassword(lib, "pass");
    const std::string before = test::readFileBytes(lib);
    // info answers even without the password.
    EXPECT_EQ(cli({ "info", lib }).out, "notes: 1\nprotected: yes\ndamaged: no\n");
    const std::vector<std::vector<std::string>> calls = {
        { "list", lib },        { "show", lib, "2" },        { "add", lib, "Title" },
        { "delete", lib, "2" }, { "attachments", lib, "2" }, { "link", lib, "2", "a.example" },
    };
    for (auto call : calls) {
        // --password-stdin with empty standard input gives no password, so each command is refused
        // and none of them writes.
        call.push_back("--password-stdin");
        expectFailure(cli(call), 1,
                      lib
                          + " is protected by a password: type it on the terminal or give it on "
                            "standard input with --password-stdin");
    }
    EXPECT_TRUE(test::readFileBytes(lib) == before);
}

TEST_F(CommandLineTest, UsageErrors)
{
    const std::string lib = makeLibrary("Notes", { "Old" });
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case is a usage error with status 2 and its message on one stderr line.
    const Case cases[] = {
        { {}, "no command (kestrane-cli help lists the commands)" },
        { { "frobnicate" }, "unknown command frobnicate (kestrane-cli help lists the commands)" },
        { { "list" }, "usage: kestrane-cli list LIB [--json]" },
        { { "list", lib, "extra" }, "usage: kestrane-cli list LIB [--json]" },
        { { "add", lib, "T", "B", "more" },
          "usage: kestrane-cli add LIB TITLE [BODY] [--category NAME]" },
        { { "add", lib, "T", "--colour", "red" }, "unknown option --colour" },
        { { "add", lib, "T", "--category" }, "--category needs a value" },
        { { "list", "--category", "x", lib }, "unknown option --category" },
        { { "show", lib, "two" }, "RECORD must be a record number, as list shows it: two" },
    };
    for (const auto &c : cases)
        expectFailure(cli(c.args), 2, c.message);

    const CliRun help = cli({ "help" });
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("kestrane-cli add LIB TITLE [BODY] [--category NAME]\n"),
              std::string::npos);
    // After "--" a title may begin with a dash.
    EXPECT_EQ(cli({ "add", lib, "--", "-5 degrees" }).out, "3\n");
}

} // namespace
} // namespace kestrane
