#pragma once
// The open and save file dialogs with Qt.
#include "state/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace kestrane {

class QtFileChooser : public FileChooser
{
public:
    void setParentWindow(QWidget *parent) { parent_ = parent; }
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest &request) override;
    std::optional<std::string> chooseFileToSave(const FileDialogRequest &request) override;

    // "Description (*.ext)|*.ext" pairs as Qt's filter ("Description (*.ext);;...").
    static QString qtFilter(const std::string &filter);

private:
    QPointer<QWidget> parent_;
};

} // namespace kestrane
