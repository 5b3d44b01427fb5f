/*
 * Runs Qt's open and save dialogs for a FileDialogRequest. The request's folder and file name
 * become the starting path, and its pipe-separated filter becomes Qt's filter string. The chosen
 * path comes back cleaned, or nothing when the dialog is cancelled.
 */
#include "platform/QtFileChooser.h"

#include "platform/StoredQString.h"

#include <QDir>
#include <QFileDialog>

namespace kestrane {
namespace {

QString startPath(const FileDialogRequest &request)
{
    const QString folder = QString::fromStdString(request.initialFolder);
    // With no file name, the dialog starts in the folder alone.
    if (request.fileName.empty())
        return folder;
    return QDir(folder).filePath(QString::fromStdString(request.fileName));
}

std::optional<std::string> chosen(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // cleanPath removes doubled separators and "." or ".." parts.
    return QDir::cleanPath(path).toStdString();
}

} // namespace

QString QtFileChooser::qtFilter(const std::string &filter)
{
    const QStringList parts = fromStored(filter).split('|');
    QStringList filters;
    // Takes description and pattern two at a time, and drops an odd last part with no pattern.
    // "Library|*.dvk|All|*" gives "Library (*.dvk);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString pattern = parts[i + 1];
        // A description that already shows its pattern in parentheses is kept as it is.
        filters << (description.contains('(') ? description : description + " (" + pattern + ")");
    }
    return filters.join(";;");
}

std::optional<std::string> QtFileChooser::chooseFileToOpen(const FileDialogRequest &request)
{
    return chosen(QFileDialog::getOpenFileName(parent_, fromStored(request.title),
                                               startPath(request), qtFilter(request.filter)));
}

std::optional<std::string> QtFileChooser::chooseFileToSave(const FileDialogRequest &request)
{
    // The dialog asks no question before a name that already exists is chosen.
    QString path = QFileDialog::getSaveFileName(parent_, fromStored(request.title),
                                                startPath(request), qtFilter(request.filter),
                                                nullptr, QFileDialog::DontConfirmOverwrite);
    // A name typed without the extension gets the library extension.
    if (!path.isEmpty() && request.filter.find("*.dvk") != std::string::npos
        && !path.endsWith(".dvk", Qt::CaseInsensitive))
        path += ".dvk";
    return chosen(path);
}

} // namespace kestrane
