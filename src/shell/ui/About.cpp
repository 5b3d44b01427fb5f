/*
 * Builds a fixed-size, non-modal About window that shows the product name and version over a
 * painted background picture, with every measure given in twips. showDialog centres the window
 * over its parent and raises it. A mouse release anywhere closes it, and hiding it restores the
 * frame's stay-on-top order. Both calls to the context are skipped until attach has supplied one.
 */
#include "shell/ui/About.h"

#include "BuildInfo.h"

#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/Twips.h"
#include "state/StayOnTop.h"

#include <QLabel>

namespace kestrane {

About::About(QWidget *frame)
    : QDialog(frame,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("About");
    setWindowTitle("About Kestrane");
    setModal(false);
    setFixedSize(twipsSize(6810, 4740));

    auto *name = new QLabel("Kestrane", this);
    name->setFont(faceFont("Arial", 24));
    setTextColour(name, Qt::white);
    // The name stands on the picture's dark band, the version on its light part.
    name->setGeometry(twipsRect(480, 240, 4500, 720));
    auto *rule = filledFrame(this, Qt::gray, QColor());
    // The rule is two pixels high whatever the twips scale, unlike the other measures.
    rule->setGeometry(twipsToPixels(480), twipsToPixels(1500), twipsToPixels(3600), 2);
    auto *version = new QLabel(versionText(), this);
    version->setFont(faceFont("Arial", 10));
    setTextColour(version, QColor(64, 64, 64));
    version->setGeometry(twipsRect(480, 1650, 3600, 330));
    // A click on a text closes the window like a click beside it.
    for (QWidget *text : { static_cast<QWidget *>(name), static_cast<QWidget *>(version) })
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString About::versionText()
{
    return QString("Version %1").arg(build::VERSION);
}

void About::showDialog()
{
    // Without a parent the window system chooses the position.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    if (ctx_)
        dialogOpening(*ctx_, AppWindow::About, true);
}

void About::paintEvent(QPaintEvent *)
{
    paintBackground(this, picturePath("app", "about-background"));
}

void About::mouseReleaseEvent(QMouseEvent *)
{
    // close hides the dialog, so hideEvent then restores the frame's order.
    close();
}

void About::hideEvent(QHideEvent *event)
{
    // The base handler runs first so the dialog is hidden before the frame is put on top again.
    QDialog::hideEvent(event);
    if (ctx_)
        frameOnTopAgain(*ctx_);
}

} // namespace kestrane
