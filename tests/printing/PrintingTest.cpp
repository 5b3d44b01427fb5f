/*
 * Drives printCurrentNote, printHistory and printCurrentContents through a PrintContext of memory
 * fakes, and checks the dialog options, the job handed to the printer, the prompter's messages and
 * the history view's calls. The fixture sets a Courier 12-point appearance and a note whose title
 * has blanks on both sides, so each job shows where trimming happens. The recording printer
 * accepts every dialog unless its answers say otherwise.
 */
#include "shell/Printing.h"

#include "Fakes.h"
#include "MemoryViews.h"
#include "PrintFakes.h"
#include "printing/PrintDocuments.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

using test::ListedHistory;
using test::RecordingPrinter;
using test::ScriptedPrompter;
using test::StillPicture;

class Printing : public testing::Test
{
protected:
    Printing()
    {
        state.fontName = "Courier";
        state.fontSize = 12;
        editor.titleText = " Shopping ";
        editor.bodyText = "Milk\r\nBread";
    }

    AppState state;
    MemoryEditor editor;
    StillPicture picture;
    ListedHistory history;
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    // The context is built from the members declared above it, which are initialised first because
    // members are initialised in declaration order.
    PrintContext ctx { state, editor, picture, history, printer, prompter };
};

TEST_F(Printing, ANoteWithoutPictureIsItsTextInTheAppearanceFontInsideMargins)
{
    printCurrentNote(ctx);
    ASSERT_EQ(printer.dialogs.size(), 1u);
    // A note without a picture offers no page range and preselects the selection option.
    EXPECT_FALSE(printer.dialogs[0].pageRange);
    EXPECT_TRUE(printer.dialogs[0].selectionPreselected);
    ASSERT_EQ(printer.printed.size(), 1u);
    const auto &document = std::get<TextDocument>(printer.printed[0]);
    EXPECT_EQ(document.text, noteDocument(" Shopping ", "Milk\r\nBread"));
    EXPECT_EQ(document.face, "Courier");
    EXPECT_EQ(document.points, 12);
    ASSERT_TRUE(document.margins.has_value());
    EXPECT_EQ(document.margins->left, 1500);
    EXPECT_EQ(document.margins->top, 1500);
    EXPECT_EQ(document.margins->right, 1500);
    EXPECT_EQ(document.margins->bottom, 1500);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Printing, CancellingThePrintDialogPrintsNothing)
{
    // Three refusals, one for each dialog; the second call has a picture, and still no message
    // appears, so the picture message only follows an accepted dialog.
    printer.answers = { false, false, false };
    printCurrentNote(ctx);
    picture.path = "/tmp/picture.jpg";
    printCurrentNote(ctx);
    printHistory(ctx);
    EXPECT_EQ(printer.dialogs.size(), 3u);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Printing, APreviewedPictureGoesOnOnePageAfterTheDialogAndTheMessage)
{
    picture.path = "/library/folder/beach.jpg";
    // Aspect 2.0 gives the picture 4000 by 2000 twips, as pagePictureSize does without a pixel
    // size.
    state.previewAspect = 2.0;
    editor.bodyText = std::string(5000, 'x');
    printCurrentNote(ctx);
    // Only the dialog and one print reach the printer; the message goes through the prompter.
    EXPECT_EQ(printer.events, (std::vector<std::string> { "dialog", "print" }));
    EXPECT_FALSE(printer.dialogs.at(0).pageRange);
    EXPECT_FALSE(printer.dialogs.at(0).selectionPreselected);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "Printing of notes with images is limited to 2000 characters.");
    EXPECT_EQ(prompter.shown[0].caption, "Image Printing");
    EXPECT_EQ(prompter.shown[0].buttons, Buttons::Ok);
    const auto &page = std::get<PicturePage>(printer.printed.at(0));
    // The 5000-character body is cut by picturePageText using the 12-point size from the state.
    EXPECT_EQ(page.text, picturePageText(" Shopping ", editor.bodyText, 12));
    EXPECT_EQ(page.face, "Courier");
    EXPECT_EQ(page.picturePath, "/library/folder/beach.jpg");
    EXPECT_EQ(page.pictureWidth, 4000);
    EXPECT_EQ(page.pictureHeight, 2000);
}

TEST_F(Printing, TheMessageComesWithEveryPicturePageHoweverShortTheBody)
{
    picture.path = "/p.png";
    editor.bodyText = "short";
    printCurrentNote(ctx);
    printCurrentNote(ctx);
    // The limit message appears for each picture print, even with a body far under 2000
    // characters.
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(printer.printed.size(), 2u);
}

TEST_F(Printing, TheHistoryIsEveryLineSelectedInTurnThenTheEntryTakesTheFocus)
{
    history.lines = { "      Calculation History", "", "          12 +" };
    printHistory(ctx);
    // The lines are gathered once per print by selecting every line, and the entry is focused
    // afterwards.
    EXPECT_EQ(history.walks, 1);
    EXPECT_EQ(history.focused, 1);
    EXPECT_FALSE(printer.dialogs.at(0).pageRange);
    const auto &document = std::get<TextDocument>(printer.printed.at(0));
    EXPECT_EQ(document.text, historyDocument(history.lines));
    EXPECT_EQ(document.face, "Courier");
    // History jobs carry no margins, so their text fills the printable area.
    EXPECT_FALSE(document.margins.has_value());

    printer.answers = { false };
    printHistory(ctx);
    // A cancelled dialog still gives the focus back to the entry.
    EXPECT_EQ(history.focused, 2);
    EXPECT_EQ(printer.printed.size(), 1u);
}

TEST_F(Printing, ThePrintButtonPrintsTheHistoryWhileTheCalculatorShows)
{
    history.lines = { "      Calculation History", "" };
    history.shown = true;
    // printCurrentContents prints the history while calculatorShown is true and the note
    // otherwise.
    printCurrentContents(ctx);
    history.shown = false;
    printCurrentContents(ctx);
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(std::get<TextDocument>(printer.printed[0]).text, historyDocument(history.lines));
    EXPECT_EQ(std::get<TextDocument>(printer.printed[1]).text,
              noteDocument(" Shopping ", "Milk\r\nBread"));
}

TEST_F(Printing, APreviewShowsTheSamePagesWithoutAskingForAPrinter)
{
    // Preview output opens no dialog and hands the job to preview instead of print.
    printCurrentNote(ctx, PrintOutput::Preview);
    picture.path = "/p.png";
    printCurrentNote(ctx, PrintOutput::Preview);
    EXPECT_TRUE(printer.dialogs.empty());
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_EQ(printer.previewed.size(), 2u);
    EXPECT_EQ(std::get<TextDocument>(printer.previewed[0]).text,
              noteDocument(" Shopping ", "Milk\r\nBread"));
    EXPECT_EQ(std::get<PicturePage>(printer.previewed[1]).picturePath, "/p.png");
}

} // namespace
} // namespace kestrane
