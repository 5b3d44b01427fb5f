// The add-notes window's logic: a source library opened only to be read, and its notes
// added to the open library with the navigator's category and their attachment folders.
#include "shell/AddNotes.h"

#include "Fakes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

// Reads the record straight from the file, read-only; a folder flag other than 1 means the record
// has no folder, reported as an empty name.
std::string storedFolder(const std::string &path, int number)
{
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    const NoteRecord record = file.readRecord(number);
    return record.folderFlag == 1 ? loadText(record.folderName, FieldKind::Plain) : "";
}

class AddNotes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from an open library named Open holding the single note Kept; its
        // header count is 2, so added notes take records 3, 4 and on.
        target = openNewLibrary(t, "Open", { { "Kept", "note" } });
        list.ctx = &t.ctx;
    }
    // A source library beside the root folder, with its attachment folders made.
    void writeSource(const std::vector<NoteSpec> &notes)
    {
        writeLibraryFile(source, notes);
        for (const NoteSpec &note : notes)
            if (!note.folder.empty() && note.folder.find('/') == std::string::npos) {
                fs::create_directories(sourceFolder + note.folder);
                writeFileBytes(sourceFolder + note.folder + "/" + note.title + ".txt", note.body);
            }
    }
    // Opens the source and adds its entry (sorted by title) to the open library.
    bool addEntry(int entry)
    {
        // The source is opened only on the first call, while the list has no titles; later calls
        // reuse the opened source.
        if (list.titles.empty()) {
            EXPECT_TRUE(openSourceLibrary(t.ctx, list, source));
        }
        // The entry index counts in the list's title order, not in stored order.
        list.selectSourceEntry(entry);
        return addChosenSourceNote(t.ctx, list);
    }
    std::string targetFolder() const { return t.root() + "Open Library/"; }

    TestSession t;
    FakeSourceList list;
    std::string target;
    std::string source = t.dir / "Source.dvk";
    std::string sourceFolder = t.dir / "Source Library/";
};

} // namespace

TEST_F(AddNotes, ListsTheSourceByTitleAndChoosesItsFirstNote)
{
    writeSource({ { "Pear", "green" }, { "Apple", "red" } });
    const std::string before = readFileBytes(source);
    ASSERT_TRUE(openSourceLibrary(t.ctx, list, source));
    EXPECT_EQ(list.titles, (std::vector<std::string> { "Apple", "Pear" }));
    EXPECT_EQ(list.selected, 0);
    EXPECT_TRUE(list.addEnabled);
    // Apple, written second, is record 3 because records start at 2; the source's current row must
    // point at it as the first title.
    EXPECT_EQ(t.state.source.table[size_t(t.state.source.row - 1)].recordNumber, 3);
    EXPECT_EQ(t.state.source.paths.folder, sourceFolder);
    // Equal bytes before and after show that opening only reads the source.
    EXPECT_EQ(readFileBytes(source), before);
}

TEST_F(AddNotes, AddsTheNoteWithTheCategoryLastChosenInTheNavigator)
{
    writeSource({ { "Pear", "green", "Fruit" }, { "Apple", "red", "Fruit" } });
    t.state.newNoteCategory = "Work";
    // Entry 1 is Pear in title order; it becomes record 3 of the target after Kept and takes the
    // navigator's category Work instead of the source's Fruit.
    ASSERT_TRUE(addEntry(1));
    EXPECT_EQ(storedHeaderCount(target), 3);
    EXPECT_EQ(storedTitle(target, 3), "Pear");
    EXPECT_EQ(storedBody(target, 3), "green");
    EXPECT_EQ(storedCategory(target, 3), "Work");
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "Kept", "Pear" }));
    EXPECT_FALSE(list.addEnabled) << "one click adds one note";

    // With the category cleared, the added note gets none even though the source gave Fruit.
    t.state.newNoteCategory.clear();
    // After one add the button is disabled, so an entry is chosen again before the second add.
    list.selectSourceEntry(0);
    ASSERT_TRUE(addChosenSourceNote(t.ctx, list));
    EXPECT_EQ(storedCategory(target, 4), "") << "no category chosen: none, not the source's";
}

TEST_F(AddNotes, CopiesTheAttachmentFolderAndNeverOverwritesOne)
{
    writeSource({ { "Plan", "body", "", "12132026101500" } });
    // Adding the same note twice must not reuse the first copy's folder: the second copy's folder
    // gets a -2 suffix, and both folders hold the file.
    ASSERT_TRUE(addEntry(0));
    ASSERT_TRUE(addEntry(0));
    EXPECT_EQ(storedFolder(target, 3), "12132026101500");
    EXPECT_EQ(storedFolder(target, 4), "12132026101500-2");
    for (const char *folder : { "12132026101500", "12132026101500-2" })
        EXPECT_EQ(readFileBytes(targetFolder() + folder + "/Plan.txt"), "body") << folder;
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST_F(AddNotes, AFolderThatCannotBeCopiedSafelyIsLeftBehind)
{
    // A name leaving the source's folder, and a folder the source does not have.
    fs::create_directories(t.dir / "Outside");
    writeFileBytes(t.dir / "Outside/secret.txt", "x");
    writeSource({ { "Escape", "a", "", "../Outside" }, { "Missing", "b", "", "Gone" } });
    // Gone was created by writeSource and is removed here, so the record names a folder the source
    // does not have.
    fs::remove_all(sourceFolder + "Gone");
    ASSERT_TRUE(addEntry(0));
    ASSERT_TRUE(addEntry(1));
    EXPECT_EQ(storedTitle(target, 3), "Escape");
    EXPECT_EQ(storedFolder(target, 3), "");
    EXPECT_EQ(storedTitle(target, 4), "Missing");
    EXPECT_EQ(storedFolder(target, 4), "");
    // No Outside folder appears under the root, so the ../ name was not followed.
    EXPECT_FALSE(fs::exists(t.root() + "Outside"));
    // The target folder holds one entry, so neither note had a folder copied.
    EXPECT_EQ(std::distance(fs::directory_iterator(targetFolder()), fs::directory_iterator()), 1)
        << "the category file alone";
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST_F(AddNotes, ADamagedSourceIsRefusedAndLeftAsItIs)
{
    writeSource({ { "One" }, { "Two" } });
    {
        // Setting the stored count to 0 in a two-note source makes it unreadable; the file is
        // closed in this block before its bytes are read.
        LibraryFile file(source, LibraryFile::Mode::ReadWrite);
        file.updateHeaderCount(0);
        file.close();
    }
    const std::string before = readFileBytes(source);
    EXPECT_FALSE(openSourceLibrary(t.ctx, list, source));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "The library Source.dvk cannot be read.\nits header does "
              "not say how many notes it holds.");
    EXPECT_TRUE(list.titles.empty());
    EXPECT_FALSE(list.addEnabled);
    EXPECT_EQ(readFileBytes(source), before);
}

TEST_F(AddNotes, ANewSourceShowsItsOneNoteWithoutBeingWritten)
{
    // With a single note, a header count of 0 is accepted, unlike the two-note source above, and
    // the file is still not rewritten.
    writeSource({ { "Only" } });
    {
        LibraryFile file(source, LibraryFile::Mode::ReadWrite);
        file.updateHeaderCount(0);
        file.close();
    }
    const std::string before = readFileBytes(source);
    ASSERT_TRUE(openSourceLibrary(t.ctx, list, source));
    EXPECT_EQ(list.titles, std::vector<std::string> { "Only" });
    EXPECT_EQ(readFileBytes(source), before);
}

TEST_F(AddNotes, AnUnsavedChangeOfTheShownNoteIsSavedFirst)
{
    writeSource({ { "Pear" } });
    ASSERT_TRUE(openSourceLibrary(t.ctx, list, source));
    // Editing the shown note Kept marks it dirty; the add must save it to record 2 before Pear is
    // written as record 3.
    t.session.editor.setBody("changed");
    ASSERT_TRUE(t.state.noteDirty);
    list.selectSourceEntry(0);
    ASSERT_TRUE(addChosenSourceNote(t.ctx, list));
    EXPECT_EQ(storedBody(target, 2), "changed");
    EXPECT_EQ(storedTitle(target, 3), "Pear");
}

TEST_F(AddNotes, TheNoteShownStaysShownAndTheListInTitleOrder)
{
    writeSource({ { "Apple" } });
    ASSERT_TRUE(openSourceLibrary(t.ctx, list, source));
    ASSERT_EQ(t.session.editor.titleText, "Kept");
    list.selectSourceEntry(0);
    ASSERT_TRUE(addChosenSourceNote(t.ctx, list));
    // Apple sorts before Kept, so Kept moves to row 1 of the navigator while the editor and
    // current record 2 stay on it.
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "Apple", "Kept" }));
    EXPECT_EQ(t.session.editor.titleText, "Kept");
    EXPECT_EQ(t.session.navigator.noteSelection, 1);
    EXPECT_EQ(t.state.currentRecordNumber, 2);
}

TEST_F(AddNotes, CloseForgetsTheSource)
{
    writeSource({ { "Pear" } });
    ASSERT_TRUE(openSourceLibrary(t.ctx, list, source));
    // After closing, the add fails and the target keeps its count of 2.
    closeSourceLibrary(t.ctx, list);
    EXPECT_TRUE(list.titles.empty());
    EXPECT_FALSE(list.addEnabled);
    EXPECT_FALSE(addChosenSourceNote(t.ctx, list));
    EXPECT_EQ(storedHeaderCount(target), 2);
}

TEST_F(AddNotes, LinksInTheSourceFolderAreLeftOutAndNamed)
{
    // A link to a file outside, a link in a sub-folder, and a folder that is itself a link.
    fs::create_directories(t.dir / "Outside");
    writeFileBytes(t.dir / "Outside/secret.txt", "secret");
    writeSource({ { "Plan", "body", "", "12132026101500" }, { "Whole", "w", "", "Linked" } });
    const std::string folder = sourceFolder + "12132026101500/";
    // shadow.txt links to a file outside, sub/out is a link inside a sub-folder, and Linked
    // replaces a created folder with a directory link.
    fs::create_symlink(t.dir / "Outside/secret.txt", folder + "shadow.txt");
    fs::create_directories(folder + "sub");
    fs::create_symlink(t.dir / "Outside", folder + "sub/out");
    fs::remove_all(sourceFolder + "Linked");
    fs::create_directory_symlink(t.dir / "Outside", sourceFolder + "Linked");

    ASSERT_TRUE(addEntry(0));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    // Links are named by their path inside the note's folder, joined with commas in one prompt;
    // the sub-folder itself is still copied, but empty.
    EXPECT_EQ(t.prompter.shown[0].text, "Left out, because they are links: shadow.txt, sub/out");
    const std::string copy = targetFolder() + "12132026101500/";
    EXPECT_EQ(readFileBytes(copy + "Plan.txt"), "body");
    // symlink_status checks the entry itself, so a copied link would count as existing even if its
    // target were absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(copy + "shadow.txt")));
    EXPECT_TRUE(fs::is_directory(copy + "sub"));
    EXPECT_TRUE(fs::is_empty(copy + "sub"));

    // A folder that is itself a link is left out whole: the note is added, but without a folder.
    ASSERT_TRUE(addEntry(1));
    EXPECT_EQ(t.prompter.shown.back().text, "Left out, because they are links: Linked");
    EXPECT_EQ(storedTitle(target, 4), "Whole");
    EXPECT_EQ(storedFolder(target, 4), "");
    EXPECT_FALSE(fs::exists(fs::symlink_status(targetFolder() + "Linked")));
}
