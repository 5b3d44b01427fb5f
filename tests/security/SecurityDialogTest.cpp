// The security dialog's logic, with its window kept in memory.
#include "shell/SecurityDialog.h"

#include "Fakes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "security/LibraryPassword.h"
#include "shell/Notes.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {
using test::readFileBytes;

// Keeps the dialog's entries in fields, so tests set what the user typed and read back what the
// dialog logic wrote. setEntries clears both password entries before it sets the reminder.
class MemorySecurityDialog : public SecurityView
{
public:
    std::string newPassword() const override { return entered; }
    std::string repeatedPassword() const override { return repeated; }
    std::string reminder() const override { return reminderText; }
    void setEntries(const std::string &text) override
    {
        clearPasswords();
        reminderText = text;
    }
    void clearPasswords() override { entered = repeated = ""; }
    void showDialog() override { shown = true; }
    void hideDialog() override { shown = false; }

    std::string entered;
    std::string repeated;
    std::string reminderText;
    bool shown = false;
};

class SecurityDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { path = test::openNewLibrary(t, "Lib", { { "Note", "Body" } }); }

    // Sets the entries directly. Tests call it after openSecurityDialog, because opening clears
    // the password entries.
    void type(const std::string &password, const std::string &repeat, const std::string &reminder)
    {
        dialog.entered = password;
        dialog.repeated = repeat;
        dialog.reminderText = reminder;
    }

    test::TestSession t;
    MemorySecurityDialog dialog;
    std::string path;
};

TEST_F(SecurityDialogTest, OpensWithTheStoredReminderOrTheExample)
{
    // With stayOnTop set, opening the dialog pushes the frame to the bottom and raises the
    // security window to the top.
    t.state.stayOnTop = 1;
    dialog.entered = dialog.repeated = "left over";
    openSecurityDialog(t.ctx, dialog);
    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.entered, "");
    EXPECT_EQ(dialog.repeated, "");
    // When no password is stored, the reminder box holds the example text.
    EXPECT_EQ(dialog.reminderText, "Example: mother's maiden name");
    EXPECT_EQ(t.desktop.bottom, std::vector { AppWindow::Frame });
    EXPECT_EQ(t.desktop.topmost, std::vector { AppWindow::Security });

    // A stored reminder with a CRLF break comes back unchanged when the dialog is opened.
    storeLibraryPassword(path, "pw", "First pet\r\nand street");
    openSecurityDialog(t.ctx, dialog);
    EXPECT_EQ(dialog.reminderText, "First pet\r\nand street");
    EXPECT_EQ(dialog.entered, "") << "the stored password is never shown";
}

TEST_F(SecurityDialogTest, EntriesThatDifferOnlyByATrailingBlankAreRefused)
{
    const std::string before = readFileBytes(path);
    // The entries are typed again after opening, because opening clears them. The entries are
    // compared untrimmed, so "secret" and "secret " differ.
    type("secret", "secret ", "hint");
    openSecurityDialog(t.ctx, dialog);
    type("secret", "secret ", "hint");
    storePassword(t.ctx, dialog);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "Passwords don't match. Please re-enter.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Error");
    EXPECT_EQ(dialog.entered, "");
    EXPECT_EQ(dialog.repeated, "");
    // A mismatch clears both password entries but keeps the reminder, leaves the dialog open and
    // writes nothing.
    EXPECT_EQ(dialog.reminderText, "hint");
    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(readFileBytes(path) == before);
}

TEST_F(SecurityDialogTest, TheConfirmationShowsTheTrimmedPasswordAndCancelKeepsTheEntries)
{
    const std::string before = readFileBytes(path);
    openSecurityDialog(t.ctx, dialog);
    // The message shows the password trimmed: its trailing blank is gone, and the two blanks after
    // "Password:" are the message's own.
    type(" Open Sesame ", " Open Sesame ", "cave");
    t.prompter.answers = { Answer::Cancel };
    storePassword(t.ctx, dialog);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "You must use the following password to open this file. \r\n\r\nPassword:  Open "
              "Sesame\r\n\r\nIf you want to make this change, click OK.  If you do not want to "
              "make this change, click Cancel.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Warning!");
    EXPECT_EQ(t.prompter.shown[0].buttons, Buttons::OkCancel);
    EXPECT_TRUE(dialog.shown);
    // Cancel on the confirmation keeps the entries as typed and leaves the dialog open.
    EXPECT_EQ(dialog.entered, " Open Sesame ");
    EXPECT_TRUE(readFileBytes(path) == before);
}

TEST_F(SecurityDialogTest, OkStoresTheHashAndTheReminderAndShowsTheNoteWindow)
{
    t.state.stayOnTop = 1;
    openSecurityDialog(t.ctx, dialog);
    // Cleared so that the check below sees only what storing raises to the top.
    t.desktop.topmost.clear();
    type("Open Sesame", "Open Sesame", "  cave  ");
    t.prompter.answers = { Answer::Ok };
    // OK hides the dialog, shows the note window, raises the frame, and stores the reminder
    // trimmed to "cave".
    storePassword(t.ctx, dialog);
    EXPECT_FALSE(dialog.shown);
    EXPECT_TRUE(t.session.editor.visible);
    EXPECT_EQ(t.desktop.topmost, std::vector { AppWindow::Frame });
    EXPECT_EQ(readFileBytes(path).find(encodeText("Open Sesame")), std::string::npos);
    EXPECT_TRUE(checkPassword(path, "Open Sesame", ClearPassword::Keep).right);
    EXPECT_EQ(readPasswordSettings(path).reminder, "cave");

    // The header written is the program's own: the next save does not take it for a change
    // made by another program.
    t.session.editor.setBody("Changed body");
    EXPECT_TRUE(saveCurrentNote(t.ctx));
    // The save raises no message beyond the one confirmation, and the new body lands in record 2.
    EXPECT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(test::storedBody(path, 2), "Changed body");
}

TEST_F(SecurityDialogTest, ClearAndOkRemovesTheProtection)
{
    storeLibraryPassword(path, "pw", "hint");
    openSecurityDialog(t.ctx, dialog);
    // With every entry empty, OK removes the protection, so reopening the file shows no prompt.
    type("", "", "");
    t.prompter.answers = { Answer::Ok };
    storePassword(t.ctx, dialog);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "No password is required to open this file.");
    EXPECT_FALSE(readPasswordSettings(path).isProtected);

    test::openPath(t, path);
    EXPECT_FALSE(t.session.frame.passwordPromptShown);
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "Note" });
}

TEST_F(SecurityDialogTest, ALibraryOpenForReadingOnlyIsNotWritten)
{
    // The damaged header count makes the library open for reading only.
    test::damageHeaderCount(path);
    test::openPath(t, path);
    t.prompter.shown.clear(); // the library's own warning that it is damaged
    const std::string before = readFileBytes(path);
    openSecurityDialog(t.ctx, dialog);
    type("pw", "pw", "");
    t.prompter.answers = { Answer::Ok };
    storePassword(t.ctx, dialog);
    // The confirmation comes first, then the refusal; the dialog stays open and the file is not
    // touched.
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[1].text,
              "The password could not be stored.\nThe library is open for reading only: its "
              "header does not say how many notes it holds.");
    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(readFileBytes(path) == before);
}

TEST_F(SecurityDialogTest, AFileThatCannotBeWrittenIsToldAndTheDialogStays)
{
    openSecurityDialog(t.ctx, dialog);
    type("pw", "pw", "");
    t.prompter.answers = { Answer::Ok };
    std::filesystem::remove(path);
    // A directory now stands at the path, so the write fails; the refusal is shown and the dialog
    // stays.
    std::filesystem::create_directory(path);
    storePassword(t.ctx, dialog);
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_TRUE(t.prompter.shown[1].text.starts_with("The password could not be stored.\n"))
        << t.prompter.shown[1].text;
    EXPECT_TRUE(dialog.shown);
}

TEST_F(SecurityDialogTest, CancelStoresNothing)
{
    const std::string before = readFileBytes(path);
    t.state.stayOnTop = 1;
    openSecurityDialog(t.ctx, dialog);
    t.desktop.topmost.clear();
    type("pw", "pw", "hint");
    // Cancel hides the dialog and raises the frame, showing no message and writing nothing.
    cancelSecurityDialog(t.ctx, dialog);
    EXPECT_FALSE(dialog.shown);
    EXPECT_EQ(t.desktop.topmost, std::vector { AppWindow::Frame });
    EXPECT_TRUE(t.prompter.shown.empty());
    EXPECT_TRUE(readFileBytes(path) == before);
}

} // namespace
} // namespace kestrane
