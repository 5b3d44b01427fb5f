// The File menu's import and export commands in the running frame.
#include "ShellWindowFixture.h"
#include "shell/Toolbar.h"
#include "shell/ui/Libname.h"

#include <QAction>
#include <filesystem>

namespace kestrane::test {
namespace {

// Import asks for the library name first, then for the text file; the notes appear in title order,
// with the first note's body in the editor.
TEST_F(ShellWindows, ImportTabFileBuildsTheLibraryNamedInTheDialog)
{
    const std::string text = dir / "rows.txt";
    writeFileBytes(text, "Zebra\tstripes\r\nAnt\tsmall\r\n");
    files.openAnswers.push_back(text);
    frame().action("importTabFile")->trigger();
    Libname *dialog = frame().libnameDialog();
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClicks(dialog->nameBox(), "Animals");
    QTest::keyClick(dialog->nameBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Open");
    EXPECT_EQ(frame().windowTitle(), "Kestrane - Animals.dvk");
    EXPECT_EQ(noteTitles(), (QStringList { "Ant", "Zebra" }));
    EXPECT_EQ(editor().bodyBox()->toPlainText(), "small");
    // A category.log is created in the new library's folder.
    EXPECT_TRUE(std::filesystem::exists(state().libraryRootPath + "Animals Library/category.log"));

    // The same dialog afterwards makes an empty library again.
    frame().action("newFile")->trigger();
    dialog->nameBox()->setText("Plain");
    dialog->ok();
    EXPECT_EQ(noteTitles(), QStringList { "Enter Subject Title" });
    EXPECT_EQ(files.requests.size(), 1u);
}

TEST_F(ShellWindows, PasteCopiedTextFillsTheOpenLibrary)
{
    // The queued Yes answers the prompt shown before the pasted rows replace the open library's
    // notes.
    clipboard.content = "Ada\tLondon\r\nGrace\tNew York\r\n";
    prompter.answers.push_back(Answer::Yes);
    frame().action("pasteCopiedText")->trigger();
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().caption, "Please Note!");
    EXPECT_EQ(noteTitles(), (QStringList { "Ada", "Grace" }));
    EXPECT_EQ(editor().bodyBox()->toPlainText(), "London");
    EXPECT_EQ(storedNote(3), (std::pair<std::string, std::string> { "Grace", "New York" }));
}

TEST_F(ShellWindows, ExportTabFileWritesTheListedNotes)
{
    // A fresh fixture holds only the placeholder note, which is written as one line.
    const std::string out = dir / "notes.txt";
    files.saveAnswers.push_back(out);
    frame().action("exportTabFile")->trigger();
    EXPECT_EQ(readFileBytes(out),
              "Enter Subject Title\tThis is a temporary file. Please save with a new name.\r\n");
}

// Windows-1252 export writes references, which other programs read as text; the UTF-8
// choice writes the characters themselves.
TEST_F(ShellWindows, ExportWritesReferencesOrInUtf8TheCharacters)
{
    editor().titleBox()->setText(QString::fromUtf8("Caf\u00E9 \u65E5\u672C"));
    editor().bodyBox()->setPlainText(QString::fromUtf8("\u0395\u03BB \U0001F600 \u00FF"));
    // Saving stores the edited note so that the export sees it.
    clickButton(SaveButton);
    const std::string cp1252 = dir / "cp1252.txt";
    const std::string utf8 = dir / "utf8.txt";
    // Answers are used in order: the first export gets cp1252 and the second gets utf8.
    files.saveAnswers = { cp1252, utf8 };
    frame().action("exportTabFile")->trigger();
    frame().action("exportTabFileUtf8")->trigger();
    // Characters outside Windows-1252 become decimal references, and 255 does too, as on import.
    EXPECT_EQ(readFileBytes(cp1252), "Caf\xE9 &#26085;&#26412;\t&#917;&#955; &#128512; &#255;\r\n");
    EXPECT_EQ(readFileBytes(utf8), "Caf\u00E9 \u65E5\u672C\t\u0395\u03BB \U0001F600 \u00FF\r\n");
}

} // namespace
} // namespace kestrane::test
