/*
 * Tests building a library from tab-delimited text, whether from a chosen file (ImportFile) or
 * from pasted text (ImportPaste). ImportFile opens a library named Open first, so each refusal can
 * check that nothing new was created and that Open is still shown. ImportPaste queues a reply to
 * the fill confirmation and hands importPastedText a lambda returning the text. The tests check
 * the exact bytes of written records, the category log, the refusal messages, and that failed
 * imports leave no files behind.
 */
#include "exchange/Import.h"
#include "Libraries.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "shell/Exchange.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

// Three lines: a title with a body, a title alone, and a title whose body keeps its second tab,
// because only the first tab splits the title from the body.
constexpr const char *kExample = "a\tx\r\nb\r\nc\ty\tz\r\n";
constexpr const char *kUnableToOpen
    = "Unable to open file. Please make sure the file isn't currently in use by another program.";

// Opens the library file read-only for one record, so fields without a stored* helper can be
// inspected.
NoteRecord recordOf(const std::string &path, int number)
{
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    return file.readRecord(number);
}

class ImportFile : public ::testing::Test
{
protected:
    void SetUp() override { openNewLibrary(t, "Open", { { "Kept", "note" } }); }

    // The library-name dialog's OK in import mode with the text file answered.
    bool importAs(const std::string &name, const std::string &bytes)
    {
        // The text is written to disk and its path queued as the open dialog's answer before
        // importTabFileAsLibrary asks for a file.
        writeFileBytes(textPath, bytes);
        t.files.openAnswers.push_back(textPath);
        return importTabFileAsLibrary(t.ctx, name);
    }
    // Libraries live in the session root as the name plus .dvk; each library also gets a "<name>
    // Library" folder beside it.
    std::string libraryPath(const std::string &name) const { return t.root() + name + ".dvk"; }
    // One message; no library file made; the open library still open.
    void expectRefused(const std::string &message, const std::string &caption)
    {
        ASSERT_EQ(t.prompter.shown.size(), 1u);
        EXPECT_EQ(t.prompter.shown[0].text, message);
        EXPECT_EQ(t.prompter.shown[0].caption, caption);
        EXPECT_FALSE(fs::exists(libraryPath("Imported")));
        expectOpenLibraryKept();
    }
    void expectOpenLibraryKept()
    {
        EXPECT_EQ(t.library.paths().file, libraryPath("Open"));
        EXPECT_EQ(t.session.frame.caption, "Kestrane - Open.dvk");
        EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Kept" });
    }

    TestSession t;
    std::string textPath = t.dir / "notes.txt";
};

} // namespace

TEST_F(ImportFile, BuildsANewLibraryAndOpensIt)
{
    t.state.importMode = true;
    ASSERT_TRUE(importAs("Imported", kExample));
    const std::string path = libraryPath("Imported");
    EXPECT_FALSE(t.state.importMode);
    // Three lines make four records: the header, whose stored count is 4, plus one record per
    // line.
    EXPECT_EQ(fs::file_size(path), 4u * RECORD_LENGTH);
    EXPECT_EQ(storedHeaderCount(path), 4);
    EXPECT_EQ(storedTitle(path, 4), "c");
    EXPECT_EQ(storedBody(path, 4), "y\tz");
    // A new library's category log holds only "All Records".
    EXPECT_EQ(readCategoryNames(t.root() + "Imported Library/category.log"),
              std::vector<std::string> { "All Records" });
    EXPECT_EQ(t.library.paths().file, path);
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Imported.dvk");
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(t.session.editor.titleText, "a");
    EXPECT_EQ(t.session.editor.bodyText, "x");
    EXPECT_EQ(t.session.frame.recordsPanel, " 3 Records");
    EXPECT_FALSE(t.state.noteDirty);
}

TEST_F(ImportFile, AsksForATextFile)
{
    // No open answer is queued, so the dialog is cancelled and nothing is created.
    EXPECT_FALSE(importTabFileAsLibrary(t.ctx, "Imported"));
    ASSERT_EQ(t.files.requests.size(), 1u);
    EXPECT_EQ(t.files.requests[0].title, "Open");
    EXPECT_EQ(t.files.requests[0].filter,
              "Text files (*.txt)|*.txt|Tab files (*.tab)|*.tab|All files (*.*)|*.*");
    EXPECT_EQ(t.files.requests[0].fileName, "");
    EXPECT_FALSE(fs::exists(t.root() + "Imported Library"));
    expectOpenLibraryKept();
}

TEST_F(ImportFile, WritesEveryRecordWhole)
{
    ASSERT_TRUE(importAs("Imported", "a\tx\r\n"));
    const std::string bytes = readFileBytes(libraryPath("Imported"));
    // Skipping the first RECORD_LENGTH bytes leaves the first note record onward.
    const std::string slot = bytes.substr(RECORD_LENGTH);
    // The number field holds 2 as two bytes, low byte first.
    EXPECT_EQ(slot.substr(OFFSET_NUMBER, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(slot.substr(OFFSET_CATEGORY, CATEGORY_WIDTH), std::string(CATEGORY_WIDTH, ' '));
    EXPECT_EQ(slot.substr(OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH),
              std::string(FOLDER_NAME_WIDTH, ' '));
    // Everything from the folder flag to the end of the record is zero-filled, so no leftover
    // bytes remain.
    EXPECT_EQ(slot.substr(OFFSET_FOLDER_FLAG),
              std::string(RECORD_LENGTH - OFFSET_FOLDER_FLAG, '\0'));
}

TEST_F(ImportFile, ReadsUtf8AndWindows1252Alike)
{
    ASSERT_TRUE(importAs("Utf8", "Caf\xC3\xA9\t\xE2\x82\xAC 5\r\n"));
    // Both encodings of the same text end up as identical stored bytes.
    EXPECT_EQ(storedTitle(libraryPath("Utf8"), 2), "Caf\xE9");
    EXPECT_EQ(storedBody(libraryPath("Utf8"), 2), "\x80 5");
    ASSERT_TRUE(importAs("Cp1252", "Caf\xE9\t\x80 5\r\n"));
    EXPECT_EQ(storedTitle(libraryPath("Cp1252"), 2), "Caf\xE9");
    EXPECT_EQ(storedBody(libraryPath("Cp1252"), 2), "\x80 5");
}

TEST_F(ImportFile, WithoutALineEndLeavesNothingBehind)
{
    // A final line without a line end is not counted, so a file with none has no data.
    EXPECT_FALSE(importAs("Imported", "a\tx"));
    expectRefused("No data found.", "Error!");
    EXPECT_FALSE(fs::exists(t.root() + "Imported Library"));
}

TEST_F(ImportFile, AnEmptyFileHasNoData)
{
    EXPECT_FALSE(importAs("Imported", ""));
    expectRefused("No data found.", "Error!");
    EXPECT_FALSE(fs::exists(t.root() + "Imported Library"));
}

TEST_F(ImportFile, RefusesMoreLinesThanALibraryHolds)
{
    std::string text;
    for (int k = 0; k < 32767; ++k)
        text += "n\r\n";
    EXPECT_FALSE(importAs("Imported", text));
    // 32767 lines are refused because together with the header they would need 32768 records, one
    // more than the 32767 the header count can reach.
    expectRefused("The text holds 32767 lines, one note each, but a library holds at most 32766 "
                  "notes. Nothing was imported.",
                  "Error!");
    EXPECT_FALSE(fs::exists(t.root() + "Imported Library"));
}

TEST_F(ImportFile, RefusesAFileItCannotRead)
{
    t.files.openAnswers.push_back(t.dir / "missing.txt");
    EXPECT_FALSE(importTabFileAsLibrary(t.ctx, "Imported"));
    expectRefused(kUnableToOpen, "Error");
    EXPECT_FALSE(fs::exists(t.root() + "Imported Library"));
}

TEST_F(ImportFile, RefusesAFolderThatExists)
{
    fs::create_directories(t.root() + "Imported Library/kept");
    EXPECT_FALSE(importAs("Imported", kExample));
    // An existing library folder blocks the import and its contents are left alone.
    expectRefused(kUnableToOpen, "Error");
    EXPECT_TRUE(fs::exists(t.root() + "Imported Library/kept"));
}

TEST_F(ImportFile, ThatCannotBeWrittenLeavesNothingBehind)
{
    std::string text;
    for (int k = 0; k < 20; ++k)
        text += "n\tbody\r\n";
    writeFileBytes(textPath, text);
    t.files.openAnswers.push_back(textPath);
    {
        // Room for ten records is too little for 21 (header plus 20 notes), so the write fails
        // partway.
        FileSizeLimit limit(10 * RECORD_LENGTH);
        EXPECT_FALSE(importTabFileAsLibrary(t.ctx, "Imported"));
    }
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    // rfind with position 0 checks only that the message starts with this text; the system error
    // follows it.
    EXPECT_EQ(t.prompter.shown[0].text.rfind("The library Imported.dvk could not be created.\n", 0),
              0u);
    EXPECT_FALSE(fs::exists(t.root() + "Imported Library"));
    // Exactly two entries remain in the root: Open.dvk and its library folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.root()), fs::directory_iterator()), 2)
        << "only the open library and its folder";
    expectOpenLibraryKept();
}

TEST_F(ImportFile, ReplacesAnExistingLibraryWhenAsked)
{
    openNewLibrary(t, "Old", { { "old", "note", "Work", "01012024101010" } });
    addCategories(t, { "Work" });
    fs::create_directories(t.root() + "Old Library/01012024101010");
    writeFileBytes(textPath, kExample);
    // Replacing a library rewrites its records and resets its category log to "All Records", but
    // folders already inside its library folder are kept.
    EXPECT_TRUE(importFileAsLibrary(t.ctx, "Old", textPath, ExistingLibrary::Replace));
    EXPECT_EQ(storedHeaderCount(libraryPath("Old")), 4);
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(readCategoryNames(t.root() + "Old Library/category.log"),
              std::vector<std::string> { "All Records" });
    EXPECT_TRUE(fs::exists(t.root() + "Old Library/01012024101010"));
}

namespace {

class ImportPaste : public ::testing::Test
{
protected:
    void open(const std::vector<NoteSpec> &notes) { path = openNewLibrary(t, "Paste", notes); }
    bool paste(const std::string &text, Answer answer = Answer::Yes)
    {
        t.prompter.answers.push_back(answer);
        // The pasted text is supplied by a lambda, the answer queued just before it replies to the
        // fill confirmation, and the call returns whether the library was filled.
        return importPastedText(t.ctx, [text] { return text; });
    }

    TestSession t;
    std::string path;
};

} // namespace

TEST_F(ImportPaste, FillsALibraryOfOneNote)
{
    open({ { "Old", "old body", "Work", "01012024101010" } });
    ASSERT_TRUE(paste(kExample));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "This operation replaces (fills) the current file with a new Dravik Express file "
              "from copied text. Do you wish to continue?");
    EXPECT_EQ(t.prompter.shown[0].caption, "Please Note!");
    EXPECT_EQ(t.prompter.shown[0].buttons, Buttons::YesNo);
    // The one old note is replaced: record 2 now holds the first pasted line with a blank category
    // and a cleared folder flag.
    EXPECT_EQ(storedHeaderCount(path), 4);
    EXPECT_EQ(storedTitle(path, 2), "a");
    EXPECT_EQ(storedBody(path, 2), "x");
    EXPECT_EQ(storedCategory(path, 2), "");
    EXPECT_EQ(recordOf(path, 2).folderFlag, 0);
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(t.session.editor.titleText, "a");
}

TEST_F(ImportPaste, RefusesALibraryOfTwoNotes)
{
    open({ { "A" }, { "B" } });
    const std::string before = readFileBytes(path);
    // With two notes the library is refused before any question, so the single message is the
    // error.
    EXPECT_FALSE(paste(kExample));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "Please create a new Kestrane file before continuing.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Error...");
    EXPECT_EQ(readFileBytes(path), before);
}

TEST_F(ImportPaste, NoLeavesTheLibraryAsItWas)
{
    open({ { "Old", "old body" } });
    const std::string before = readFileBytes(path);
    EXPECT_FALSE(paste(kExample, Answer::No));
    EXPECT_EQ(readFileBytes(path), before);
}

TEST_F(ImportPaste, WithoutALineEndChangesNothing)
{
    open({ { "Old", "old body" } });
    const std::string before = readFileBytes(path);
    // The confirmation comes first; the no-data message is second, and the old note stays.
    EXPECT_FALSE(paste("a\tx"));
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[1].text, "No data found.");
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Old" });
}

TEST_F(ImportPaste, NewNotesInheritNothingFromAnOldSlot)
{
    // Record 3 still holds a note the header no longer counts, with category and folder.
    open({ { "Old" }, { "Gone", "gone", "Work", "01012024101010" } });
    LibraryFile file(path, LibraryFile::Mode::ReadWrite);
    // Lowering the count to 2 leaves record 3's old bytes on disk, past the end the header now
    // reports.
    file.updateHeaderCount(2);
    file.close();
    openPath(t, path);
    ASSERT_TRUE(paste("a\tx\r\nb\ty\r\n"));
    EXPECT_EQ(storedTitle(path, 3), "b");
    EXPECT_EQ(storedCategory(path, 3), "");
    EXPECT_EQ(recordOf(path, 3).folderFlag, 0);
    EXPECT_EQ(loadText(recordOf(path, 3).folderName, FieldKind::Plain), "");
}

TEST_F(ImportPaste, KeepsThePasswordAndReminder)
{
    open({ { "Old" } });
    LibraryFile file(path, LibraryFile::Mode::ReadWrite);
    HeaderRecord header = file.readRecord(1);
    storeText(header.title, "secret", FieldKind::Shifted);
    storeText(header.body, "the usual", FieldKind::Shifted);
    file.writeRecord(1, header);
    file.close();
    ASSERT_TRUE(paste(kExample));
    const HeaderRecord after = recordOf(path, 1);
    // The header's count becomes 4 for three notes, while its title and body, holding the password
    // and reminder, are kept.
    EXPECT_EQ(after.number, 4);
    EXPECT_EQ(loadText(after.title, FieldKind::Shifted), "secret");
    EXPECT_EQ(loadText(after.body, FieldKind::Shifted), "the usual");
}

TEST_F(ImportPaste, ReadsRowsCopiedWithLfLineEnds)
{
    open({ { "Old" } });
    ASSERT_TRUE(paste("Name\tCity\nAda\tLondon\n"));
    // LF-only line ends split rows just like CRLF. The list is in title order, but records follow
    // input order, so record 3 holds the second row, Ada.
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "Ada", "Name" }));
    EXPECT_EQ(storedBody(path, 3), "London");
}

TEST_F(ImportPaste, RefusesALibraryAnotherProgramGaveASecondNote)
{
    open({ { "Old" } });
    // The file on disk now holds two notes while the session still shows one; the check reads the
    // file, refuses, and the list is reloaded from it.
    writeLibraryFile(path, { { "Old" }, { "Added elsewhere" } });
    const std::string before = readFileBytes(path);
    EXPECT_FALSE(paste(kExample));
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[1].text, "Please create a new Kestrane file before continuing.");
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(t.session.navigator.noteList,
              (std::vector<std::string> { "Added elsewhere", "Old" }));
}
