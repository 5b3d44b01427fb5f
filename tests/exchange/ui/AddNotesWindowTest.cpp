// The add-notes window in the running frame.
#include "ShellWindowFixture.h"
#include "exchange/ui/F3.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <filesystem>

namespace kestrane::test {
namespace {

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

    QTest::mouseClick(window.openButton(), Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Open");
    EXPECT_EQ(files.requests[0].filter, "Kestrane files (*.dvk)|*.dvk");
    ASSERT_EQ(window.sourceList()->count(), 2);
    EXPECT_EQ(window.sourceList()->item(0)->text(), "Apple");
    EXPECT_TRUE(window.addLabel()->isEnabled());

    const QRect pear = window.sourceList()->visualItemRect(window.sourceList()->item(1));
    QTest::mouseClick(window.sourceList()->viewport(), Qt::LeftButton, {}, pear.center());
    QTest::mouseClick(window.addLabel(), Qt::LeftButton);
    EXPECT_EQ(storedNote(3), (std::pair<std::string, std::string> { "Pear", "green" }));
    EXPECT_TRUE(noteTitles().contains("Pear"));
    EXPECT_TRUE(window.isVisible()) << "the note window stays hidden while F3 shows";
    EXPECT_FALSE(editor().isVisible());
    EXPECT_FALSE(window.addLabel()->isEnabled()) << "one click adds one note";

    // "&Close Module" keeps the source; "Close" forgets it.
    window.fileMenu()->actions().front()->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(editor().isVisible());
    frame().action("addNotesFromFile")->trigger();
    EXPECT_EQ(window.sourceList()->count(), 2);
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    EXPECT_EQ(window.sourceList()->count(), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(editor().isVisible());
}

} // namespace
} // namespace kestrane::test
