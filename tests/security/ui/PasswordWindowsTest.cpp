// The password prompt and the security dialog in the running program.
#include "Libraries.h"
#include "ShellWindowFixture.h"
#include "security/LibraryPassword.h"
#include "security/ui/Password.h"
#include "security/ui/Security.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kestrane::test {
namespace {

// Builds on the shell-window fixture. Its files.openAnswers scripts the paths the Open File dialog
// returns, and its prompter records every message box shown and answers them from a queue.
class PasswordWindows : public ShellWindows
{
protected:
    // A protected library beside the root folder, chosen with Open File.
    void openLockedLibrary()
    {
        // The two notes are written out of alphabetical order, so the list order checked after
        // opening comes from the program and not from the file.
        writeLibraryFile(locked, { { "Zebra", "z" }, { "Apple", "a" } });
        storeLibraryPassword(locked, "Open Sesame", "the cave");
        // This is queued before the trigger because the Open File action takes its path from this
        // list when it runs.
        files.openAnswers = { locked };
        frame().action("openFile")->trigger();
    }

    Password &prompt() { return app->password; }
    // This dereferences the frame's dialog pointer. Every test here calls it only after triggering
    // setPassword.
    Security &dialog() { return *frame().securityDialog(); }
    // Buttons are found by object name. In these tests Command1 sets the password, Command2
    // cancels and Command3 clears.
    QPushButton *dialogButton(const char *name) { return dialog().findChild<QPushButton *>(name); }

    std::string locked = dir / "Locked.dvk";
};

// Types one character as a keyboard would, whatever it is.
void typeCharacter(QWidget *box, const QString &character)
{
    // With Qt::Key_unknown the event carries only its text, so the box judges the character
    // itself. sendEvent delivers it at once, so the text can be checked on the next line.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(box, &press);
}

TEST_F(PasswordWindows, ThePromptStandsAloneUntilEnterSubmitsTheRightPassword)
{
    openLockedLibrary();
    // This is an ASSERT because every later step works inside the prompt.
    ASSERT_TRUE(prompt().isVisible());
    // The main frame stays hidden while the prompt is up.
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(prompt().windowTitle(), "Kestrane Security");
    EXPECT_FALSE(prompt().windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(prompt().fileLabel()->text(), "Locked.dvk");
    EXPECT_EQ(prompt().focusWidget(), prompt().passwordBox());
    QLineEdit *box = prompt().passwordBox();
    // The hint sits in the box as real text with normal echo. Typing replaces it, and the box then
    // masks what follows.
    EXPECT_EQ(box->text(), "Password Required");
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);

    QTest::keyClicks(box, "Open Sesame");
    EXPECT_EQ(box->text(), "Open Sesame");
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    QTest::keyClick(box, Qt::Key_Return);
    // A correct password opens the library without any message box.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().windowTitle(), "Kestrane - Locked.dvk");
    EXPECT_EQ(noteTitles(), (QStringList { "Apple", "Zebra" }));
}

TEST_F(PasswordWindows, AWrongPasswordEmptiesTheBoxAndCancelOpensTheTemporaryLibrary)
{
    openLockedLibrary();
    QLineEdit *box = prompt().passwordBox();
    QTest::keyClicks(box, "open sesame");
    // The submit button is checked for the same path that Enter takes.
    QTest::mouseClick(prompt().submitButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Incorrect password. Please try again");
    // After a wrong password the box is emptied, so the next try starts blank.
    EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(prompt().isVisible());
    EXPECT_FALSE(frame().isVisible());

    prompt().close();
    // A close request from outside is refused, so only Cancel or Escape can dismiss the prompt.
    EXPECT_TRUE(prompt().isVisible()) << "the prompt cannot be closed from its frame";
    QTest::mouseClick(prompt().cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_TRUE(frame().isVisible());
    // Cancel falls back to the temporary library, which holds one note with the placeholder title.
    EXPECT_EQ(frame().windowTitle(), "Kestrane - Temp.dvk");
    EXPECT_EQ(noteTitles(), QStringList { "Enter Subject Title" });

    // Escape answers as Cancel does.
    files.openAnswers = { locked };
    frame().action("openFile")->trigger();
    ASSERT_TRUE(prompt().isVisible());
    QTest::keyClick(prompt().passwordBox(), Qt::Key_Escape);
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_EQ(frame().windowTitle(), "Kestrane - Temp.dvk");
}

TEST_F(PasswordWindows, PasswordBoxesTakeSixtyWindows1252CharactersAtMost)
{
    openLockedLibrary();
    frame().action("setPassword")->trigger();
    // All three boxes keep the same rule, so one loop checks each of them, and the object name
    // labels any failure.
    for (QLineEdit *box :
         { prompt().passwordBox(), dialog().passwordBox(), dialog().repeatBox() }) {
        box->clear();
        typeCharacter(box, "\u20AC"); // the euro sign is Windows-1252's 0x80
        typeCharacter(box, "\u0141"); // "Ł" is not in Windows-1252
        // A character outside the Basic Multilingual Plane is refused as well.
        typeCharacter(box, "\U0001F511");
        // Of the three characters typed, only the euro sign is kept.
        EXPECT_EQ(box->text(), "\u20AC") << box->objectName().toStdString();
        QTest::keyClicks(box, QString(61, 'k'));
        // The box already holds the euro sign, so only 59 of the 61 keystrokes are kept, for a
        // total of 60.
        EXPECT_EQ(box->text().size(), 60) << box->objectName().toStdString();
    }
}

TEST_F(PasswordWindows, TheSecurityDialogSetsAndClearRemovesThePassword)
{
    frame().action("setPassword")->trigger();
    ASSERT_TRUE(dialog().isVisible());
    // The dialog is not modal, so the frame stays usable while it is open.
    EXPECT_FALSE(dialog().isModal());
    EXPECT_TRUE(frame().isEnabled());
    EXPECT_EQ(dialog().windowTitle(), "Security");
    // The example reminder is shown as the box's own text.
    EXPECT_EQ(dialog().reminderBox()->toPlainText(), "Example: mother's maiden name");
    QStringList texts;
    for (const QLabel *label : dialog().findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Repeat Password"));
    EXPECT_TRUE(texts.join(" ").contains("It does not encrypt the notes"))
        << texts.join("|").toStdString();

    QTest::keyClicks(dialog().passwordBox(), "Open Sesame");
    QTest::keyClicks(dialog().repeatBox(), "Open Sesame");
    dialog().reminderBox()->setPlainText("the cave\nby the sea");
    // This answers the confirmation message box that OK raises.
    prompter.answers = { Answer::Ok };
    QTest::mouseClick(dialogButton("Command1"), Qt::LeftButton);
    // The confirmation message spells out the new password.
    EXPECT_NE(prompter.shown.back().text.find("Password:  Open Sesame"), std::string::npos);
    EXPECT_FALSE(dialog().isVisible());
    const std::string path = library().paths().file;
    EXPECT_TRUE(checkPassword(path, "Open Sesame", ClearPassword::Keep).right);
    // The box's line breaks are LF, but the reminder is stored with CRLF.
    EXPECT_EQ(readPasswordSettings(path).reminder, "the cave\r\nby the sea");

    frame().action("setPassword")->trigger();
    // When read back into the box, the CRLF turns into LF again.
    EXPECT_EQ(dialog().reminderBox()->toPlainText(), "the cave\nby the sea");
    // The password itself is never shown again; only the reminder is.
    EXPECT_EQ(dialog().passwordBox()->text(), "");
    QTest::mouseClick(dialogButton("Command3"), Qt::LeftButton);
    EXPECT_EQ(dialog().reminderBox()->toPlainText(), "");
    // Clear also puts the focus back in the password box.
    EXPECT_EQ(dialog().focusWidget(), dialog().passwordBox());
    prompter.answers = { Answer::Ok };
    QTest::mouseClick(dialogButton("Command1"), Qt::LeftButton);
    // Confirming with an empty password removes the protection and says so.
    EXPECT_EQ(prompter.shown.back().text, "No password is required to open this file.");
    EXPECT_FALSE(readPasswordSettings(path).isProtected);
}

TEST_F(PasswordWindows, CancelLeavesTheLibraryAsItWas)
{
    // The raw bytes are captured so that any write during Cancel would show.
    const std::string before = readFileBytes(library().paths().file);
    frame().action("setPassword")->trigger();
    QTest::keyClicks(dialog().passwordBox(), "pw");
    QTest::keyClicks(dialog().repeatBox(), "pw");
    QTest::mouseClick(dialogButton("Command2"), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(prompter.shown.empty());
    // A byte-for-byte compare shows that Cancel wrote nothing to the file.
    EXPECT_TRUE(readFileBytes(library().paths().file) == before);
}

} // namespace
} // namespace kestrane::test
