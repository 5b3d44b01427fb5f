#pragma once
// Message boxes shown with Qt, in front of the window the user is in.
#include "state/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace kestrane {

class QtPrompter : public Prompter
{
public:
    void setParentWindow(QWidget *parent) { parent_ = parent; }
    Answer ask(const std::string &text, const std::string &caption, Buttons buttons) override;
    // The window a box belongs to: the modal dialog open, else the program's active window
    // (a dialog that stays on top included), else the frame.
    QWidget *boxParent() const;

private:
    QPointer<QWidget> parent_;
};

} // namespace kestrane
