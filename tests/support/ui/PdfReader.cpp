/*
 * Runs poppler's command-line tools through QProcess and pulls numbers and words out of their text
 * output with regular expressions, while pdfDialog sends a QtPrinter's output to an A4 PDF file
 * for those readers to inspect. Every reader starts its own process, and a pattern that does not
 * match yields empty text that converts to 0.
 */
#include "PdfReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace kestrane::test {
namespace {

// Waits at most 60 seconds and returns whatever standard output holds then, so a missing tool
// gives an empty string rather than an exception.
std::string run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

double attribute(const QString &tag, const char *name)
{
    // An attribute like xMin="72.5" in a bbox word tag gives 72.5; an absent one gives 0.
    const QRegularExpression pattern(QString("%1=\"([0-9.]+)\"").arg(name));
    return pattern.match(tag).captured(1).toDouble();
}

} // namespace

QtPrinter::PrintDialog pdfDialog(const std::string &path, bool accept)
{
    return [path, accept](QPrinter &printer, const PrintDialogOptions &) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageSize(QPageSize(QPageSize::A4));
        return accept;
    };
}

int pdfPageCount(const std::string &path)
{
    const QString info = QString::fromStdString(run("pdfinfo", { QString::fromStdString(path) }));
    return QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
}

std::pair<double, double> pdfPageSize(const std::string &path)
{
    const QString info = QString::fromStdString(run("pdfinfo", { QString::fromStdString(path) }));
    const auto match = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
    return { match.captured(1).toDouble(), match.captured(2).toDouble() };
}

std::string pdfText(const std::string &path, int page)
{
    QStringList arguments { "-layout" };
    // Page 0 leaves out -f and -l so that every page is converted; the final "-" sends the text to
    // standard output.
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << QString::fromStdString(path) << "-";
    return run("pdftotext", arguments);
}

std::vector<PdfWord> pdfWords(const std::string &path, int page)
{
    const QString html
        = QString::fromStdString(run("pdftotext",
                                     { "-bbox", "-f", QString::number(page), "-l",
                                       QString::number(page), QString::fromStdString(path), "-" }));
    std::vector<PdfWord> words;
    const QRegularExpression word("<word ([^>]*)>([^<]*)</word>");
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        const QString tag = match.captured(1);
        words.push_back({ match.captured(2).toStdString(), attribute(tag, "xMin"),
                          attribute(tag, "yMin"), attribute(tag, "xMax"), attribute(tag, "yMax") });
    }
    return words;
}

std::string pdfFonts(const std::string &path)
{
    return run("pdffonts", { QString::fromStdString(path) });
}

// Three pictures give five non-empty lines, so 5 - 2 = 3; std::max keeps an empty or failed
// listing at 0.
int pdfImageCount(const std::string &path)
{
    const QString list
        = QString::fromStdString(run("pdfimages", { "-list", QString::fromStdString(path) }));
    // Two heading lines, then one line per picture.
    return std::max(0, int(list.split('\n', Qt::SkipEmptyParts).size()) - 2);
}

} // namespace kestrane::test
