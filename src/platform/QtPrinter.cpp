/*
 * Runs the print dialog on its own QPrinter and draws jobs either on it or on a preview's printer.
 * A job is either a TextDocument, laid out by printRichText's page loop through a QtPageCanvas, or
 * a PicturePage drawn by F5 with a painter of its own. drawJob picks between the two, for printing
 * and for every preview repaint.
 */
#include "platform/QtPrinter.h"

#include "platform/Fonts.h"
#include "platform/QtPageCanvas.h"
#include "platform/StoredQString.h"
#include "printing/RtfMargins.h"
#include "printing/ui/F5.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>

namespace kestrane {
namespace {

void drawText(QPrinter &printer, const TextDocument &document)
{
    // The text goes through fromStored and the face through faceFont, so the print uses the
    // installed family that stands for the face name.
    QtPageCanvas canvas(printer, fromStored(document.text),
                        faceFont(document.face, document.points));
    printRichText(canvas, document.margins);
}

void drawPicturePage(QPrinter &printer, const PicturePage &page)
{
    QPainter painter;
    // A printer that cannot be painted on gets no page drawn.
    if (painter.begin(&printer))
        F5(page).draw(painter, printer);
}

} // namespace

QtPrinter::QtPrinter(PrintDialog dialog)
    : dialog_(std::move(dialog))
    , printer_(QPrinter::HighResolution)
{ }

bool QtPrinter::choosePrinter(const PrintDialogOptions &options)
{
    // A dialog function given at construction is used in place of the real print dialog.
    const bool chosen = dialog_ ? dialog_(printer_, options) : runPrintDialog(options);
    // Whatever range was chosen, the whole document prints.
    printer_.setPrintRange(QPrinter::AllPages);
    return chosen;
}

bool QtPrinter::runPrintDialog(const PrintDialogOptions &options)
{
    QPrintDialog dialog(&printer_, parent_);
    dialog.setWindowTitle("Print");
    // Print to file, page size and collate are always offered; page range and selection are
    // offered only when the options ask for them.
    QAbstractPrintDialog::PrintDialogOptions shown = QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (options.pageRange)
        shown |= QAbstractPrintDialog::PrintPageRange;
    if (options.selectionPreselected)
        shown |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(shown);
    // The selection is preselected only after the option that offers it has been set.
    if (options.selectionPreselected)
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrinter::print(const PrintJob &job)
{
    drawJob(printer_, job);
}

void QtPrinter::preview(const PrintJob &job)
{
    auto *dialog = new QPrintPreviewDialog(&printer_, parent_);
    // The dialog deletes itself when closed, since preview returns at once and keeps no pointer to
    // it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Large enough to read a page.
    if (const QScreen *screen = dialog->screen())
        dialog->resize(screen->availableGeometry().size() * 3 / 4);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [job](QPrinter *printer) { drawJob(*printer, job); });
    dialog->open();
}

void QtPrinter::drawJob(QPrinter &printer, const PrintJob &job)
{
    // Any job that does not hold a TextDocument is read as a PicturePage.
    if (const auto *text = std::get_if<TextDocument>(&job))
        drawText(printer, *text);
    else
        drawPicturePage(printer, std::get<PicturePage>(job));
}

} // namespace kestrane
