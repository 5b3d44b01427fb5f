// The add-notes window in the running frame.
#include "ShellWindowFixture.h"
#include "exchange/ui/F3.h"
#include "security/LibraryPassword.h"
#include "security/ui/Password.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <filesystem>

namespace kestrane::test {
namespace {

// Opening the window hides the note editor, and add stays disabled until a source is loaded.
TEST_F(ShellWindows, AddNotesWindowAddsTheChosenNoteAndStaysInFront)
{
    const std::string source = dir / "Source.dvk";
    writeLibraryFile(source, { { "Pear", "green" }, { "Apple", "red" } });
    files.openAnswers.push_back(source);
    frame().action("addNotesFromFile")->trigger();
    F3 &window = *frame().addNotesWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(editor().isVisible());
    EXPECT_FALSE(window.addLabel()->isEnabled());

    // The open button asks the test file dialog, which answers with the queued source path.
    QTest::mouseClick(window.openButton(), Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Open");
    EXPECT_EQ(files.requests[0].filter, "Kestrane files (*.dvk)|*.dvk");
    ASSERT_EQ(window.sourceList()->count(), 2);
    // The list is in title order, so Apple is row 0 and Pear is row 1.
    EXPECT_EQ(window.sourceList()->item(0)->text(), "Apple");
    EXPECT_TRUE(window.addLabel()->isEnabled());

    const QRect pear = window.sourceList()->visualItemRect(window.sourceList()->item(1));
    QTest::mouseClick(window.sourceList()->viewport(), Qt::LeftButton, {}, pear.center());
    QTest::mouseClick(window.addLabel(), Qt::LeftButton);
    // Pear is appended to the open library as record 3.
    EXPECT_EQ(storedNote(3), (std::pair<std::string, std::string> { "Pear", "green" }));
    EXPECT_TRUE(noteTitles().contains("Pear"));
    EXPECT_TRUE(window.isVisible()) << "the note window stays hidden while F3 shows";
    EXPECT_FALSE(editor().isVisible());
    EXPECT_FALSE(window.addLabel()->isEnabled()) << "one click adds one note";

    // "&Close Module" keeps the source; "Close" forgets it.
    window.fileMenu()->actions().front()->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(editor().isVisible());
    // Reopening after Close Module lists both notes again without another open.
    frame().action("addNotesFromFile")->trigger();
    EXPECT_EQ(window.sourceList()->count(), 2);
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    EXPECT_EQ(window.sourceList()->count(), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(editor().isVisible());
}

// A password on the source must leave the open library alone, so the title and note list are
// compared after each step.
TEST_F(ShellWindows, AProtectedSourceIsAskedForBesideTheOpenLibrary)
{
    const std::string source = dir / "Source.dvk";
    writeLibraryFile(source, { { "Pear", "green" }, { "Apple", "red" } });
    storeLibraryPassword(source, "Open Sesame", "the cave");
    const QString openTitle = frame().windowTitle();
    const QStringList openNotes = noteTitles();
    frame().action("addNotesFromFile")->trigger();
    F3 &window = *frame().addNotesWindow();
    Password &prompt = app->password;
    QLineEdit *box = prompt.passwordBox();

    // Cancel closes the prompt and nothing else.
    files.openAnswers.push_back(source);
    QTest::mouseClick(window.openButton(), Qt::LeftButton);
    ASSERT_TRUE(prompt.isVisible());
    EXPECT_EQ(prompt.windowTitle(), "Kestrane Security");
    EXPECT_EQ(prompt.fileLabel()->text(), "Source.dvk");
    EXPECT_EQ(box->text(), "Password Required");
    EXPECT_TRUE(frame().isVisible());
    QTest::mouseClick(prompt.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.sourceList()->count(), 0);
    EXPECT_EQ(frame().windowTitle(), openTitle);
    EXPECT_EQ(noteTitles(), openNotes);

    files.openAnswers.push_back(source);
    QTest::mouseClick(window.openButton(), Qt::LeftButton);
    ASSERT_TRUE(prompt.isVisible());
    // A password typed in the wrong case shows the error, clears the box and loads nothing.
    QTest::keyClicks(box, "open sesame");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Incorrect password. Please try again");
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(window.sourceList()->count(), 0);

    QTest::keyClicks(box, "Open Sesame");
    // The submit button accepts as Return does, and a correct password loads the source into the
    // still-open window.
    QTest::mouseClick(prompt.submitButton(), Qt::LeftButton);
    EXPECT_FALSE(prompt.isVisible());
    ASSERT_EQ(window.sourceList()->count(), 2);
    EXPECT_EQ(window.sourceList()->item(0)->text(), "Apple");
    EXPECT_TRUE(window.addLabel()->isEnabled());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(frame().windowTitle(), openTitle);
    EXPECT_EQ(noteTitles(), openNotes);
}

} // namespace
} // namespace kestrane::test
