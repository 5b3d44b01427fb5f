#pragma once
// The printer with Qt: the print dialog (CUPS printers, or a PDF file), the pages of a
// job drawn on the chosen printer, and Qt's preview of them.
#include "printing/PrinterPort.h"

#include <QPointer>
#include <QPrinter>
#include <functional>

#include <QWidget>

namespace kestrane {

class QtPrinter : public PrinterPort
{
public:
    // Shows the print dialog for the printer; true when the user prints. Tests answer it
    // without a window.
    using PrintDialog = std::function<bool(QPrinter &printer, const PrintDialogOptions &options)>;

    explicit QtPrinter(PrintDialog dialog = {});
    void setParentWindow(QWidget *parent) { parent_ = parent; }

    bool choosePrinter(const PrintDialogOptions &options) override;
    void print(const PrintJob &job) override;
    // Opens Qt's preview dialog without blocking the program; its print button prints.
    void preview(const PrintJob &job) override;

    // Draws a job's pages on a printer.
    static void drawJob(QPrinter &printer, const PrintJob &job);

private:
    bool runPrintDialog(const PrintDialogOptions &options);

    PrintDialog dialog_;
    QPointer<QWidget> parent_;
    QPrinter printer_;
};

} // namespace kestrane
