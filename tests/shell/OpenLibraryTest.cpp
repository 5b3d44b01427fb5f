/*
 * Tests the commands that create, open, switch and copy libraries, run through a TestSession. The
 * session bundles the context passed as t.ctx with recorders for message boxes (t.prompter) and
 * file dialogs (t.files), plus the open library, the navigator, editor and frame, and the state.
 * Answers for message boxes and for Open or Save As dialogs are queued before a command and used
 * in the order the questions come. An Open dialog with no queued answer acts as cancelled. Each
 * test then checks the bytes on disk, the messages and dialog requests in order, and what the
 * window shows.
 */
#include "shell/OpenLibrary.h"
#include "Libraries.h"
#include "MemorySettings.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "shell/AddNotes.h"
#include "shell/Notes.h"
#include "shell/StartUp.h"
#include "store/LibraryHeader.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

TEST(CreateLibrary, ANewLibraryIsAFileAFolderAndOneNote)
{
    TestSession t;
    // The typed name is trimmed, so "  Notes " creates Notes.dvk in the root folder and a folder
    // named "Notes Library" beside it.
    EXPECT_TRUE(libnameOk(t.ctx, "  Notes "));
    const std::string path = t.root() + "Notes.dvk";
    const std::string bytes = readFileBytes(path);
    // A new library is two 12400-byte records: the header record and record 2, which holds the one
    // default note.
    ASSERT_EQ(bytes.size(), 24800u);
    // The header starts with the 16-bit value 2. That is the number of the last record, here the
    // single note, and the rest of the header is zeros.
    EXPECT_EQ(bytes.substr(0, 12400), std::string("\x02\x00", 2) + std::string(12398, '\0'));
    EXPECT_EQ(storedTitle(path, 2), "Enter Subject Title");
    EXPECT_EQ(storedBody(path, 2), "Enter notes here.");
    EXPECT_EQ(bytes.substr(12400, 2), std::string("\x02\x00", 2));
    // The new folder's category log holds one entry, All Records, in the fixed layout the
    // comparison spells out.
    const std::string categories = readFileBytes(t.root() + "Notes Library/category.log");
    EXPECT_EQ(categories,
              encodeText("All Records") + std::string(19, ' ')
                  + std::string("\x01\x00\x00\x00\x00", 5));
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Enter Subject Title" });
    EXPECT_EQ(t.session.navigator.categoryNodes.size(), 1u);
    EXPECT_EQ(t.session.navigator.categoryNodes[0].key, "r1-1");
    EXPECT_EQ(t.session.navigator.categoryNodes[0].text, "All Records");
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Notes.dvk");
    EXPECT_EQ(t.library.paths().file, path);
    EXPECT_EQ(t.library.paths().folder, t.root() + "Notes Library/");
}

TEST(CreateLibrary, TheTemporaryLibraryAlwaysRestartsWithOneNote)
{
    TestSession t;
    openTempLibrary(t.ctx);
    ASSERT_TRUE(addNote(t.ctx));
    t.session.editor.setTitle("Something");
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    // Opening the temporary library again rewrites it from scratch, so the note added and saved
    // just above is gone.
    openTempLibrary(t.ctx);
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Enter Subject Title" });
    EXPECT_EQ(t.session.editor.bodyText, "This is a temporary file. Please save with a new name.");
    EXPECT_TRUE(fs::is_directory(t.root() + "Temp Library"));
}

TEST(CreateLibrary, RefusedNames)
{
    const std::string kUnsafe = "A library name cannot contain \"/\" or control characters, and "
                                "cannot be \".\" or \"..\".";
    struct Case
    {
        std::string typed;
        std::string message;
        std::string caption;
    } cases[] = {
        { "", "Please enter a library name.", "Error" },
        { "   ", "Please enter a library name.", "Error" },
        { "Taken", "There is a duplicate file. Please use a different name.", "Duplicate File" },
        { "a/b", kUnsafe, "Error" },
        { "..", kUnsafe, "Error" },
        { "tab\there", kUnsafe, "Error" },
    };
    TestSession t;
    // An empty Taken.dvk in the root folder is enough for the name "Taken" to count as a
    // duplicate.
    writeFileBytes(t.root() + "Taken.dvk", "");
    for (const auto &c : cases) {
        t.prompter.shown.clear();
        EXPECT_FALSE(libnameOk(t.ctx, c.typed)) << c.typed;
        ASSERT_EQ(t.prompter.shown.size(), 1u) << c.typed;
        EXPECT_EQ(t.prompter.shown[0].text, c.message);
        EXPECT_EQ(t.prompter.shown[0].caption, c.caption);
    }
    // After every refusal the root still holds only Taken.dvk, so no refused name left a file or
    // folder behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.root()), fs::directory_iterator {}), 1);
    // The same name elsewhere than in the root folder is not looked at.
    writeFileBytes(t.dir / "Elsewhere.dvk", "");
    // t.dir is a different folder from t.root(), and only the root folder is searched for
    // duplicates.
    EXPECT_TRUE(libnameOk(t.ctx, "Elsewhere"));
}

TEST(OpenLibraryDialog, OpensTheChosenLibrary)
{
    TestSession t;
    openTempLibrary(t.ctx);
    const std::string other = t.dir / "Other.dvk";
    writeLibraryFile(other, { { "Far", "away" } });
    // The library's folder is the file name with " Library" in place of ".dvk", created here so
    // the chosen library opens whole.
    fs::create_directory(t.dir / "Other Library");
    t.files.openAnswers = { other };
    openLibraryDialog(t.ctx);
    // The dialog asks with the title Open, filters for .dvk files and starts in the root folder,
    // even though the open library is the temporary one there.
    EXPECT_EQ(t.files.requests[0].title, "Open");
    EXPECT_EQ(t.files.requests[0].filter, "Kestrane files (*.dvk)|*.dvk");
    EXPECT_EQ(t.files.requests[0].initialFolder, t.root());
    EXPECT_EQ(t.library.paths().fileTitle, "Other.dvk");
    EXPECT_EQ(t.library.paths().dir, t.dir.path());
    EXPECT_EQ(t.session.editor.titleText, "Far");
}

TEST(OpenLibraryDialog, CancellingChangesNothing)
{
    TestSession t;
    openNewLibrary(t, "Stay", { { "A", "one" } });
    // No Open answer is queued, so the dialog counts as cancelled: no message and no change of
    // library.
    openLibraryDialog(t.ctx);
    EXPECT_EQ(t.library.paths().fileTitle, "Stay.dvk");
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST(OpenLibraryDialog, AChangedTemporaryLibraryAsksFirst)
{
    TestSession t;
    openTempLibrary(t.ctx);
    // A body edit marks the temporary library as changed, so leaving it asks first.
    t.session.editor.setBody("draft");
    t.prompter.answers = { Answer::Cancel };
    openLibraryDialog(t.ctx);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "The Temp file will not be saved. Do you want to save this file?");
    EXPECT_EQ(t.prompter.shown[0].caption, "Warning!");
    // Cancel stops before any file dialog is requested.
    EXPECT_TRUE(t.files.requests.empty());

    // Yes saves the note and runs Save As, then goes on to the open dialog.
    t.prompter.answers = { Answer::Yes };
    t.files.saveAnswers = { t.root() + "Kept.dvk" };
    // Yes saves the draft and asks Save As first; only then comes the Open request. Open has no
    // queued answer, so Kept.dvk stays open.
    openLibraryDialog(t.ctx);
    ASSERT_EQ(t.files.requests.size(), 2u);
    EXPECT_EQ(t.files.requests[0].title, "Save As");
    EXPECT_EQ(t.files.requests[1].title, "Open");
    EXPECT_EQ(t.library.paths().fileTitle, "Kept.dvk");
    EXPECT_EQ(storedBody(t.root() + "Kept.dvk", 2), "draft");
    // Save As creates the copy's folder with its category log as well as the file.
    EXPECT_TRUE(fs::exists(t.root() + "Kept Library/category.log"));
}

TEST(LeavingTheTemporaryLibrary, ANoteSavedInThisRunIsAskedAboutOnEveryWayOut)
{
    const struct
    {
        const char *way;
        // Returns true when the command went on and left the temporary library, false when it
        // stayed.
        std::function<bool(TestSession &)> leave; // whether the program went on
    } ways[] = {
        { "exit",
          [](TestSession &t) {
              MemorySettings settings;
              FakeGeometry frame;
              return shutDown(t.ctx, settings, frame);
          } },
        { "new library", [](TestSession &t) { return libnameOk(t.ctx, "Fresh", {}); } },
        { "example library",
          [](TestSession &t) {
              openExampleLibrary(t.ctx);
              // Leaving counts as done when the open library is no longer the temporary one; after
              // a Yes with a name it is Shopping.dvk.
              return t.library.paths().fileTitle != TEMP_LIBRARY_TITLE;
          } },
    };
    for (const auto &way : ways) {
        TestSession t;
        openTempLibrary(t.ctx);
        t.session.editor.setTitle("Shopping");
        // A saved note, with no pending edit, is enough to make leaving the temporary library ask.
        ASSERT_TRUE(saveCurrentNote(t.ctx));

        // Cancel stays; Yes with Save As cancelled stays too.
        for (const Answer answer : { Answer::Cancel, Answer::Yes }) {
            t.prompter.shown.clear();
            t.prompter.answers = { answer };
            // std::nullopt stands for a Save As dialog the user cancelled.
            t.files.saveAnswers = { std::nullopt };
            EXPECT_FALSE(way.leave(t)) << way.way;
            ASSERT_EQ(t.prompter.shown.size(), 1u) << way.way;
            EXPECT_EQ(t.prompter.shown[0].text,
                      "The Temp file will not be saved. Do you want to save this file?");
            EXPECT_EQ(t.prompter.shown[0].buttons, Buttons::YesNoCancel);
        }
        // Yes with a name saves it and goes on.
        t.prompter.answers = { Answer::Yes };
        t.files.saveAnswers = { t.root() + "Shopping.dvk" };
        EXPECT_TRUE(way.leave(t)) << way.way;
        EXPECT_EQ(storedTitle(t.root() + "Shopping.dvk", 2), "Shopping") << way.way;
    }
}

TEST(LeavingTheTemporaryLibrary, AnUntouchedTemporaryLibraryIsLeftWithoutAQuestion)
{
    TestSession t;
    openTempLibrary(t.ctx);
    MemorySettings settings;
    FakeGeometry frame;
    // Nothing was added or edited, so shutdown goes on without showing any message.
    EXPECT_TRUE(shutDown(t.ctx, settings, frame));
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST(OpenLibraryDialog, NoDiscardsTheTemporaryChanges)
{
    TestSession t;
    openTempLibrary(t.ctx);
    t.session.editor.setBody("draft");
    const std::string other = t.root() + "Other.dvk";
    writeLibraryFile(other, { { "B", "b" } });
    t.prompter.answers = { Answer::No };
    t.files.openAnswers = { other };
    // No opens the other library without writing the draft, so Temp.dvk keeps its default body.
    openLibraryDialog(t.ctx);
    EXPECT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.library.paths().fileTitle, "Other.dvk");
    EXPECT_EQ(storedBody(t.root() + "Temp.dvk", 2),
              "This is a temporary file. Please save with a new name.");
}

TEST(OpenLibraryDialog, AnUnreadableChoiceKeepsTheOpenLibrary)
{
    TestSession t;
    openNewLibrary(t, "Stay", { { "A", "one" } });
    // A folder named like a library cannot be read as a file, which makes the choice unreadable.
    fs::create_directory(t.dir / "Folder.dvk");
    t.files.openAnswers = { t.dir / "Folder.dvk" };
    openLibraryDialog(t.ctx);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    // Only the message's first line is fixed; rfind at position 0 checks it as a prefix.
    EXPECT_EQ(t.prompter.shown[0].text.rfind("The library could not be opened.\n", 0), 0u);
    EXPECT_EQ(t.library.paths().fileTitle, "Stay.dvk");
    EXPECT_EQ(t.session.editor.titleText, "A");
}

TEST(SaveLibraryAs, CopiesFileAndFolderAndContinuesWithTheCopy)
{
    TestSession t;
    const std::string original = openNewLibrary(t, "First", { { "A", "one" } });
    // A file in the library's folder shows that Save As copies the whole folder, not only the
    // category log.
    writeFileBytes(t.root() + "First Library/attached.txt", "data");
    t.files.saveAnswers = { t.root() + "Second.dvk" };
    saveLibraryAs(t.ctx);
    EXPECT_EQ(t.library.paths().file, t.root() + "Second.dvk");
    EXPECT_EQ(t.library.paths().categoryFile, t.root() + "Second Library/category.log");
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Second.dvk");
    EXPECT_EQ(readFileBytes(t.root() + "Second Library/attached.txt"), "data");
    EXPECT_EQ(readCategoryNames(t.library.paths().categoryFile),
              std::vector<std::string> { "All Records" });

    t.session.editor.setBody("only in the copy");
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedBody(t.root() + "Second.dvk", 2), "only in the copy");
    // The original file keeps its old body, so later saves go only to the copy.
    EXPECT_EQ(storedBody(original, 2), "one");
}

TEST(SaveLibraryAs, AnExistingFileIsRefused)
{
    TestSession t;
    openNewLibrary(t, "First", { { "A", "one" } });
    // An existing Taken.dvk holding "x" shows whether Save As would overwrite it.
    writeFileBytes(t.root() + "Taken.dvk", "x");
    t.files.saveAnswers = { t.root() + "Taken.dvk" };
    saveLibraryAs(t.ctx);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "There is a duplicate file. Please save as a different name.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Duplicate File");
    EXPECT_EQ(t.library.paths().fileTitle, "First.dvk");
    // The refused target keeps its bytes and the original library stays open.
    EXPECT_EQ(readFileBytes(t.root() + "Taken.dvk"), "x");
}

TEST(SaveLibraryAs, AnUnsavedEditSurvivesIntoTheCopy)
{
    TestSession t;
    openNewLibrary(t, "First", { { "A", "one" } });
    t.session.editor.setBody("typed before Save As");
    t.files.saveAnswers = { t.root() + "Second.dvk" };
    saveLibraryAs(t.ctx);
    // Save As keeps the pending edit in the editor and still counts it as unsaved, so the next
    // save writes it into the copy.
    EXPECT_TRUE(t.state.noteDirty);
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedBody(t.root() + "Second.dvk", 2), "typed before Save As");
}

TEST(OpenExampleLibrary, OpensTheExampleFromTheRootFolder)
{
    TestSession t;
    openTempLibrary(t.ctx);
    // The example library is looked up in the root folder by the fixed name Example.dvk.
    writeLibraryFile(t.root() + "Example.dvk", { { "Welcome", "hello" } });
    openExampleLibrary(t.ctx);
    EXPECT_EQ(t.library.paths().fileTitle, "Example.dvk");
    EXPECT_EQ(t.session.editor.titleText, "Welcome");
}

TEST(LoadLibrary, ShowsTheFirstNoteByTitle)
{
    TestSession t;
    openNewLibrary(t, "Shop", { { "milk", "2 litres" }, { "Bread", "rye" }, { "apples", "" } });
    // Titles sort by byte value, so "Bread" comes before the lower-case "apples" and "milk". Bread
    // is record 3, written second.
    EXPECT_EQ(t.session.navigator.noteList,
              (std::vector<std::string> { "Bread", "apples", "milk" }));
    EXPECT_EQ(t.session.navigator.noteSelection, 0);
    // The list selection counts from 0, but currentRow counts from 1. Record 3 is Bread's place in
    // the file.
    EXPECT_EQ(t.state.currentRow, 1);
    EXPECT_EQ(t.state.currentRecordNumber, 3);
    EXPECT_EQ(t.session.editor.titleText, "Bread");
    EXPECT_EQ(t.session.editor.bodyText, "rye");
    EXPECT_FALSE(t.state.noteDirty);
    EXPECT_FALSE(t.state.titleChanged);
    // The panel text has a leading space and keeps "Records" even for one record.
    EXPECT_EQ(t.session.frame.recordsPanel, " 3 Records");
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Shop.dvk");
    EXPECT_TRUE(t.session.frame.visible);
}

TEST(LoadLibrary, ASingleNoteCountsAsRecords)
{
    TestSession t;
    openNewLibrary(t, "One", { { "Only", "text" } });
    EXPECT_EQ(t.session.frame.recordsPanel, " 1 Records");
    EXPECT_EQ(t.session.editor.titleText, "Only");
}

TEST(LoadLibrary, CountedRecordsMissingFromTheFileAreBlankNotes)
{
    TestSession t;
    const std::string path = t.root() + "Short.dvk";
    writeLibraryFile(path, { { "Kept", "body" } });
    {
        LibraryFile file(path, LibraryFile::Mode::ReadWrite);
        // The header now claims records up to 4, but only record 2 exists, so records 3 and 4 lie
        // past the end of the file.
        file.updateHeaderCount(4);
        file.close();
    }
    openPath(t, path);
    // The two missing records read as blank notes, and their empty titles sort before "Kept". That
    // makes three records: numbers 2 to 4.
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "", "", "Kept" }));
    EXPECT_EQ(t.session.frame.recordsPanel, " 3 Records");
}

TEST(OpenLibrary, AMissingFileInAnExistingFolderStartsEmpty)
{
    TestSession t;
    const std::string path = t.root() + "Fresh.dvk";
    // The root folder exists but Fresh.dvk does not, so the file is created as a header record
    // alone with the value 2.
    openPath(t, path);
    EXPECT_EQ(t.library.paths().fileTitle, "Fresh.dvk");
    EXPECT_EQ(readFileBytes(path), std::string("\x02\x00", 2) + std::string(12398, '\0'));
    // With no record 2 written, the note past the end reads as one blank entry that becomes the
    // current record.
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "" });
    EXPECT_EQ(t.state.currentRecordNumber, 2);
}

TEST(OpenLibrary, AMissingFolderEndsInTheTemporaryLibrary)
{
    TestSession t;
    // The folder for the path does not exist, so opening falls back to the temporary library in
    // the root folder.
    openPath(t, t.root() + "no such folder/Gone.dvk");
    EXPECT_EQ(t.library.paths().fileTitle, "Temp.dvk");
    EXPECT_EQ(t.library.paths().file, t.root() + "Temp.dvk");
    EXPECT_EQ(t.session.editor.bodyText, "This is a temporary file. Please save with a new name.");
    EXPECT_TRUE(t.session.frame.visible);
}

TEST(OpenLibrary, AProtectedLibraryWaitsForItsPassword)
{
    TestSession t;
    const std::string path = t.root() + "Secret.dvk";
    writeLibraryFile(path, { { "Hidden", "body" } });
    writeClearPassword(path, "pw");
    // A nonzero count shows that opening a protected library resets the password attempts.
    t.state.passwordAttempts = 5;
    openPath(t, path);
    EXPECT_EQ(t.session.frame.passwordAskedFor, "Secret.dvk");
    EXPECT_TRUE(t.session.frame.passwordPromptShown);
    EXPECT_EQ(t.state.passwordAttempts, 0);
    // The window stays hidden and no notes are listed until the password is accepted.
    EXPECT_FALSE(t.session.frame.visible);
    EXPECT_TRUE(t.session.navigator.noteList.empty());
}

namespace {

// The notes A, B and C as the store writes them.
std::string threeNotes()
{
    TempDir dir;
    // Three notes given by title alone, written through the store so the expected bytes match what
    // a save produces.
    writeLibraryFile(dir / "Three.dvk", { { "A" }, { "B" }, { "C" } });
    return readFileBytes(dir / "Three.dvk");
}

} // namespace

TEST(SaveLibraryAs, OfADamagedLibraryWritesACopyThatCountsItsRecordsWhole)
{
    const std::string whole = threeNotes();
    std::string uncounted = whole;
    // Zeroing the first two bytes removes the record count from the header while the records stay
    // intact.
    writeInt16(uncounted.data(), 0);
    const struct
    {
        const char *name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        { "header without a count", uncounted, "its header does not say how many notes it holds" },
        // Cut within the last record's padding, which a read gives as zeros.
        { "last record torn", whole.substr(0, whole.size() - 50), "its last record is cut short" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        const std::string path = t.root() + "Damaged.dvk";
        writeFileBytes(path, c.bytes);
        t.prompter.answers = { Answer::Yes };
        t.files.saveAnswers = { t.root() + "Mended.dvk" };
        // Opening the damaged file asks at once whether to save a writable copy. Yes with a name
        // makes the copy the open library.
        openPath(t, path);
        ASSERT_EQ(t.prompter.shown.size(), 1u);
        EXPECT_EQ(t.prompter.shown[0].text,
                  "The library Damaged.dvk is damaged: " + c.reason
                      + ". Kestrane shows its 3 records and will not write to it.\n\nSave a "
                        "copy that can be written?");
        EXPECT_EQ(t.prompter.shown[0].caption, "Damaged Library");
        // The damaged file is left byte for byte as it was.
        EXPECT_EQ(readFileBytes(path), c.bytes);
        const std::string copy = t.root() + "Mended.dvk";
        // The copy's header counts up to record 4, the last of the three notes in records 2 to 4.
        EXPECT_EQ(storedHeaderCount(copy), 4);
        // Past the header the copy equals the undamaged file, so the torn record is padded back
        // with zeros.
        EXPECT_EQ(readFileBytes(copy).substr(RECORD_LENGTH), whole.substr(RECORD_LENGTH));
        EXPECT_EQ(t.library.paths().file, copy);
        EXPECT_FALSE(t.library.damaged());
        t.session.editor.setBody("now writable");
        EXPECT_TRUE(saveCurrentNote(t.ctx));
        EXPECT_EQ(storedBody(copy, 2), "now writable");
        // Saving a note writes only to the copy; the damaged original stays untouched.
        EXPECT_EQ(readFileBytes(path), c.bytes);
    }
}

// A letter given a library's name: its words would read as a password in a header.
TEST(NotALibrary, TheWindowRefusesItWithoutAPasswordPromptAndKeepsItsLibrary)
{
    TestSession t;
    openNewLibrary(t, "Stay", { { "A", "one" } });
    const std::string letter = "Dear Ann,\nthe notes are in the blue folder.\n";
    const std::string given = t.dir / "Letter.dvk";
    const std::string example = t.root() + "Example.dvk";
    writeFileBytes(given, letter);
    writeFileBytes(example, letter);
    // Two Open answers: one for the Open dialog and one for the source chooser. The example
    // library uses no dialog.
    t.files.openAnswers = { given, given };
    FakeSourceList source;
    source.ctx = &t.ctx;
    openLibraryDialog(t.ctx);
    openExampleLibrary(t.ctx);
    chooseSourceLibrary(t.ctx, source);

    // One refusal for each attempt, in call order: the dialog's choice, the root's Example.dvk,
    // then the chooser's choice.
    const std::vector<std::string> told = { given, example, given };
    ASSERT_EQ(t.prompter.shown.size(), told.size());
    for (size_t k = 0; k < told.size(); ++k) {
        // The path in the message goes through utf8ToStored, the same conversion the command
        // applies to it.
        EXPECT_EQ(t.prompter.shown[k].text, utf8ToStored(told[k]) + " is not a Kestrane library.");
        EXPECT_EQ(t.prompter.shown[k].caption, "Open File");
    }
    EXPECT_FALSE(t.session.frame.passwordPromptShown);
    EXPECT_EQ(t.library.paths().fileTitle, "Stay.dvk");
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Stay.dvk");
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "A" });
    EXPECT_EQ(t.session.editor.titleText, "A");
    EXPECT_TRUE(source.titles.empty());
    EXPECT_EQ(readFileBytes(given), letter);
    EXPECT_EQ(readFileBytes(example), letter);
    // No folder is created for the refused file, and the source list gets no titles from it.
    EXPECT_FALSE(fs::exists(t.dir / "Letter Library"));
}
