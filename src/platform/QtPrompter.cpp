#include "platform/QtPrompter.h"

#include "platform/StoredQString.h"

#include <QApplication>
#include <QMessageBox>

namespace kestrane {
namespace {

QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

Answer answerFor(int pressed, Buttons buttons)
{
    switch (pressed) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        break;
    }
    // Closing the box answers as its safest button.
    return buttons == Buttons::Ok   ? Answer::Ok
        : buttons == Buttons::YesNo ? Answer::No
                                    : Answer::Cancel;
}

} // namespace

QWidget *QtPrompter::boxParent() const
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return parent_;
}

Answer QtPrompter::ask(const std::string &text, const std::string &caption, Buttons buttons)
{
    // Owned by the window the user is in, the box stands in front of it, also of a dialog
    // that stays on top of the frame.
    QMessageBox box(buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Question,
                    fromStored(caption), fromStored(text), standardButtons(buttons), boxParent());
    // A busy pointer must not stand over a question.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answerFor(pressed, buttons);
}

} // namespace kestrane
