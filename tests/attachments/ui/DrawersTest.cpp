/*
 * Drives the shell window's note editor as a user would, and checks its two attachment drawers:
 * the file tree and the link tree, the drawer buttons, the links dialog, picture previews and file
 * drops. folderWith creates the shown note's attachment folder, writes files straight into it and
 * refills both trees, so it runs before a drawer is opened and clicked. openDrawer waits for the
 * drawer's animation to end so that clicks land on the tree where it rests. A click on a picture
 * file shows a preview in place of the body box; a click on any other file brings the body box
 * back.
 */
#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "attachments/AttachmentFolder.h"
#include "attachments/Links.h"
#include "attachments/ui/AttachmentTree.h"
#include "attachments/ui/Links.h"
#include "shell/AttachmentPanels.h"

#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using namespace kestrane;
using kestrane::test::ShellWindows;

namespace {

// The smallest GIF: one white pixel.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                       ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                       43);

// A PCX picture of 4 x 2 pixels, 8 bits with a palette, each byte written as a run of one.
std::string pcxPicture()
{
    std::string bytes(128, '\0');
    bytes[0] = 0x0A; // PCX
    bytes[1] = 5; // version with a 256-colour palette
    bytes[2] = 1; // run-length encoded
    bytes[3] = 8; // bits per pixel
    bytes[8] = 3; // last column
    bytes[10] = 1; // last row
    bytes[65] = 1; // planes
    bytes[66] = 4; // bytes per line
    bytes[68] = 1; // palette of colours
    // 4 bytes per line over 2 rows make 8 pixel bytes, each written as a run byte of count one
    // followed by its value.
    for (int i = 0; i < 8; ++i)
        bytes += { char(0xC1), char(i) };
    // In PCX, this byte marks the 256-colour palette that follows at the end of the file.
    bytes += char(0x0C);
    for (int i = 0; i < 256; ++i)
        bytes += { char(i), char(i), char(255 - i) };
    return bytes;
}

} // namespace

class Drawers : public ShellWindows
{
protected:
    AttachmentTree &files() { return *editor().tree(Jotlets::FilesDrawer); }
    AttachmentTree &links() { return *editor().tree(Jotlets::LinksDrawer); }

    // Only top-level items are read, and only their first column, which is where both trees show
    // names and placeholders.
    QStringList texts(AttachmentTree &tree)
    {
        QStringList out;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            out << tree.topLevelItem(i)->text(0);
        return out;
    }

    // The shown note's folder, made now, with these files in it.
    std::string folderWith(const std::vector<std::pair<std::string, std::string>> &contents)
    {
        // The folder is made on demand, so the tests start with a note that has none.
        EXPECT_TRUE(ensureAttachmentFolder(app->ctx));
        const std::string folder = currentAttachmentFolder(app->ctx).value_or("");
        for (const auto &[name, bytes] : contents)
            test::writeFileBytes(folder + name, bytes);
        // Files written straight to disk are listed only once the trees are filled again.
        editor().fillAttachmentTrees();
        return folder;
    }

    void clickNode(AttachmentTree &tree, const QString &text)
    {
        QTreeWidgetItem *node = tree.nodeWithText(text);
        // A fatal assertion in this helper returns only from the helper, so the calling test goes
        // on and fails at its next check.
        ASSERT_NE(node, nullptr) << text.toStdString();
        // The click goes to the centre of the node's rectangle in viewport coordinates, so it
        // takes the same path as a user's click.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    }

    void openDrawer(int drawer)
    {
        editor().openDrawer(drawer);
        // Clicks are sent only after the drawer has stopped moving.
        TRY_EXPECT_TRUE(!editor().drawer(drawer).animating());
    }
};

TEST_F(Drawers, EmptyTreesShowTheirPlaceholdersAndTheButtonsWork)
{
    EXPECT_EQ(texts(files()), QStringList { "Double-click to add a file" });
    EXPECT_EQ(texts(links()), QStringList { "Double-click to add a link" });
    for (int i : { 0, 2, 3, 4, 5 })
        EXPECT_TRUE(editor().drawerButton(i)->isEnabled()) << i;

    openDrawer(Jotlets::LinksDrawer);
    // Button 5 opens the links dialog.
    QTest::mouseClick(editor().drawerButton(5), Qt::LeftButton);
    Links &dialog = *frame().linksDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Attach links");
    const QStringList headings = [&] {
        QStringList all;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            all << label->text();
        return all;
    }();
    EXPECT_TRUE(headings.contains("Assign an unlimited number of internet links and e-mail "
                                  "addresses to the current record."));
    // The blank typed into the link is dropped before the link is listed, and the box is emptied
    // while the dialog stays open for the next link.
    dialog.box(WebLink)->setText("www.example.org/ a");
    QTest::mouseClick(dialog.attachButton(WebLink), Qt::LeftButton);
    EXPECT_EQ(texts(links()), QStringList { "www.example.org/a" });
    EXPECT_EQ(dialog.box(WebLink)->text(), "");
    EXPECT_TRUE(dialog.isVisible());

    // "Copy selected link" copies the link last clicked.
    clickNode(links(), "www.example.org/a");
    // Button 4 copies the link the user clicked last.
    QTest::mouseClick(editor().drawerButton(4), Qt::LeftButton);
    EXPECT_EQ(clipboard.content, "www.example.org/a");
}

// A link or address beyond Windows-1252 is attached, listed and copied as it was typed.
TEST_F(Drawers, ALinkKeepsEveryCharacter)
{
    openDrawer(Jotlets::LinksDrawer);
    QTest::mouseClick(editor().drawerButton(5), Qt::LeftButton);
    Links &dialog = *frame().linksDialog();
    const QString link = QString::fromUtf8("http://例え.jp/✓");
    dialog.box(WebLink)->setText(link);
    QTest::mouseClick(dialog.attachButton(WebLink), Qt::LeftButton);
    EXPECT_EQ(texts(links()), QStringList { link });
    clickNode(links(), link);
    QTest::mouseClick(editor().drawerButton(4), Qt::LeftButton);
    // The clipboard is expected to hold each character beyond plain ASCII as a numeric character
    // reference, while the tree shows the link as typed.
    EXPECT_EQ(clipboard.content, "http://&#20363;&#12360;.jp/&#10003;");
}

TEST_F(Drawers, AClickOnAPictureShowsItInTheBodysPlace)
{
    folderWith({ { "dot.gif", kGif }, { "notes.txt", "text" } });
    openDrawer(Jotlets::FilesDrawer);
    EXPECT_EQ(texts(files()), (QStringList { "dot.gif", "notes.txt" }));

    clickNode(files(), "dot.gif");
    EXPECT_TRUE(editor().previewShown());
    EXPECT_TRUE(editor().bodyBox()->isHidden());
    clickNode(files(), "notes.txt");
    EXPECT_FALSE(editor().previewShown());
    EXPECT_FALSE(editor().bodyBox()->isHidden());
}

TEST_F(Drawers, NewerPictureKindsPreviewWhenTheirContentIsAPicture)
{
    // The picture is written through Qt's image writers, 6 pixels wide by 3 high, so a preview's
    // aspect of 6 / 3 = 2.0 shows that the file was read.
    const auto encoded = [](const char *format) {
        QImage picture(6, 3, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return out.toStdString();
    };
    folderWith({ { "wide.png", encoded("PNG") },
                 { "wide.webp", encoded("WEBP") },
                 { "wide.tiff", encoded("TIFF") },
                 { "plain.png", "not a picture" } });
    openDrawer(Jotlets::FilesDrawer);
    for (const QString name : { "wide.png", "wide.webp", "wide.tiff" }) {
        clickNode(files(), name);
        ASSERT_TRUE(editor().previewShown()) << name.toStdString();
        EXPECT_DOUBLE_EQ(state().previewAspect, 2.0) << name.toStdString();
    }
    // A .png name alone is not enough: content that is not a picture shows no preview and keeps
    // the body box.
    clickNode(files(), "plain.png");
    EXPECT_FALSE(editor().previewShown());
    EXPECT_FALSE(editor().bodyBox()->isHidden());
}

TEST_F(Drawers, PcxPicturesAreReadAsPcxOnly)
{
    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    const std::string bmpBytes = [&] {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        bitmap.save(&buffer, "BMP");
        return out.toStdString();
    }();
    folderWith({ { "scan.pcx", pcxPicture() },
                 { "bitmap.pcx", bmpBytes },
                 { "script.pcx", "%!PS-Adobe-3.0\nshowpage\n" } });
    openDrawer(Jotlets::FilesDrawer);

    clickNode(files(), "scan.pcx");
    ASSERT_TRUE(editor().previewShown());
    // The 4 x 2 picture gives an aspect of 4 / 2 = 2.0.
    EXPECT_DOUBLE_EQ(state().previewAspect, 2.0);
    // Other pictures under a pcx name are not read by their own readers.
    for (const QString name : { "bitmap.pcx", "script.pcx" }) {
        clickNode(files(), name);
        EXPECT_FALSE(editor().previewShown()) << name.toStdString();
        EXPECT_FALSE(editor().bodyBox()->isHidden());
    }
}

TEST_F(Drawers, FilesDroppedOnTheFilesDrawerAreAttached)
{
    const std::string source = dir / "dropped.txt";
    test::writeFileBytes(source, "dropped");
    openDrawer(Jotlets::FilesDrawer);

    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(QString::fromStdString(source)) });
    const QPoint at = files().viewport()->rect().center();
    // The drag-enter event has to be accepted first; otherwise the view does not accept the drop
    // that follows.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(files().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(files().viewport(), &drop);

    EXPECT_EQ(texts(files()), QStringList { "dropped.txt" });
    // The dropped file is copied into the note's folder with its content unchanged, not just
    // listed.
    EXPECT_EQ(test::readFileBytes(currentAttachmentFolder(app->ctx).value() + "dropped.txt"),
              "dropped");
}
