// Another program (here a second session on the same file) writes the library while it is
// open: no write lands by a stale record number, and the user's text is never lost.
#include "Libraries.h"
#include "formats/FileLock.h"
#include "formats/LibraryFile.h"
#include "shell/Notes.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

class AnotherWriterTest : public ::testing::Test
{
protected:
    // Opens a new library in t and the same file in other, so two sessions hold separate tables of
    // one file.
    void open(const std::vector<NoteSpec> &notes)
    {
        path = openNewLibrary(t, "Shared", notes);
        openPath(other, path);
    }
    // The row of the note titled so in a session's table (0 when none).
    static int entryOf(TestSession &s, const std::string &title)
    {
        const auto &list = s.session.navigator.noteList;
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k] == title)
                return int(k);
        // Falls through to -1 when no entry in the note list carries the title.
        return -1;
    }
    static void choose(TestSession &s, const std::string &title)
    {
        s.session.navigator.selectNote(entryOf(s, title));
        // Confirms the editor now shows the chosen note; a failure ends only this helper.
        ASSERT_EQ(s.session.editor.titleText, title);
    }
    static void addAndSave(TestSession &s, const std::string &title, const std::string &body)
    {
        // Adds, titles, fills and saves a note in one session, so the file changes under the other
        // session.
        ASSERT_TRUE(addNote(s.ctx));
        s.session.editor.setTitle(title);
        s.session.editor.setBody(body);
        ASSERT_TRUE(saveCurrentNote(s.ctx));
    }
    std::vector<std::string> storedTitles()
    {
        std::vector<std::string> titles;
        // Records start at 2 and run to the header count, so titles come back in stored order.
        for (int n = 2; n <= storedHeaderCount(path); ++n)
            titles.push_back(storedTitle(path, n));
        return titles;
    }

    TestSession t;
    TestSession other;
    std::string path;
};

} // namespace

TEST_F(AnotherWriterTest, AnAddAfterAnotherProgramsAddTakesTheNextRecord)
{
    open({ { "A", "one" } });
    // t starts its add before other saves its own; t's save must then take record 4 after other's
    // record 3, not overwrite it, and one prompt tells the user the library was loaded again.
    ASSERT_TRUE(addNote(t.ctx));
    addAndSave(other, "Theirs", "added elsewhere");
    t.session.editor.setTitle("Mine");
    t.session.editor.setBody("added here");
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedTitles(), (std::vector<std::string> { "A", "Theirs", "Mine" }));
    EXPECT_EQ(storedBody(path, 4), "added here");
    // The navigator lists titles sorted, so Mine comes before Theirs.
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "A", "Mine", "Theirs" }));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "Another program changed this library while it was open here. Kestrane loaded it "
              "again and saved your note into it.");
}

TEST_F(AnotherWriterTest, ASaveAfterAnotherProgramDeletedAnEarlierNoteLandsInItsNote)
{
    open({ { "A", "one" }, { "B", "two" }, { "C", "three" } });
    // When t loads, C is record 4; other's delete of A shifts it to record 3, where t's save must
    // land.
    choose(t, "C");
    t.session.editor.setBody("three, edited");
    choose(other, "A");
    ASSERT_TRUE(deleteNote(other.ctx));
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedTitles(), (std::vector<std::string> { "B", "C" }));
    EXPECT_EQ(storedBody(path, 2), "two");
    EXPECT_EQ(storedBody(path, 3), "three, edited");
    // The saved note stays shown where it now is.
    EXPECT_EQ(t.session.editor.titleText, "C");
    EXPECT_EQ(t.state.currentRecordNumber, 3);
}

TEST_F(AnotherWriterTest, AnEditOfANoteChangedElsewhereIsAddedAsANewNote)
{
    open({ { "A", "one" }, { "B", "two" } });
    choose(t, "B");
    t.session.editor.setBody("my words");
    // Both sessions edit B and other saves first, so t's text must go to a new record 4 instead of
    // over theirs at record 3.
    choose(other, "B");
    other.session.editor.setBody("their words");
    ASSERT_TRUE(saveCurrentNote(other.ctx));
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedTitles(), (std::vector<std::string> { "A", "B", "B" }));
    EXPECT_EQ(storedBody(path, 3), "their words");
    EXPECT_EQ(storedBody(path, 4), "my words");
    ASSERT_FALSE(t.prompter.shown.empty());
    EXPECT_EQ(t.prompter.shown.back().text,
              "Another program changed or deleted the note you were editing. Kestrane loaded the "
              "library again and saved your text as a new note.");
}

TEST_F(AnotherWriterTest, TwoWritesWithinOneClockTickAreToldApartByTheirBytes)
{
    open({ { "A", "one" }, { "B", "two" } });
    const auto time = std::filesystem::last_write_time(path);
    choose(t, "A");
    t.session.editor.setBody("mine");
    choose(other, "A");
    other.session.editor.setBody("ours");
    ASSERT_TRUE(saveCurrentNote(other.ctx));
    // Restoring the old write time hides the change from the clock, so it has to be noticed from
    // the file's bytes; t's text again goes to a new record.
    std::filesystem::last_write_time(path, time);
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedBody(path, 2), "ours");
    EXPECT_EQ(storedBody(path, 4), "mine");
}

TEST_F(AnotherWriterTest, ADeleteFindsItsNoteWhereItNowIs)
{
    open({ { "A", "one" }, { "B", "two" }, { "C", "three" } });
    choose(t, "C");
    choose(other, "A");
    ASSERT_TRUE(deleteNote(other.ctx));
    // t's delete of C must find it at record 3 after A's removal, leaving only B.
    ASSERT_TRUE(deleteNote(t.ctx));
    EXPECT_EQ(storedTitles(), std::vector<std::string> { "B" });
}

TEST_F(AnotherWriterTest, ComingBackToTheWindowShowsWhatTheFileHolds)
{
    open({ { "A", "one" }, { "B", "two" } });
    choose(t, "B");
    // Nothing has changed since loading, so there is no reload.
    EXPECT_FALSE(reloadIfChanged(t.ctx));
    choose(other, "A");
    other.session.editor.setTitle("A2");
    ASSERT_TRUE(saveCurrentNote(other.ctx));
    EXPECT_TRUE(reloadIfChanged(t.ctx));
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "A2", "B" }));
    // The note shown stays shown.
    EXPECT_EQ(t.session.editor.titleText, "B");
    // Renaming A moves no records: B stays record 3 and stays shown.
    EXPECT_EQ(t.state.currentRecordNumber, 3);
    // A second call right after reloading sees the file as current.
    EXPECT_FALSE(reloadIfChanged(t.ctx));
}

TEST_F(AnotherWriterTest, AnUnsavedEditOutlivesAReloadOnFocus)
{
    open({ { "A", "one" }, { "B", "two" } });
    choose(t, "B");
    t.session.editor.setBody("typing");
    addAndSave(other, "C", "three");
    // Reloading keeps the unsaved body and its dirty flag; the later save writes it to B at record
    // 3, beside other's C.
    EXPECT_TRUE(reloadIfChanged(t.ctx));
    EXPECT_EQ(t.session.editor.bodyText, "typing");
    EXPECT_TRUE(t.state.noteDirty);
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedBody(path, 3), "typing");
    EXPECT_EQ(storedTitles(), (std::vector<std::string> { "A", "B", "C" }));
}

TEST_F(AnotherWriterTest, ChoosingANoteLoadsALibraryChangedElsewhereFirst)
{
    open({ { "A", "one" }, { "B", "two" } });
    choose(other, "B");
    other.session.editor.setBody("two, changed elsewhere");
    ASSERT_TRUE(saveCurrentNote(other.ctx));
    // The table was loaded before the change: the library is loaded again, then B shown.
    choose(t, "B");
    EXPECT_EQ(t.session.editor.bodyText, "two, changed elsewhere");
    // After the reload, t's snapshot identity equals that of the file as it now is.
    EXPECT_EQ(t.library.snapshot().identity,
              FileIdentity(LibraryFile(path, LibraryFile::Mode::ReadOnly).identity()));
}

TEST_F(AnotherWriterTest, ALibraryHeldByAnotherProgramIsReportedAndLeftAlone)
{
    open({ { "A", "one" } });
    t.session.editor.setBody("waiting");
    const std::string before = readFileBytes(path);
    // While the file is held open read-write here, t's save waits at least lockWait(), then gives
    // up with the edit still dirty and the file's bytes unchanged.
    LibraryFile held(path, LibraryFile::Mode::ReadWrite);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(saveCurrentNote(t.ctx));
    EXPECT_GE(std::chrono::steady_clock::now() - start, lockWait());
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "The library is in use by another program.");
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_EQ(readFileBytes(path), before);
    // Once the holder closes, the same save succeeds.
    held.close();
    EXPECT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedBody(path, 2), "waiting");
}
