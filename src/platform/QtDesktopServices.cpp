#include "platform/QtDesktopServices.h"

#include "state/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kestrane {
namespace {

// How long an opener is waited for before it is taken to have succeeded (milliseconds).
constexpr int kOpenerWait = 5000;

// Changing a window's flags hides it; show it again as it was.
void setStaysOnTop(QWidget *widget, bool onTop)
{
    if (widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool visible = widget->isVisible();
    widget->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        widget->show();
}

} // namespace

void QtDesktopServices::registerWindow(AppWindow window, QWidget *widget)
{
    windows_[window] = widget;
}

QWidget *QtDesktopServices::widgetFor(AppWindow window) const
{
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.data();
}

QUrl QtDesktopServices::documentUrl(const std::string &pathOrAddress)
{
    const QString text = QString::fromStdString(pathOrAddress);
    const QUrl url(text, QUrl::StrictMode);
    const bool address = url.isValid() && url.scheme().size() > 1
        && (text.contains(QLatin1String("://")) || url.scheme() == QLatin1String("mailto"));
    return address ? url : QUrl::fromLocalFile(text);
}

std::string QtDesktopServices::openDocument(const std::string &pathOrAddress)
{
    if (pathOrAddress.empty())
        return "there is nothing to open";
    const QUrl url = documentUrl(pathOrAddress);
    // The desktop's opener, run as a process so that its failure can be told: Qt reports
    // success as soon as an opener starts.
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->start("xdg-open", { url.isLocalFile() ? url.toLocalFile() : url.toString() });
    if (!opener->waitForStarted()) {
        const std::string reason = "the desktop's opener (xdg-open) could not be started: "
            + opener->errorString().toStdString();
        delete opener;
        return reason;
    }
    if (!opener->waitForFinished(kOpenerWait)) {
        // Still at work, as some handlers are: it is left to end on its own.
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return {};
    }
    const int status = opener->exitStatus() == QProcess::NormalExit ? opener->exitCode() : -1;
    const QString said = QString::fromLocal8Bit(opener->readAllStandardError()).trimmed();
    delete opener;
    if (status == 0)
        return {};
    std::string reason
        = "the desktop's opener (xdg-open) ended with status " + std::to_string(status);
    if (!said.isEmpty())
        reason += ": " + said.section('\n', 0, 0).toStdString();
    return reason;
}

bool QtDesktopServices::startProgram(const std::string &fileName)
{
    // Only a program lying in the program folder itself is started.
    const QString name = QString::fromStdString(fileName);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    const QString folder = QString::fromStdString(programFolder());
    const QFileInfo program(folder + name);
    if (!program.isFile() || !program.isExecutable())
        return false;
    return QProcess::startDetached(program.absoluteFilePath(), {}, folder);
}

void QtDesktopServices::makeTopmost(AppWindow window)
{
    if (QWidget *widget = widgetFor(window)) {
        setStaysOnTop(widget, true);
        widget->raise();
    }
}

void QtDesktopServices::sendToBottom(AppWindow window)
{
    if (QWidget *widget = widgetFor(window)) {
        setStaysOnTop(widget, false);
        widget->lower();
    }
}

void QtDesktopServices::endTopmost(AppWindow window)
{
    if (QWidget *widget = widgetFor(window)) {
        setStaysOnTop(widget, false);
        widget->raise();
    }
}

std::string QtDesktopServices::documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder.toStdString();
}

std::string QtDesktopServices::programFolder()
{
    return programFolderFor(QCoreApplication::applicationDirPath().toStdString());
}

} // namespace kestrane
