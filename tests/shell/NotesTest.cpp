/*
 * Tests saving, adding and deleting notes against a library opened fresh for each test. Edits made
 * through the fake editor mark the note dirty, and saving writes its record and updates the list,
 * selection and status panel. Adding a note holds it in memory until its first save, and deleting
 * moves later records down one slot. Error cases check that a full library, a full disk or a
 * cancelled question leave the file bytes unchanged.
 */
#include "shell/Notes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "store/NoteBodies.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

class NotesTest : public ::testing::Test
{
protected:
    void open(const std::vector<NoteSpec> &notes) { path = openNewLibrary(t, "Notes", notes); }
    MemoryEditor &editor() { return t.session.editor; }
    MemoryNavigator &navigator() { return t.session.navigator; }

    TestSession t;
    std::string path;
};

} // namespace

TEST_F(NotesTest, SavingAnUntouchedNoteWritesNothing)
{
    open({ { "A", "one" } });
    const auto before = std::filesystem::last_write_time(path);
    const std::string bytes = readFileBytes(path);
    EXPECT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(readFileBytes(path), bytes);
    // The modification time is compared too, so even a rewrite of identical bytes would fail the
    // test.
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST_F(NotesTest, SavingABodyKeepsTheNoteShown)
{
    open({ { "B", "two" }, { "A", "one" } });
    editor().setBody("  one, edited  ");
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_TRUE(saveCurrentNote(t.ctx));
    // Leading and trailing spaces are trimmed before storing; notes sit in title order, so "A" at
    // record 3 is row 1.
    EXPECT_EQ(storedBody(path, 3), "one, edited");
    EXPECT_EQ(t.library.body(1), "one, edited");
    EXPECT_EQ(editor().titleText, "A");
    EXPECT_FALSE(t.state.noteDirty);
    EXPECT_FALSE(t.session.frame.saveEnabled);
}

TEST_F(NotesTest, SavingATitleMovesItsEntryAndKeepsTheNoteShownAndSelected)
{
    open({ { "B", "two" }, { "A", "one" } });
    // The 70-character title is stored cut to its first 60 characters.
    const std::string stored = "C" + std::string(59, 'x');
    editor().setTitle("C" + std::string(69, 'x'));
    editor().setBody("one, and more");
    EXPECT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedTitle(path, 3), stored);
    EXPECT_EQ(navigator().noteList, (std::vector<std::string> { "B", stored }));
    EXPECT_EQ(navigator().noteSelection, 1);
    EXPECT_EQ(editor().bodyText, "one, and more");
    EXPECT_EQ(t.state.currentRecordNumber, 3);
    // The renamed note moves to the end of the list; currentRow 2 is one more than the list
    // selection index 1.
    EXPECT_EQ(t.state.currentRow, 2);
    EXPECT_FALSE(t.state.noteDirty);
}

TEST_F(NotesTest, ChoosingAnotherNoteSavesTheDirtyOneFirst)
{
    open({ { "A", "one" }, { "B", "two" } });
    editor().setBody("one changed");
    navigator().selectNote(1);
    EXPECT_EQ(storedBody(path, 2), "one changed");
    EXPECT_EQ(editor().titleText, "B");
    EXPECT_EQ(t.state.currentRecordNumber, 3);
    EXPECT_FALSE(t.state.noteDirty);
}

TEST_F(NotesTest, AddingAppendsABlankNoteWrittenAtItsFirstSave)
{
    open({ { "B", "two" }, { "A", "one" } });
    const std::string before = readFileBytes(path);
    t.state.newNoteCategory = "Work";
    ASSERT_TRUE(addNote(t.ctx));
    // The new note takes record 4, one past the last, though nothing is written yet.
    EXPECT_EQ(t.library.lastRecordNumber(), 4);
    EXPECT_EQ(t.state.currentRecordNumber, 4);
    EXPECT_EQ(t.state.currentRow, 3);
    // Its record is chosen when it is first written: the file is untouched until then.
    EXPECT_EQ(readFileBytes(path), before);
    // In title order, the new untitled note last until its first save places it.
    EXPECT_EQ(navigator().noteList, (std::vector<std::string> { "A", "B", "" }));
    EXPECT_EQ(navigator().noteSelection, 2);
    EXPECT_EQ(editor().titleText, "");
    EXPECT_TRUE(editor().titleFocused);
    editor().setTitle("New");
    editor().setBody("fresh");
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    // After the first save the header counts 4, and record 4 carries the category set before
    // adding.
    EXPECT_EQ(storedHeaderCount(path), 4);
    {
        LibraryFile file(path, LibraryFile::Mode::ReadOnly);
        const NoteRecord added = file.readRecord(4);
        EXPECT_EQ(added.number, 4);
        EXPECT_EQ(loadText(added.title, FieldKind::Shifted), "New");
        EXPECT_EQ(loadText(added.category, FieldKind::Shifted), "Work");
    }
    EXPECT_EQ(navigator().noteList, (std::vector<std::string> { "A", "B", "New" }));
    EXPECT_EQ(t.session.frame.recordsPanel, " 3 Records");
    EXPECT_EQ(editor().bodyText, "fresh");
    EXPECT_EQ(navigator().noteSelection, 2);
}

TEST_F(NotesTest, AnAddedNoteNeverSavedIsGoneAtTheNextOpen)
{
    open({ { "A", "one" } });
    ASSERT_TRUE(addNote(t.ctx));
    openPath(t, path);
    // Reopening reads the unchanged header, so the unsaved addition is gone.
    EXPECT_EQ(navigator().noteList, std::vector<std::string> { "A" });
}

TEST_F(NotesTest, AddingToAFullLibraryWritesNothing)
{
    open({ { "A", "one" } });
    {
        LibraryFile file(path, LibraryFile::Mode::ReadWrite);
        file.updateHeaderCount(32767); // 32766 notes, all but the first blank
        file.close();
    }
    openPath(t, path);
    const std::string bytes = readFileBytes(path);
    // The full library is refused before anything is written.
    EXPECT_FALSE(addNote(t.ctx));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "This library is full.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Error");
    EXPECT_EQ(readFileBytes(path), bytes);
}

TEST_F(NotesTest, DeletingMovesLaterRecordsDown)
{
    open({ { "A", "one" }, { "B", "two" }, { "C", "three" } });
    const long long length = std::filesystem::file_size(path);
    ASSERT_EQ(t.state.currentRecordNumber, 2);
    EXPECT_TRUE(deleteNote(t.ctx));
    // Deleting current record 2 shifts B and C down one slot each and lowers the header count from
    // 4 to 3.
    EXPECT_EQ(storedHeaderCount(path), 3);
    EXPECT_EQ(storedTitle(path, 2), "B");
    EXPECT_EQ(storedTitle(path, 3), "C");
    // The old last slot receives what followed it: the blank beyond the end.
    EXPECT_EQ(storedTitle(path, 4), "");
    // The file keeps its length; deleting does not truncate it.
    EXPECT_EQ((long long)std::filesystem::file_size(path), length);
    EXPECT_EQ(navigator().noteList, (std::vector<std::string> { "B", "C" }));
    EXPECT_EQ(editor().titleText, "B");
    EXPECT_EQ(t.session.frame.recordsPanel, " 2 Records");
}

TEST_F(NotesTest, DeletingManyRecordsMovesThemAllInOrder)
{
    std::vector<NoteSpec> notes;
    for (int k = 0; k < 700; ++k)
        notes.push_back({ "n" + std::to_string(1000 + k), "body " + std::to_string(k) });
    open(notes);
    ASSERT_TRUE(deleteNote(t.ctx));
    // 700 notes plus the header make 701 records; deleting one leaves a count of 700.
    EXPECT_EQ(storedHeaderCount(path), 700);
    // Each surviving body moved down one record, so body k now sits at record k + 1.
    for (int k = 1; k < 700; ++k)
        ASSERT_EQ(storedBody(path, k + 1), "body " + std::to_string(k));
}

TEST_F(NotesTest, DeletingTheOnlyNoteLeavesAnEmptyLibrary)
{
    open({ { "A", "one" } });
    ASSERT_TRUE(deleteNote(t.ctx));
    EXPECT_EQ(t.library.lastRecordNumber(), 1);
    // With no notes left there is no current record, shown as 0.
    EXPECT_EQ(t.state.currentRecordNumber, 0);
    EXPECT_TRUE(navigator().noteList.empty());
    EXPECT_EQ(t.session.frame.recordsPanel, " 0 Records");
    // Adding to it starts at record 3: the blank record 2 shows as a second note.
    ASSERT_TRUE(addNote(t.ctx));
    EXPECT_EQ(t.state.currentRecordNumber, 3);
    EXPECT_EQ(navigator().noteList, (std::vector<std::string> { "", "" }));
}

TEST_F(NotesTest, DeletingWithoutACurrentNoteAsksForOne)
{
    open({ { "A", "one" } });
    t.state.currentRecordNumber = 0;
    EXPECT_FALSE(deleteNote(t.ctx));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "Please select a record");
    EXPECT_EQ(storedHeaderCount(path), 2);
}

TEST_F(NotesTest, TheDeleteQuestionDecides)
{
    open({ { "A", "one" }, { "B", "two" } });
    t.prompter.answers = { Answer::Cancel, Answer::Ok };
    // The first answer, Cancel, keeps the note; the second, OK, deletes it.
    EXPECT_FALSE(confirmAndDeleteNote(t.ctx));
    EXPECT_EQ(storedHeaderCount(path), 3);
    EXPECT_TRUE(confirmAndDeleteNote(t.ctx));
    EXPECT_EQ(storedHeaderCount(path), 2);
    EXPECT_EQ(t.prompter.shown[0].text, "Click OK to delete this record. Cancel to abort.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Warning! Confirm Delete...");
    EXPECT_EQ(t.prompter.shown[0].buttons, Buttons::OkCancel);
}

TEST_F(NotesTest, AFailedSaveIsReportedAndTheNoteStaysChanged)
{
    open({ { "A", "one" } });
    editor().setBody("typed");
    FileSizeLimit fullDisk(RECORD_LENGTH);
    EXPECT_FALSE(saveCurrentNote(t.ctx));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].caption, "Error");
    EXPECT_EQ(t.prompter.shown[0].text.rfind("The note could not be saved.\n", 0), 0u);
    // The system's error text follows the fixed first line.
    EXPECT_NE(t.prompter.shown[0].text.find("File too large"), std::string::npos);
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_EQ(storedBody(path, 2), "one");
    // Choosing another note keeps the unsaved text on screen instead of dropping it.
    navigator().selectNote(-1);
    navigator().selectNote(0);
    EXPECT_EQ(editor().bodyText, "typed");
}

TEST_F(NotesTest, TheSaveQuestionBeforeReplacingTheLibrary)
{
    open({ { "A", "one" } });
    editor().setBody("changed");
    t.prompter.answers = { Answer::Cancel };
    // Cancel returns false so the caller stops; No discards the edit, and Yes saves it, both
    // returning true.
    EXPECT_FALSE(offerToSaveChanges(t.ctx));
    EXPECT_EQ(t.prompter.shown.back().text, "Save changes to the current note?");
    EXPECT_EQ(t.prompter.shown.back().caption, "Kestrane");
    EXPECT_EQ(t.prompter.shown.back().buttons, Buttons::YesNoCancel);
    t.prompter.answers = { Answer::No };
    EXPECT_TRUE(offerToSaveChanges(t.ctx));
    EXPECT_EQ(storedBody(path, 2), "one");
    t.prompter.answers = { Answer::Yes };
    EXPECT_TRUE(offerToSaveChanges(t.ctx));
    EXPECT_EQ(storedBody(path, 2), "changed");
}

TEST_F(NotesTest, ALargeLibraryLoadsEveryNoteInTitleOrder)
{
    // Enough notes that the load reads the file's two halves side by side, into a fresh table
    // the first time and into the cleared table of the previous load the second.
    constexpr int kNotes = 6000;
    std::vector<NoteSpec> notes;
    for (int k = 0; k < kNotes; ++k) {
        char title[16];
        std::snprintf(title, sizeof title, "Note %05d", kNotes - 1 - k);
        // Categories alternate by write position, so a note's category depends on its record, not
        // its title.
        notes.push_back({ title, "", k % 2 ? "Work" : "Home" });
    }
    open(notes);

    for (int load = 1; load <= 2; ++load) {
        ASSERT_EQ(navigator().noteList.size(), size_t(kNotes));
        for (int row = 0; row < kNotes; row += 997) {
            char title[16];
            std::snprintf(title, sizeof title, "Note %05d", row);
            const RecordRow &note = t.library.table()[size_t(row)];
            EXPECT_EQ(navigator().noteList[size_t(row)], title) << "load " << load;
            EXPECT_EQ(note.title, title);
            // Written in reverse, so the note of title k sits in record 2 + (kNotes - 1 - k).
            EXPECT_EQ(note.recordNumber, 2 + (kNotes - 1 - row));
            EXPECT_EQ(note.category, (kNotes - 1 - row) % 2 ? "Work" : "Home");
        }
        // Reloading at the end of the first pass makes the second pass check the reloaded table.
        loadLibrary(t.ctx);
    }
}
