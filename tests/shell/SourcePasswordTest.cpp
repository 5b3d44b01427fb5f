// A protected source of the add-notes window: the password prompt asks for it while the
// open library stays open, and the source is listed only after the right password.
#include "exchange/AddFromSource.h"
#include "exchange/SourceLibrary.h"
#include "shell/AddNotes.h"
#include "shell/PasswordPrompt.h"

#include "Fakes.h"
#include "Libraries.h"
#include "formats/Text.h"
#include "security/LibraryPassword.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {
using test::readFileBytes;

class SourcePassword : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The target is the library left open behind the prompt. Its single note "Kept" is what
        // expectTargetAsItWas later looks for in the navigator.
        target = test::openNewLibrary(t, "Open", { { "Kept", "note" } });
        list.ctx = &t.ctx;
        // Pear is written before Apple, so the later Apple, Pear listing shows that the source
        // list sorts titles instead of keeping file order.
        test::writeLibraryFile(source, { { "Pear", "green" }, { "Apple", "red" } });
        // Protects the source with the password "Open Sesame" and the reminder "the cave", which
        // the third wrong answer brings up.
        storeLibraryPassword(source, "Open Sesame", "the cave");
    }

    // The prompt asks for the source; the open library is as it was, shown and unlocked.
    void expectWaitingForTheSource()
    {
        EXPECT_TRUE(frame().passwordPromptShown);
        EXPECT_EQ(frame().passwordAskedFor, "Source.dvk");
        EXPECT_TRUE(list.titles.empty());
        EXPECT_FALSE(list.addEnabled);
        expectTargetAsItWas();
    }

    void expectTargetAsItWas()
    {
        EXPECT_TRUE(frame().visible);
        EXPECT_EQ(t.library.paths().fileTitle, "Open.dvk");
        EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Kept" });
        EXPECT_EQ(readFileBytes(target), targetBytes);
    }

    MemoryFrame &frame() { return t.session.frame; }

    test::TestSession t;
    test::FakeSourceList list;
    std::string target;
    std::string targetBytes;
    std::string source = t.dir / "Source.dvk";
};

TEST_F(SourcePassword, WrongAnswersAreToldAndTheRightOneListsTheSource)
{
    targetBytes = readFileBytes(target);
    const std::string sourceBytes = readFileBytes(source);
    // Opening a protected source returns false and only raises the prompt. passwordForMerge marks
    // the next submitted password as belonging to the source, not to the open library.
    EXPECT_FALSE(openSourceLibrary(t.ctx, list, source));
    EXPECT_TRUE(t.state.passwordForMerge);
    expectWaitingForTheSource();

    // Three wrong answers: a difference in case, an empty entry and a trailing character. Each one
    // gets a message and clears the password box.
    for (const char *typed : { "open sesame", "", "Open Sesame!" })
        submitPassword(t.ctx, typed, list);
    ASSERT_EQ(t.prompter.shown.size(), 3u);
    // Only the third failure differs: it shows the reminder under its own caption.
    EXPECT_EQ(t.prompter.shown[0].text, "Incorrect password. Please try again");
    EXPECT_EQ(t.prompter.shown[1].caption, "Error");
    EXPECT_EQ(t.prompter.shown[2].text, "the cave");
    EXPECT_EQ(t.prompter.shown[2].caption, "Password Reminder");
    EXPECT_EQ(frame().passwordBoxCleared, 3);
    expectWaitingForTheSource();

    // The surrounding spaces are ignored, so this padded entry is accepted.
    submitPassword(t.ctx, " Open Sesame ", list);
    EXPECT_FALSE(frame().passwordPromptShown);
    EXPECT_FALSE(t.state.passwordForMerge);
    EXPECT_EQ(list.titles, (std::vector<std::string> { "Apple", "Pear" }));
    EXPECT_EQ(list.selected, 0);
    EXPECT_TRUE(list.addEnabled);
    expectTargetAsItWas();
    // Reading a protected source leaves its file byte for byte as it was.
    EXPECT_EQ(readFileBytes(source), sourceBytes);

    // The note chosen at row 0, Apple, goes into the open library as its third stored record.
    ASSERT_TRUE(addChosenSourceNote(t.ctx, list));
    EXPECT_EQ(test::storedTitle(target, 3), "Apple");
}

TEST_F(SourcePassword, CancelOnlyClosesThePrompt)
{
    targetBytes = readFileBytes(target);
    openSourceLibrary(t.ctx, list, source);
    // Cancel clears passwordForMerge as well, and shows no message.
    cancelPasswordPrompt(t.ctx);
    EXPECT_FALSE(frame().passwordPromptShown);
    EXPECT_FALSE(t.state.passwordForMerge);
    EXPECT_TRUE(t.prompter.shown.empty());
    EXPECT_TRUE(list.titles.empty());
    expectTargetAsItWas();
}

TEST_F(SourcePassword, AnOlderClearPasswordOpensTheSourceAndStaysAsItIs)
{
    test::writeClearPassword(source, "Old Pass", "hint");
    const std::string sourceBytes = readFileBytes(source);
    openSourceLibrary(t.ctx, list, source);
    submitPassword(t.ctx, "Old Pass", list);
    EXPECT_EQ(list.titles, (std::vector<std::string> { "Apple", "Pear" }));
    EXPECT_TRUE(readFileBytes(source) == sourceBytes) << "the source is never written";
    // The encoded clear password is still in the file, so opening does not upgrade the older form.
    EXPECT_NE(readFileBytes(source).find(encodeText("Old Pass")), std::string::npos);
}

TEST_F(SourcePassword, AnotherSourceOrCloseWithdrawsThePrompt)
{
    const std::string other = t.dir / "Other.dvk";
    test::writeLibraryFile(other, { { "Fig" } });
    openSourceLibrary(t.ctx, list, source);
    // Opening an unprotected source while the prompt waits withdraws the prompt and lists the new
    // source at once.
    ASSERT_TRUE(openSourceLibrary(t.ctx, list, other));
    EXPECT_FALSE(frame().passwordPromptShown);
    EXPECT_FALSE(t.state.passwordForMerge);
    EXPECT_EQ(list.titles, std::vector<std::string> { "Fig" });

    openSourceLibrary(t.ctx, list, source);
    closeSourceLibrary(t.ctx, list);
    EXPECT_FALSE(frame().passwordPromptShown);
    EXPECT_FALSE(t.state.passwordForMerge);
}

} // namespace
} // namespace kestrane
