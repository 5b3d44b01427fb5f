// The crash draft: an unsaved note kept in the state folder, offered back after a crash.
#include "shell/CrashDrafts.h"

#include "Libraries.h"
#include "MemorySettings.h"
#include "formats/LibraryFile.h"
#include "shell/DraftKeeper.h"
#include "shell/Notes.h"
#include "shell/StartUp.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kestrane {
namespace {
namespace fs = std::filesystem;
using test::TestSession;

// Every restore question starts with this text, which lets asked() tell it apart from other
// prompts such as the exit's save question.
constexpr const char *kQuestionStart = "Kestrane closed before ";

class CrashDraftTest : public ::testing::Test
{
protected:
    // Each test starts from a two-note library, Alpha then Beta. The first note is record 2.
    CrashDraftTest() { test::writeLibraryFile(library, { { "Alpha", "a" }, { "Beta", "b" } }); }

    // A program window keeping its drafts in the shared state folder.
    std::unique_ptr<TestSession> startWindow()
    {
        auto window = std::make_unique<TestSession>();
        // Starting the drafts before the library opens lets the open look for drafts left in this
        // folder.
        window->session.drafts.start(folder);
        return window;
    }

    // A window that opened the library, changed the first note's body and let the draft
    // timer run out.
    std::unique_ptr<TestSession> windowWithDraft(const std::string &body)
    {
        auto window = startWindow();
        test::openPath(*window, library);
        window->session.editor.setBody(body);
        keepShownNoteDraft(window->ctx);
        return window;
    }

    // A window started after a crash that opens the library and answers the question.
    std::unique_ptr<TestSession> reopenAnswering(Answer answer)
    {
        auto window = startWindow();
        // The answer is queued before opening because the restore question is asked during the
        // open.
        window->prompter.answers = { answer };
        test::openPath(*window, library);
        return window;
    }

    std::vector<std::string> draftFiles() const
    {
        std::vector<std::string> names;
        // Only files ending in .draft are counted, so other files in the state folder do not
        // affect the checks.
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".draft")
                names.push_back(entry.path().string());
        return names;
    }

    static bool asked(const TestSession &window)
    {
        for (const auto &prompt : window.prompter.shown)
            if (prompt.text.starts_with(kQuestionStart))
                return true;
        return false;
    }

    test::TempDir files;
    std::string library = files / "Notes.dvk";
    std::string folder = files / "state/Kestrane/";
};

// An absolute state folder gets "Kestrane/" appended. A null, empty or relative one falls back to
// the home folder's .local/state, and with no home either the result is "".
TEST(DraftFolder, FollowsTheStateFolderOfTheDesktop)
{
    EXPECT_EQ(draftFolder("/x/state", "/home/u"), "/x/state/Kestrane/");
    EXPECT_EQ(draftFolder(nullptr, "/home/u"), "/home/u/.local/state/Kestrane/");
    EXPECT_EQ(draftFolder("", "/home/u"), "/home/u/.local/state/Kestrane/");
    // A relative state folder is not one.
    EXPECT_EQ(draftFolder("state", "/home/u"), "/home/u/.local/state/Kestrane/");
    EXPECT_EQ(draftFolder(nullptr, nullptr), "");
}

TEST_F(CrashDraftTest, AnEditIsKeptAfterTheLastKeyAndGoesWhenSaved)
{
    auto window = startWindow();
    test::openPath(*window, library);
    window->session.editor.setBody("changed");
    // An edit only arms the timer at DRAFT_DELAY_MS; nothing is written until it runs out.
    EXPECT_EQ(window->session.draftTimer.runningMs, DRAFT_DELAY_MS);
    EXPECT_TRUE(draftFiles().empty());

    keepShownNoteDraft(window->ctx);
    ASSERT_EQ(draftFiles().size(), 1u);
    const auto draft = readDraftFile(draftFiles().front());
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->libraryPath, library);
    EXPECT_EQ(draft->record, 2);
    EXPECT_EQ(draft->title, "Alpha");
    EXPECT_EQ(draft->body, "changed");
    // The draft file is readable and writable by the owner only, and its folder is open to the
    // owner only.
    EXPECT_EQ(fs::status(draftFiles().front()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // A save removes the draft and stops the timer.
    ASSERT_TRUE(saveCurrentNote(window->ctx));
    EXPECT_TRUE(draftFiles().empty());
    EXPECT_EQ(window->session.draftTimer.runningMs, 0);
}

TEST_F(CrashDraftTest, TypingBackTheStoredTextLetsTheDraftGo)
{
    auto window = windowWithDraft("changed");
    // Typing back the stored body "a" removes the draft, because it no longer differs from the
    // file.
    window->session.editor.setBody("a");
    EXPECT_TRUE(draftFiles().empty());
}

TEST_F(CrashDraftTest, ACrashedWindowsDraftIsRestoredIntoTheSameNote)
{
    // Destroying the window runs no exit path, so its draft stays behind as after a crash.
    windowWithDraft("changed").reset(); // killed: no exit ran
    ASSERT_EQ(draftFiles().size(), 1u);

    const std::string before = test::readFileBytes(library);
    auto next = reopenAnswering(Answer::Yes);
    ASSERT_TRUE(asked(*next));
    EXPECT_EQ(next->prompter.shown.back().text,
              "Kestrane closed before the note \"Alpha\" was saved. Restore the unsaved text?");
    EXPECT_EQ(next->prompter.shown.back().caption, "Kestrane");
    // The text stands as an unsaved edit of its note; nothing is written until it is saved.
    EXPECT_EQ(next->session.editor.titleText, "Alpha");
    EXPECT_EQ(next->session.editor.bodyText, "changed");
    EXPECT_TRUE(next->state.noteDirty);
    EXPECT_TRUE(next->session.frame.saveEnabled);
    EXPECT_EQ(test::readFileBytes(library), before);
    ASSERT_TRUE(saveCurrentNote(next->ctx));
    EXPECT_EQ(test::storedBody(library, 2), "changed");
    // The text went back into record 2 itself; the header count stays at 3 (the header and two
    // notes).
    EXPECT_EQ(test::storedHeaderCount(library), 3);
    EXPECT_TRUE(draftFiles().empty());
}

TEST_F(CrashDraftTest, OneDraftIsOfferedAnOpenAndTheOthersWait)
{
    // Two windows running side by side, both killed with an edit each.
    std::vector<std::unique_ptr<TestSession>> windows;
    // Rows 0 and 1 are Alpha and Beta, each given its own body and draft.
    for (const int row : { 0, 1 }) {
        windows.push_back(startWindow());
        TestSession &window = *windows.back();
        test::openPath(window, library);
        window.session.navigator.selectNote(row);
        window.session.editor.setBody("draft " + std::to_string(row));
        keepShownNoteDraft(window.ctx);
    }
    windows.clear();
    ASSERT_EQ(draftFiles().size(), 2u);
    auto first = reopenAnswering(Answer::Yes);
    // Only one question is asked per open. Either draft may come first, so the test accepts both
    // and then expects the other one on the next open.
    EXPECT_EQ(first->prompter.shown.size(), 1u);
    const std::string restored = first->session.editor.bodyText;
    EXPECT_TRUE(restored == "draft 0" || restored == "draft 1") << restored;
    EXPECT_TRUE(first->state.noteDirty);

    auto second = reopenAnswering(Answer::Yes);
    ASSERT_EQ(second->prompter.shown.size(), 1u);
    EXPECT_NE(second->session.editor.bodyText, restored) << "the other draft, offered now";
}

TEST_F(CrashDraftTest, ANoteChangedSinceComesBackAsANewNote)
{
    windowWithDraft("changed").reset();
    {
        // Another program saved the same note meanwhile.
        LibraryFile file(library, LibraryFile::Mode::ReadWrite);
        NoteRecord record = file.readRecord(2);
        // The note's stored body now differs from the one the draft started from.
        storeText(record.body, "theirs", FieldKind::Shifted);
        file.writeRecord(2, record);
        file.close();
    }
    auto next = reopenAnswering(Answer::Yes);
    ASSERT_TRUE(asked(*next));
    // Saving keeps the other program's "theirs" in record 2 and writes the draft as a new note,
    // record 4, so the header count grows to 4.
    ASSERT_TRUE(saveCurrentNote(next->ctx));
    EXPECT_EQ(test::storedBody(library, 2), "theirs");
    EXPECT_EQ(test::storedHeaderCount(library), 4);
    EXPECT_EQ(test::storedTitle(library, 4), "Alpha");
    EXPECT_EQ(test::storedBody(library, 4), "changed");
}

TEST_F(CrashDraftTest, ANoteAnotherProgramMovedComesBackIntoItsNewPlace)
{
    {
        auto window = startWindow();
        test::openPath(*window, library);
        window->session.navigator.selectNote(1);
        ASSERT_EQ(window->session.editor.titleText, "Beta");
        window->session.editor.setBody("changed");
        keepShownNoteDraft(window->ctx);
    }
    {
        // Another program deleted the note before it: Beta moved down, its bytes unchanged.
        TestSession other;
        test::openPath(other, library);
        // Deleting Alpha leaves Beta's bytes as they were but moves it to record 2.
        ASSERT_TRUE(deleteNote(other.ctx));
    }
    auto next = reopenAnswering(Answer::Yes);
    ASSERT_TRUE(asked(*next));
    EXPECT_EQ(next->prompter.shown.back().text,
              "Kestrane closed before the note \"Beta\" was saved. Restore the unsaved text?");
    // The draft is matched to Beta in its new place: the header count stays 2 and record 2 gets
    // the changed body.
    ASSERT_TRUE(saveCurrentNote(next->ctx));
    EXPECT_EQ(test::storedHeaderCount(library), 2);
    EXPECT_EQ(test::storedTitle(library, 2), "Beta");
    EXPECT_EQ(test::storedBody(library, 2), "changed");
}

TEST_F(CrashDraftTest, ANewNoteNeverSavedComesBackWithItsCategory)
{
    {
        auto window = startWindow();
        test::openPath(*window, library);
        window->state.newNoteCategory = "Work";
        // The new note gets the category Work and is never saved before the crash.
        ASSERT_TRUE(addNote(window->ctx));
        window->session.editor.setTitle("Fresh");
        window->session.editor.setBody("typed before the crash");
        keepShownNoteDraft(window->ctx);
    }
    auto next = reopenAnswering(Answer::Yes);
    ASSERT_FALSE(next->prompter.shown.empty());
    EXPECT_EQ(next->prompter.shown.back().text,
              "Kestrane closed before the note \"Fresh\" was saved. Restore the unsaved text?");
    // Restoring alone writes nothing; only the save adds record 4 with the title, body and
    // category.
    EXPECT_EQ(test::storedHeaderCount(library), 3) << "nothing written before the save";
    ASSERT_TRUE(saveCurrentNote(next->ctx));
    EXPECT_EQ(test::storedHeaderCount(library), 4);
    EXPECT_EQ(test::storedTitle(library, 4), "Fresh");
    EXPECT_EQ(test::storedBody(library, 4), "typed before the crash");
    EXPECT_EQ(test::storedCategory(library, 4), "Work");
}

TEST_F(CrashDraftTest, NoLetsTheDraftGoAndWritesNothing)
{
    windowWithDraft("changed").reset();
    const std::string before = test::readFileBytes(library);
    // Answering No deletes the draft without touching the library bytes.
    auto next = reopenAnswering(Answer::No);
    ASSERT_TRUE(asked(*next));
    EXPECT_EQ(test::readFileBytes(library), before);
    EXPECT_TRUE(draftFiles().empty());
}

TEST_F(CrashDraftTest, ARunningWindowsDraftAndANormalExitOfferNothing)
{
    auto running = windowWithDraft("still typing");
    auto other = startWindow();
    test::openPath(*other, library);
    // The draft belongs to a window that is still running, so another window opening the same
    // library is not asked.
    EXPECT_FALSE(asked(*other));
    EXPECT_EQ(draftFiles().size(), 1u);

    running->prompter.answers = { Answer::No }; // the exit's save question
    test::MemorySettings settings;
    test::FakeGeometry frame;
    // A normal shutdown, here declining to save, removes the draft, so a later window finds
    // nothing to offer.
    ASSERT_TRUE(shutDown(running->ctx, settings, frame));
    running.reset();
    EXPECT_TRUE(draftFiles().empty());
    auto later = startWindow();
    test::openPath(*later, library);
    EXPECT_FALSE(asked(*later));
}

TEST_F(CrashDraftTest, ALibraryThatCannotTakeItBackYetKeepsTheDraft)
{
    windowWithDraft("changed").reset();
    struct Case
    {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        { "protected: offered only once the password is accepted",
          [&] {
              LibraryFile file(library, LibraryFile::Mode::ReadWrite);
              NoteRecord header = file.readRecord(1);
              storeText(header.title, "secret", FieldKind::Shifted);
              file.writeRecord(1, header);
              file.close();
          } },
        { "damaged header: read only",
          [&] {
              LibraryFile file(library, LibraryFile::Mode::ReadWrite);
              file.updateHeaderCount(0);
              file.close();
          } },
    };
    for (const auto &c : cases) {
        // The library is rewritten for each case so the first case's change does not carry into
        // the second.
        test::writeLibraryFile(library, { { "Alpha", "a" }, { "Beta", "b" } });
        c.make();
        const std::string before = test::readFileBytes(library);
        auto next = startWindow();
        // Two No answers are queued for whatever prompts this open shows. Neither may be the
        // restore question, the file must stay unchanged and the draft must remain for a later
        // open.
        next->prompter.answers = { Answer::No, Answer::No };
        test::openPath(*next, library);
        EXPECT_FALSE(asked(*next)) << c.what;
        EXPECT_EQ(test::readFileBytes(library), before) << c.what;
        EXPECT_EQ(draftFiles().size(), 1u) << c.what;
    }
}

TEST_F(CrashDraftTest, StartUpOpensTheLibraryACrashedWindowWasEditing)
{
    windowWithDraft("changed").reset();
    TestSession next;
    next.session.drafts.start(folder);
    test::MemorySettings settings;
    test::FakeGeometry frame;
    next.prompter.answers = { Answer::Yes };
    // With an empty path, startUp opens the library named in the draft and asks about it.
    startUp(next.ctx, settings, frame, "");
    EXPECT_EQ(next.library.paths().file, library);
    ASSERT_TRUE(asked(next));
    EXPECT_EQ(next.session.editor.bodyText, "changed");
    EXPECT_TRUE(next.state.noteDirty);
}

} // namespace
} // namespace kestrane
