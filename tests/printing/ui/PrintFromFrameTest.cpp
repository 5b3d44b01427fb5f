// Printing from the frame as a user does: the File menu, the toolbar's print button, the
// calculator's Print List, the print preview; pages read back from the PDF file chosen in
// the print dialog.
#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "calculator/ui/CalcPad.h"
#include "printing/PrintDocuments.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>

namespace kestrane::test {
namespace {

// printed() only checks that the PDF file exists; printedText reads the text of all its pages.
class PrintFromFrame : public ShellWindows
{
protected:
    bool printed() const { return QFile::exists(QString::fromStdString(printedPdf)); }
    std::string printedText() const { return pdfText(printedPdf); }

    // Sets the editor boxes directly, so the note is changed but not saved when it is printed.
    void writeNote(const QString &title, const QString &body)
    {
        editor().titleBox()->setText(title);
        editor().bodyBox()->setPlainText(body);
    }
};

TEST_F(PrintFromFrame, TheMenuPrintsTheShownNoteWithItsUnsavedEdits)
{
    writeNote("Garden plan", "Roses by the wall");
    // The printRecord action prints the shown note as it stands in the editor.
    frame().action("printRecord")->trigger();
    ASSERT_TRUE(printed());
    EXPECT_EQ(pdfPageCount(printedPdf), 1);
    const std::string text = printedText();
    EXPECT_NE(text.find("Subject: Garden plan"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(62, '_')), std::string::npos) << text;
    EXPECT_NE(text.find("Roses by the wall"), std::string::npos) << text;
    ASSERT_EQ(printDialogs.size(), 1u);
    EXPECT_FALSE(printDialogs[0].pageRange);
    EXPECT_TRUE(printDialogs[0].selectionPreselected);
    // Printing leaves the note as it was: still changed, not saved.
    EXPECT_TRUE(state().noteDirty);
}

TEST_F(PrintFromFrame, ALongNoteGoesOnSeveralPages)
{
    QString body;
    for (int i = 1; i <= 200; ++i)
        body += QString("Paragraph %1 of a long note.\n").arg(i);
    writeNote("Long", body);
    frame().action("printRecord")->trigger();
    EXPECT_GE(pdfPageCount(printedPdf), 3);
    EXPECT_NE(pdfText(printedPdf, pdfPageCount(printedPdf)).find("Paragraph 200"),
              std::string::npos);
}

TEST_F(PrintFromFrame, CancellingTheDialogPrintsNothing)
{
    // With the dialog refused, the menu action and the toolbar button both open a dialog, and
    // neither writes the file or shows a message.
    printAccepted = false;
    frame().action("printRecord")->trigger();
    clickButton(PrintButton);
    EXPECT_EQ(printDialogs.size(), 2u);
    EXPECT_FALSE(printed());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PrintFromFrame, ThePrintButtonPrintsTheHistoryWhileTheCalculatorShows)
{
    writeNote("Not this", "The note stays unprinted");
    // With the calculator shown, the toolbar's print button prints the history, here 12+30 and its
    // result 42, and not the note written before.
    frame().action("calculator")->trigger();
    CalcPad &pad = *frame().calculator();
    QTest::keyClicks(pad.findChild<QLineEdit *>("CalcText1"), "12+30");
    QTest::keyClick(pad.findChild<QLineEdit *>("CalcText1"), Qt::Key_Return);
    clickButton(PrintButton);
    const std::string text = printedText();
    EXPECT_NE(text.find("Calculation History"), std::string::npos) << text;
    EXPECT_NE(text.find("42"), std::string::npos) << text;
    EXPECT_NE(text.find("Notes"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(95, '_')), std::string::npos) << text;
    EXPECT_EQ(text.find("Not this"), std::string::npos);
}

TEST_F(PrintFromFrame, PrintListPrintsTheHistoryAndLeavesTheLastLineSelected)
{
    frame().action("calculator")->trigger();
    CalcPad &pad = *frame().calculator();
    QLineEdit *entry = pad.findChild<QLineEdit *>("CalcText1");
    QTest::keyClicks(entry, "7*6");
    QTest::keyClick(entry, Qt::Key_Return);
    // Clicking Image1_26 is the Print List step of this test.
    QTest::mouseClick(pad.findChild<QWidget *>("Image1_26"), Qt::LeftButton);
    const std::string text = printedText();
    EXPECT_NE(text.find("= "), std::string::npos) << text;
    EXPECT_NE(text.find("42"), std::string::npos) << text;
    QListWidget *list = pad.findChild<QListWidget *>("List1");
    // After printing, the list's last row stays current and its 42 is the engine's picked value.
    EXPECT_EQ(list->currentRow(), list->count() - 1);
    EXPECT_EQ(pad.engine().pickedValue(), 42);
    // The focus check passes without focus when the pad is not the active window.
    EXPECT_TRUE(entry->hasFocus() || !pad.isActiveWindow());
}

TEST_F(PrintFromFrame, APreviewedPictureIsPrintedBesideTheStartOfTheNote)
{
    const std::string picture = dir / "beach.bmp";
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
    QString body;
    for (int i = 1; body.size() < 5000; ++i)
        body += QString("w%1 ").arg(i, 4, 10, QChar('0'));
    writeNote("Beach", body);
    // Showing the picture in the note window's preview turns the print into a picture page.
    ASSERT_TRUE(editor().showPreview(picture, "bmp"));

    frame().action("printRecord")->trigger();
    // The limit message appears once, and the PDF then holds one page and one image.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "Printing of notes with images is limited to 2000 characters.");
    EXPECT_EQ(prompter.shown[0].caption, "Image Printing");
    EXPECT_EQ(pdfPageCount(printedPdf), 1);
    EXPECT_EQ(pdfImageCount(printedPdf), 1);
    const std::string text = printedText();
    EXPECT_NE(text.find("Beach"), std::string::npos);
    EXPECT_NE(text.find("w0333"), std::string::npos);
    EXPECT_EQ(text.find("w0334"), std::string::npos);
}

TEST_F(PrintFromFrame, PrintPreviewShowsThePagesAndPrintsNothing)
{
    writeNote("Preview", "Seen before it is printed");
    frame().action("printPreview")->trigger();
    QPrintPreviewDialog *preview = nullptr;
    // Searches the visible top-level windows for the preview dialog the action opened.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<QPrintPreviewDialog *>(window); found && found->isVisible())
            preview = found;
    ASSERT_NE(preview, nullptr);
    auto *pages = preview->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(pages, nullptr);
    // The short note fits on one preview page; no print dialog opens and no PDF is written.
    TRY_EXPECT_EQ(pages->pageCount(), 1);
    EXPECT_TRUE(printDialogs.empty());
    EXPECT_FALSE(printed());
    // Closing the preview leaves no dialog open after the test.
    preview->close();
}

} // namespace
} // namespace kestrane::test
