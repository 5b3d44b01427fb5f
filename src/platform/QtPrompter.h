#pragma once
// Message boxes shown with Qt, over the program's frame.
#include "state/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace kestrane {

class QtPrompter : public Prompter
{
public:
    void setParentWindow(QWidget *parent) { parent_ = parent; }
    Answer ask(const std::string &text, const std::string &caption, Buttons buttons) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace kestrane
