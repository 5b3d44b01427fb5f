// Edit › Restore Deleted Notes: a deleted note comes back whole, in the window.
#include "Libraries.h"
#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "attachments/AttachmentFolder.h"
#include "attachments/ui/AttachmentTree.h"
#include "shell/AttachmentPanels.h"
#include "shell/CommandLine.h"
#include "shell/DeletedNotesDialog.h"
#include "shell/ui/BodyBox.h"
#include "shell/ui/DeletedNotes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <sstream>

namespace kestrane::test {
namespace {

class DeletedNotesWindow : public ShellWindows
{
protected:
    // Makes a library Trips with two notes, registers the Travel category through the command-line
    // tool, and opens the library by the Open action, answered by the fake file dialog.
    void openTrips()
    {
        const std::string path = writeLibrary(
            dir.path(), "Trips", { { "Coast", "Sea and sand", "Travel" }, { "Hills", "Walks" } });
        std::istringstream in;
        std::ostringstream out, err;
        ASSERT_EQ(runCommandLine({ "category", "add", path, "Travel" }, in, out, err), 0);
        files.openAnswers = { path };
        frame().action("openFile")->trigger();
        ASSERT_EQ(noteTitles(), (QStringList { "Coast", "Hills" }));
    }
    DeletedNotes &dialog() { return *frame().deletedNotesDialog(); }
    QStringList listed()
    {
        QStringList lines;
        for (int i = 0; i < dialog().list()->count(); ++i)
            lines << dialog().list()->item(i)->text();
        return lines;
    }
};

TEST_F(DeletedNotesWindow, ADeletedNoteComesBackWithItsCategoryAndFiles)
{
    openTrips();
    clickNote(0);
    // An attachment is written into Coast's folder before the delete, so the restore must bring
    // back files as well as text and category.
    ASSERT_TRUE(ensureAttachmentFolder(app->ctx));
    writeFileBytes(currentAttachmentFolder(app->ctx).value_or("") + "map.txt", "map");
    frame().action("deleteNote")->trigger();
    ASSERT_EQ(noteTitles(), QStringList { "Hills" });

    frame().action("restoreDeleted")->trigger();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().windowTitle(), "Deleted Notes");
    ASSERT_EQ(listed().size(), 1);
    // Each listed line ends with three spaces and the title; what comes before them is not
    // checked.
    EXPECT_TRUE(listed().front().endsWith("   Coast")) << listed().front().toStdString();

    // Command1 restores the chosen note. The note returns to the list and the editor, and the
    // dialog is left empty with its restore button off.
    dialog().findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(noteTitles(), (QStringList { "Coast", "Hills" }));
    EXPECT_EQ(editor().titleBox()->text(), "Coast");
    EXPECT_EQ(editor().bodyBox()->toPlainText(), "Sea and sand");
    EXPECT_EQ(library().table()[0].category, "Travel");
    editor().openDrawer(Jotlets::FilesDrawer);
    AttachmentTree &files = *editor().tree(Jotlets::FilesDrawer);
    ASSERT_GE(files.topLevelItemCount(), 1);
    EXPECT_EQ(files.topLevelItem(0)->text(0), "map.txt");
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(dialog().findChild<QLabel *>("Label1")->text(), NO_DELETED_NOTES);
    EXPECT_FALSE(dialog().findChild<QPushButton *>("Command1")->isEnabled());
}

TEST_F(DeletedNotesWindow, RemovePermanentlyDropsTheChosenNote)
{
    openTrips();
    clickNote(1);
    frame().action("deleteNote")->trigger();
    frame().action("restoreDeleted")->trigger();
    ASSERT_EQ(listed().size(), 1);
    // Command2 drops the deleted note for good. It leaves the dialog list and never comes back
    // among the notes.
    dialog().findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(noteTitles(), QStringList { "Coast" });
}

} // namespace
} // namespace kestrane::test
