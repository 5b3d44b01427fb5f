/*
 * Prints the shown note, its previewed picture, or the calculator history, on a printer or in a
 * preview. Each path first calls printerChosen, which skips the print dialog for a preview. It
 * then builds a document from the editor, the state or the history, and hands it to send. send
 * routes it to the printer port's preview or print.
 */
#include "shell/Printing.h"

#include "printing/PrintDocuments.h"

namespace kestrane {
namespace {

// The print dialog goes first on a printer; a preview asks for no printer until it prints.
bool printerChosen(PrintContext &ctx, PrintOutput output, const PrintDialogOptions &options)
{
    // The call short-circuits, so a preview never opens the print dialog; a cancelled dialog
    // returns false and nothing is built or sent.
    return output == PrintOutput::Preview || ctx.printer.choosePrinter(options);
}

void send(PrintContext &ctx, PrintOutput output, const PrintJob &job)
{
    if (output == PrintOutput::Preview)
        ctx.printer.preview(job);
    else
        ctx.printer.print(job);
}

void printPicturePage(PrintContext &ctx, PrintOutput output, const std::string &picturePath)
{
    if (!printerChosen(ctx, output, {}))
        return;
    const AppState &s = ctx.state;
    PicturePage page;
    page.text = picturePageText(ctx.editor.title(), ctx.editor.body(), s.fontSize);
    page.face = s.fontName;
    page.picturePath = picturePath;
    // The picture size is derived from the preview's aspect and dimensions as they are stored in
    // AppState.
    const PictureSize size = pagePictureSize(s.previewAspect, s.previewWidth, s.previewHeight);
    page.pictureWidth = size.width;
    page.pictureHeight = size.height;
    // The message is shown before the page is sent, for a preview as well as a print.
    ctx.prompter.ask(PICTURE_PAGE_MESSAGE, PICTURE_PAGE_CAPTION, Buttons::Ok);
    send(ctx, output, page);
}

} // namespace

void printCurrentNote(PrintContext &ctx, PrintOutput output)
{
    // A previewed picture takes precedence, and the note text is printed on its page together with
    // the picture.
    if (const auto picture = ctx.picture.previewedPicture()) {
        printPicturePage(ctx, output, *picture);
        return;
    }
    TextDocument document;
    document.text = noteDocument(ctx.editor.title(), ctx.editor.body());
    document.face = ctx.state.fontName;
    document.points = ctx.state.fontSize;
    document.margins = Margins { NOTE_MARGIN, NOTE_MARGIN, NOTE_MARGIN, NOTE_MARGIN };
    // The whole text is the selection, so "Selection" prints all of it.
    if (!printerChosen(ctx, output, { false, !document.text.empty() }))
        return;
    send(ctx, output, document);
}

void printHistory(PrintContext &ctx, PrintOutput output)
{
    TextDocument document;
    // selectEveryLine selects the whole history as it reads it; focusEntry runs even when the
    // dialog was cancelled.
    document.text = historyDocument(ctx.history.selectEveryLine());
    document.face = HISTORY_FACE;
    document.points = HISTORY_POINTS;
    if (printerChosen(ctx, output, {}))
        send(ctx, output, document);
    ctx.history.focusEntry();
}

void printCurrentContents(PrintContext &ctx)
{
    // Both calls use the default output, so the toolbar button always goes to the printer, never
    // to a preview.
    if (ctx.history.calculatorShown())
        printHistory(ctx);
    else
        printCurrentNote(ctx);
}

} // namespace kestrane
