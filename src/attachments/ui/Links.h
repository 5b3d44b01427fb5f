#pragma once
// The links dialog "Attach links": a web link and an e-mail address typed or pasted, each
// attached with its own button to the note shown at the moment. Not modal; it stays open
// for more links until it is closed.
#include "state/Views.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrane {

class Clipboard;

class Links : public QDialog, public LinksDialogView
{
    Q_OBJECT
public:
    Links(QWidget *frame, Clipboard &clipboard);

    // LinksDialogView
    std::string boxText(LinkType type) const override;
    void setBoxText(LinkType type, const std::string &text) override;
    void showDialog() override;
    void hideDialog() override { hide(); }

    QLineEdit *box(LinkType type) const { return type == WebLink ? webBox_ : emailBox_; }
    QPushButton *attachButton(LinkType type) const
    {
        return type == WebLink ? attachWeb_ : attachEmail_;
    }

signals:
    // An Attach button, or Enter in its box.
    void attachRequested(LinkType type);
    void boxFocused(LinkType type);
    void dialogHidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitHeading();
    void buildRow(LinkType type, int top);

    Clipboard &clipboard_;
    QLabel *heading_ = nullptr;
    bool fittingHeading_ = false;
    QLineEdit *webBox_ = nullptr;
    QLineEdit *emailBox_ = nullptr;
    QPushButton *attachWeb_ = nullptr;
    QPushButton *attachEmail_ = nullptr;
};

} // namespace kestrane
