// Opening a protected library: the prompt's Submit and Cancel, with memory windows.
#include "shell/PasswordPrompt.h"

#include "Fakes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "security/LibraryPassword.h"
#include "security/PasswordHash.h"
#include "shell/OpenLibrary.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {
using test::readFileBytes;

// Opens the library "Other" first, then writes Locked.dvk with two notes, protects it and opens
// its path. Every test therefore starts with the prompt waiting while Other's note list is still
// shown; list is the source list that submitPassword is given.
class PasswordPromptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::openNewLibrary(t, "Other", { { "Other note", "" } });
        path = t.root() + "Locked.dvk";
        test::writeLibraryFile(path, { { "Zebra", "z" }, { "Apple", "a" } });
        storeLibraryPassword(path, "Open Sesame", "the cave");
        test::openPath(t, path);
    }

    // The prompt waits and nothing of the library is shown.
    void expectLocked()
    {
        // The prompt is up, the frame is hidden, and the navigator still lists only Other's note.
        EXPECT_TRUE(frame().passwordPromptShown);
        EXPECT_FALSE(frame().visible);
        EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Other note" });
    }

    MemoryFrame &frame() { return t.session.frame; }

    test::TestSession t;
    test::FakeSourceList list;
    std::string path;
};

TEST_F(PasswordPromptTest, TheRightPasswordWithOrWithoutBlanksLoadsTheLibrary)
{
    EXPECT_EQ(frame().passwordAskedFor, "Locked.dvk");
    expectLocked();
    // The blanks are trimmed, no message is shown, the notes appear sorted as Apple then Zebra,
    // and the first of them is loaded into the editor.
    submitPassword(t.ctx, "  Open Sesame ", list);
    EXPECT_TRUE(t.prompter.shown.empty());
    EXPECT_FALSE(frame().passwordPromptShown);
    EXPECT_TRUE(frame().visible);
    EXPECT_TRUE(t.session.navigator.visible);
    EXPECT_TRUE(t.session.editor.visible);
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "Apple", "Zebra" }));
    EXPECT_EQ(t.session.editor.titleText, "Apple");
    EXPECT_EQ(frame().caption, "Kestrane - Locked.dvk");
    // The category file lies in a folder named after the library, here "Locked Library".
    EXPECT_EQ(t.library.paths().categoryFile, t.root() + "Locked Library/category.log");
}

TEST_F(PasswordPromptTest, WrongPasswordsNeverLoadAndFromTheThirdOnTheReminderIsShown)
{
    // Four wrong answers, the empty one among them: the first two get the error message, the third
    // and fourth get the reminder, and the box is cleared after each one.
    for (const char *typed : { "open sesame", "Open Sesame!", "", "OPEN SESAME" })
        submitPassword(t.ctx, typed, list);
    ASSERT_EQ(t.prompter.shown.size(), 4u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(t.prompter.shown[i].text, "Incorrect password. Please try again");
        EXPECT_EQ(t.prompter.shown[i].caption, "Error");
    }
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(t.prompter.shown[i].text, "the cave");
        EXPECT_EQ(t.prompter.shown[i].caption, "Password Reminder");
    }
    EXPECT_EQ(frame().passwordBoxCleared, 4);
    expectLocked();

    // Earlier wrong answers do not block a later right one.
    submitPassword(t.ctx, "Open Sesame", list);
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "Apple", "Zebra" }));
}

TEST_F(PasswordPromptTest, AnEmptyReminderIsAnEmptyMessage)
{
    // The reminder is overwritten with an empty one, so the third failure shows an empty text
    // under the reminder caption.
    storeLibraryPassword(path, "pw", "");
    for (int i = 0; i < 3; ++i)
        submitPassword(t.ctx, "no", list);
    EXPECT_EQ(t.prompter.shown.back().text, "");
    EXPECT_EQ(t.prompter.shown.back().caption, "Password Reminder");
}

TEST_F(PasswordPromptTest, TheAttemptsCountAfreshEachTimeThePromptIsShown)
{
    submitPassword(t.ctx, "no", list);
    submitPassword(t.ctx, "no", list);
    // Reopening the path shows the prompt again and restarts the count, so the third failure
    // overall is only the first one since, and gets the error message.
    test::openPath(t, path);
    submitPassword(t.ctx, "no", list);
    EXPECT_EQ(t.prompter.shown.back().text, "Incorrect password. Please try again");
}

TEST_F(PasswordPromptTest, CancelOpensTheTemporaryLibrary)
{
    // Cancel loads Temp.dvk, whose single note has the default title.
    cancelPasswordPrompt(t.ctx);
    EXPECT_FALSE(frame().passwordPromptShown);
    EXPECT_TRUE(frame().visible);
    EXPECT_EQ(t.library.paths().fileTitle, "Temp.dvk");
    EXPECT_EQ(frame().caption, "Kestrane - Temp.dvk");
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Enter Subject Title" });
}

TEST_F(PasswordPromptTest, AnOlderClearPasswordOpensOnceAndIsThenKeptAsAHash)
{
    // The clear password is written after SetUp, so the path is opened again for the prompt to
    // read the new field.
    test::writeClearPassword(path, "Old Pass", "hint");
    test::openPath(t, path);
    submitPassword(t.ctx, "old pass", list);
    // A wrong answer leaves the clear text in the file; only the right one replaces it with a hash
    // that still checks.
    EXPECT_NE(readFileBytes(path).find(encodeText("Old Pass")), std::string::npos);
    submitPassword(t.ctx, "Old Pass", list);
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "Apple", "Zebra" }));
    EXPECT_EQ(readFileBytes(path).find(encodeText("Old Pass")), std::string::npos);
    EXPECT_TRUE(checkPassword(path, "Old Pass", ClearPassword::Keep).right);
}

TEST_F(PasswordPromptTest, ALibraryOpenForReadingOnlyKeepsItsOlderClearPassword)
{
    test::writeClearPassword(path, "Old Pass", "hint");
    // The damaged header count makes the library open for reading only; the right clear password
    // still loads it, and the file stays byte for byte the same.
    test::damageHeaderCount(path);
    const std::string before = readFileBytes(path);
    test::openPath(t, path);
    submitPassword(t.ctx, "Old Pass", list);
    EXPECT_EQ(frame().caption, "Kestrane - Locked.dvk (read only)");
    EXPECT_FALSE(t.session.navigator.noteList.empty());
    EXPECT_TRUE(readFileBytes(path) == before);
}

TEST_F(PasswordPromptTest, OpenFileHandsAProtectedLibraryToThePrompt)
{
    cancelPasswordPrompt(t.ctx);
    // Cleared so that the check below proves openLibraryDialog asked for the password; openAnswers
    // supplies the path the open dialog returns.
    frame().passwordAskedFor.clear();
    t.files.openAnswers = { path };
    openLibraryDialog(t.ctx);
    EXPECT_EQ(frame().passwordAskedFor, "Locked.dvk");
    EXPECT_TRUE(frame().passwordPromptShown);
    EXPECT_FALSE(frame().visible);
    submitPassword(t.ctx, "Open Sesame", list);
    EXPECT_EQ(frame().caption, "Kestrane - Locked.dvk");
    EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "Apple", "Zebra" }));
}

TEST_F(PasswordPromptTest, ALibraryThatVanishedWhileThePromptWaitedEndsInTheTemporaryOne)
{
    // The file is removed while the prompt waits: the one message starts with the could-not-open
    // text, the prompt closes and the temporary library is loaded.
    std::filesystem::remove(path);
    submitPassword(t.ctx, "Open Sesame", list);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_TRUE(t.prompter.shown[0].text.starts_with("The library could not be opened.\n"));
    EXPECT_FALSE(frame().passwordPromptShown);
    EXPECT_EQ(t.library.paths().fileTitle, "Temp.dvk");
    EXPECT_TRUE(frame().visible);
}

} // namespace
} // namespace kestrane
