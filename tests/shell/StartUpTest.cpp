/*
 * Drives startUp and shutDown against in-memory settings, a fake frame geometry and a scratch
 * documents folder. The tests check what a start writes, copies and opens, and what an exit
 * stores. Each test starts with a fresh TestSession, and the fixture seeds the program folder with
 * a small example library for a first start to copy. Settings go in through writeSetting under
 * OPTIONS_KEY. Op1 and Op2 carry the frame size, Op3 and Op4 the last library's path and file
 * title, and Op5 to Op11 the appearance and the stay-on-top choice. Libraries opened by name are
 * built first by a separate session.
 */
#include "shell/StartUp.h"

#include "Fakes.h"
#include "MemorySettings.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "settings/basRegistry.h"
#include "shell/Notes.h"
#include "shell/OpenLibrary.h"
#include "store/LibraryHeader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using test::FakeGeometry;

class StartUpTest : public ::testing::Test
{
protected:
    // The example a first start copies: a library file and its folder, with a log and a nested
    // file whose contents are checked byte for byte after the copy.
    StartUpTest()
    {
        // The program folder's example library, as the build writes it.
        fs::create_directories(t.desktop.program + "UserFiles/Example Library/1152024103000");
        test::writeFileBytes(t.desktop.program + "UserFiles/Example.dvk", "example library");
        test::writeFileBytes(t.desktop.program + "UserFiles/Example Library/category.log", "cats");
        test::writeFileBytes(t.desktop.program + "UserFiles/Example Library/1152024103000/a.png",
                             "png");
    }

    // The root the start derives from the desktop's documents folder. The first-start test deletes
    // it so that the example is copied.
    std::string root() const { return t.desktop.documents + "/Kestrane Library/"; }

    // A library made by the store, named name.dvk in the root folder, with a note "title".
    std::string makeLibrary(const std::string &name, const std::string &title)
    {
        // A separate session builds the library, so t stays untouched until start() runs.
        test::TestSession maker;
        maker.state.libraryRootPath = root();
        // libnameOk makes name.dvk in the root folder, and saving then stores the note under the
        // given title.
        EXPECT_TRUE(libnameOk(maker.ctx, name));
        maker.session.editor.setTitle(title);
        EXPECT_TRUE(saveCurrentNote(maker.ctx));
        return root() + name + ".dvk";
    }

    void storeLastLibrary(const std::string &path, const std::string &title)
    {
        // A width of 9000 and a height of 6000 are both kept when read back, so they do not hide
        // the library checks behind a size reset.
        writeSetting(settings, OPTIONS_KEY, "Op1", 9000);
        writeSetting(settings, OPTIONS_KEY, "Op2", 6000);
        writeSetting(settings, OPTIONS_KEY, "Op3", path);
        writeSetting(settings, OPTIONS_KEY, "Op4", title);
    }

    void start(const std::string &commandLine = "")
    {
        startUp(t.ctx, settings, geometry, commandLine);
    }

    test::TestSession t;
    test::MemorySettings settings;
    FakeGeometry geometry;
};

TEST_F(StartUpTest, FirstStartWritesDefaultsCopiesTheExampleAndOpensTheTemporaryLibrary)
{
    fs::remove_all(root());
    bool appearanceApplied = false;
    // The callback runs once the appearance is read and before the frame is shown, which it checks
    // from inside.
    startUp(t.ctx, settings, geometry, "", [&] {
        appearanceApplied = true;
        EXPECT_EQ(t.state.fontName, "Arial");
        EXPECT_FALSE(t.session.frame.visible);
    });
    EXPECT_TRUE(appearanceApplied);

    const auto &options = settings.keys[OPTIONS_KEY];
    // With no settings at all, defaults are written at once: 7780 by 8380 for the frame, and an
    // empty path and title for the last library.
    EXPECT_EQ(options.at("Op1"), SettingValue(int32_t(7780)));
    EXPECT_EQ(options.at("Op2"), SettingValue(int32_t(8380)));
    EXPECT_EQ(options.at("Op3"), SettingValue(std::string()));
    EXPECT_EQ(options.at("Op4"), SettingValue(std::string()));

    EXPECT_EQ(t.state.libraryRootPath, root());
    EXPECT_EQ(test::readFileBytes(root() + "Example.dvk"), "example library");
    EXPECT_EQ(test::readFileBytes(root() + "Example Library/category.log"), "cats");
    EXPECT_EQ(test::readFileBytes(root() + "Example Library/1152024103000/a.png"), "png");
    EXPECT_FALSE(t.session.frame.busy);

    EXPECT_EQ(t.library.paths().file, root() + "Temp.dvk");
    // The temporary library is created at an exact size and holds a single placeholder note.
    EXPECT_EQ(fs::file_size(root() + "Temp.dvk"), 24800u);
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Enter Subject Title" });
    EXPECT_EQ(t.session.editor.bodyText, "This is a temporary file. Please save with a new name.");
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Temp.dvk");
    EXPECT_TRUE(t.session.navigator.visible && t.session.editor.visible && t.session.frame.visible);
    EXPECT_FALSE(geometry.maximised);
    EXPECT_EQ(geometry.width, 7780);
    EXPECT_EQ(geometry.height, 8380);
    EXPECT_TRUE(t.desktop.topmost.empty());
}

TEST_F(StartUpTest, MakesTheDocumentsFolderWhenTheUserHasNone)
{
    fs::remove_all(t.desktop.documents);
    start();
    EXPECT_TRUE(fs::is_regular_file(root() + "Example.dvk"));
    EXPECT_TRUE(fs::is_regular_file(root() + "Temp.dvk"));
}

TEST_F(StartUpTest, SecondStartCopiesNothingAndReturnsToTheLastLibrary)
{
    const std::string notes = makeLibrary("Notes", "Shopping");
    storeLastLibrary(notes, "Notes.dvk");
    start();
    // Once the root folder exists, the example is not copied again.
    EXPECT_FALSE(fs::exists(root() + "Example.dvk"));
    EXPECT_EQ(t.library.paths().file, notes);
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Shopping" });
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Notes.dvk");
    EXPECT_TRUE(t.session.frame.visible);
    // Returning to a stored library does not create the temporary one.
    EXPECT_FALSE(fs::exists(root() + "Temp.dvk"));
}

TEST_F(StartUpTest, StoredWindowSizes)
{
    struct Case
    {
        int width, height;
        bool maximised;
        int shownWidth, shownHeight;
    };
    // A width of 2 restores the frame maximised, with the size left at 0. Widths of 5000 and 7779,
    // below 7780, reset both sides to the default. A height of 0 falls back on its own while the
    // width 9000 is kept.
    const Case cases[] = {
        { 2, 3000, true, 0, 0 },           { 5000, 6000, false, 7780, 8380 },
        { 7779, 9000, false, 7780, 8380 }, { 9000, 6000, false, 9000, 6000 },
        { 9000, 0, false, 9000, 8380 },
    };
    for (const auto &c : cases) {
        test::TestSession session;
        test::MemorySettings store;
        FakeGeometry frame;
        writeSetting(store, OPTIONS_KEY, "Op1", c.width);
        writeSetting(store, OPTIONS_KEY, "Op2", c.height);
        startUp(session.ctx, store, frame, "");
        EXPECT_EQ(frame.maximised, c.maximised) << c.width;
        EXPECT_EQ(frame.width, c.shownWidth) << c.width;
        EXPECT_EQ(frame.height, c.shownHeight) << c.width;
    }
}

TEST_F(StartUpTest, CommandLineBeatsTheSettingsAndIsStoredAtExit)
{
    const std::string notes = makeLibrary("Notes", "Shopping");
    const std::string work = makeLibrary("Wörk", "Meeting");
    storeLastLibrary(notes, "Notes.dvk");
    // The spaces around the command-line path are trimmed, and that path wins over the stored
    // Notes library. The non-ASCII name must come through unchanged in both the path and the
    // title.
    start("  " + work + "  ");
    EXPECT_EQ(t.library.paths().file, work);
    EXPECT_EQ(t.library.paths().fileTitle, "Wörk.dvk");
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Meeting" });

    // At exit the library open now, not the one stored before, is written to Op3 and Op4.
    ASSERT_TRUE(shutDown(t.ctx, settings, geometry));
    EXPECT_EQ(settings.keys[OPTIONS_KEY]["Op3"], SettingValue(work));
    EXPECT_EQ(settings.keys[OPTIONS_KEY]["Op4"], SettingValue(std::string("Wörk.dvk")));
}

TEST_F(StartUpTest, CommandLineWithoutAFolderIsTheFileInTheWorkingFolder)
{
    const std::string notes = makeLibrary("Notes", "Shopping");
    const auto before = fs::current_path();
    // A bare file name resolves against the working folder. The test switches into the root and
    // restores the folder straight after the start.
    fs::current_path(root());
    start("Notes.dvk");
    fs::current_path(before);
    EXPECT_EQ(t.library.paths().fileTitle, "Notes.dvk");
    EXPECT_EQ(fs::path(t.library.paths().file), fs::path(notes));
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Shopping" });
}

TEST_F(StartUpTest, TheTemporaryLibraryIsRecreatedAndAMissingLastLibraryFallsBackToIt)
{
    {
        test::TestSession earlier;
        // An earlier session saves a second note in Temp.dvk. The next start still shows only the
        // placeholder, so the temporary library is rewritten when it opens, even as the stored
        // last library.
        openTempLibrary(earlier.ctx);
        addNote(earlier.ctx);
        earlier.session.editor.setTitle("Kept?");
        ASSERT_TRUE(saveCurrentNote(earlier.ctx));
        ASSERT_EQ(earlier.session.navigator.noteList.size(), 2u);
    }
    storeLastLibrary(root() + "Temp.dvk", "Temp.dvk");
    start();
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Enter Subject Title" });

    test::TestSession later;
    test::MemorySettings store;
    FakeGeometry frame;
    // A stored library whose folder does not exist falls back to the temporary library, and the
    // frame still shows.
    writeSetting(store, OPTIONS_KEY, "Op3", later.dir / "gone/Lost.dvk");
    writeSetting(store, OPTIONS_KEY, "Op4", std::string("Lost.dvk"));
    startUp(later.ctx, store, frame, "");
    EXPECT_EQ(later.library.paths().fileTitle, "Temp.dvk");
    EXPECT_TRUE(later.session.frame.visible);
}

// Named on the command line (told as typed there) or used last, a letter given a library's
// name is refused before its words could be taken for a password.
TEST_F(StartUpTest, AFileThatIsNotALibraryIsToldAndTheTemporaryLibraryOpens)
{
    const std::string letter = t.dir / "Letter.dvk";
    test::writeFileBytes(letter, "Dear Ann,\nthe notes are in the blue folder.\n");
    const struct
    {
        const char *commandLine;
        std::string told;
    } cases[] = { { " Letter.dvk ", "Letter.dvk" }, { "", letter } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        test::TestSession session;
        test::MemorySettings store;
        FakeGeometry frame;
        writeSetting(store, OPTIONS_KEY, "Op3", letter);
        writeSetting(store, OPTIONS_KEY, "Op4", std::string("Letter.dvk"));
        const auto before = fs::current_path();
        fs::current_path(t.dir.path());
        startUp(session.ctx, store, frame, c.commandLine);
        fs::current_path(before);
        ASSERT_EQ(session.prompter.shown.size(), 1u);
        EXPECT_EQ(session.prompter.shown[0].text,
                  utf8ToStored(c.told) + " is not a Kestrane library.");
        EXPECT_EQ(session.prompter.shown[0].caption, "Open File");
        // The letter is refused before any password prompt, and the temporary library opens
        // instead.
        EXPECT_FALSE(session.session.frame.passwordPromptShown);
        EXPECT_EQ(session.library.paths().fileTitle, "Temp.dvk");
        EXPECT_TRUE(session.session.frame.visible);
    }
}

TEST_F(StartUpTest, ReadsTheAppearanceAndKeepsTheFrameOnTopWhenAsked)
{
    // A blank font name falls back to Arial. Op8 is never written, so the title background stays
    // 0. An Op11 of 1 puts the frame on the topmost list.
    writeSetting(settings, OPTIONS_KEY, "Op5", std::string("   "));
    writeSetting(settings, OPTIONS_KEY, "Op6", 16711680);
    writeSetting(settings, OPTIONS_KEY, "Op7", -2147483640);
    writeSetting(settings, OPTIONS_KEY, "Op9", 12648447);
    writeSetting(settings, OPTIONS_KEY, "Op10", 12);
    writeSetting(settings, OPTIONS_KEY, "Op11", 1);
    start();
    EXPECT_EQ(t.state.fontName, "Arial");
    EXPECT_EQ(t.state.titleTextColor, 16711680);
    EXPECT_EQ(t.state.noteTextColor, -2147483640);
    EXPECT_EQ(t.state.titleBackColor, 0);
    EXPECT_EQ(t.state.backgroundColor, 12648447);
    EXPECT_EQ(t.state.fontSize, 12);
    EXPECT_EQ(t.desktop.topmost, std::vector<AppWindow> { AppWindow::Frame });

    test::TestSession other;
    test::MemorySettings store;
    FakeGeometry frame;
    writeSetting(store, OPTIONS_KEY, "Op5", std::string("Courier"));
    // An Op11 of -1 leaves the frame off the topmost list.
    writeSetting(store, OPTIONS_KEY, "Op11", -1);
    startUp(other.ctx, store, frame, "");
    EXPECT_EQ(other.state.fontName, "Courier");
    EXPECT_TRUE(other.desktop.topmost.empty());
}

TEST_F(StartUpTest, ShutDownStoresTheRoundedSizeAndTheOpenLibrary)
{
    start();
    struct Case
    {
        bool maximised;
        double width, height;
        int storedWidth, storedHeight;
    };
    // Sizes round half to even: 9000.5 becomes 9000, 6001.5 becomes 6002 and 9001.5 becomes 9002.
    // A maximised frame stores the width 2 that restores it maximised, and its height as given.
    const Case cases[] = {
        { false, 9000.5, 6001.5, 9000, 6002 },
        { false, 9001.5, 6000.4, 9002, 6000 },
        { true, 19200, 11000, 2, 11000 },
    };
    for (const auto &c : cases) {
        geometry.maximised = c.maximised;
        geometry.width = c.width;
        geometry.height = c.height;
        ASSERT_TRUE(shutDown(t.ctx, settings, geometry));
        EXPECT_EQ(settings.keys[OPTIONS_KEY]["Op1"], SettingValue(int32_t(c.storedWidth)));
        EXPECT_EQ(settings.keys[OPTIONS_KEY]["Op2"], SettingValue(int32_t(c.storedHeight)));
    }
    EXPECT_EQ(settings.keys[OPTIONS_KEY]["Op3"], SettingValue(root() + "Temp.dvk"));
    EXPECT_EQ(settings.keys[OPTIONS_KEY]["Op4"], SettingValue(std::string("Temp.dvk")));
    EXPECT_TRUE(t.prompter.shown.empty());

    // defaultStartupSize un-maximises the frame and sets the same 7780 by 8380 that a first start
    // uses.
    defaultStartupSize(geometry);
    EXPECT_FALSE(geometry.maximised);
    EXPECT_EQ(geometry.width, 7780);
    EXPECT_EQ(geometry.height, 8380);
}

TEST_F(StartUpTest, AChangedNoteIsOfferedForSavingAtExit)
{
    struct Case
    {
        Answer answer;
        bool exits;
        const char *storedBody;
    };
    // Yes saves the edited body and exits. No exits without saving. Cancel keeps the program
    // running and writes no settings at all.
    const Case cases[] = {
        { Answer::Yes, true, "Changed" },
        { Answer::No, true, "Enter notes here." },
        { Answer::Cancel, false, "Enter notes here." },
    };
    for (const auto &c : cases) {
        test::TestSession session;
        test::MemorySettings store;
        FakeGeometry frame;
        const std::string root = session.state.libraryRootPath;
        ASSERT_TRUE(libnameOk(session.ctx, "Notes"));
        session.session.editor.setBody("Changed");
        session.prompter.answers = { c.answer };

        EXPECT_EQ(shutDown(session.ctx, store, frame), c.exits);
        ASSERT_EQ(session.prompter.shown.size(), 1u);
        EXPECT_EQ(session.prompter.shown[0].text, "Save changes to the current note?");
        EXPECT_EQ(session.prompter.shown[0].caption, "Kestrane");
        EXPECT_EQ(session.prompter.shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(store.keys.count(OPTIONS_KEY), c.exits ? 1u : 0u);
        EXPECT_EQ(session.state.noteDirty, c.answer != Answer::Yes);

        LibraryFile file(root + "Notes.dvk", LibraryFile::Mode::ReadOnly);
        // Stored record 2 is the note that was edited; its body is read back with the Shifted
        // field kind.
        EXPECT_EQ(loadText(file.readRecord(2).body, FieldKind::Shifted), c.storedBody);
    }
}

} // namespace
} // namespace kestrane
