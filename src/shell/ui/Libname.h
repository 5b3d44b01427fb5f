#pragma once
// The library-name dialog: takes the name of a new library. Not modal; the frame stays
// usable while it is open.
#include "state/Context.h"

#include <QDialog>

class QLineEdit;

namespace kestrane {

class Libname : public QDialog
{
    Q_OBJECT
public:
    explicit Libname(QWidget *frame);
    void attach(Context &ctx) { ctx_ = &ctx; }
    // Shows the dialog with an empty name, in front of the frame.
    void showDialog();
    QLineEdit *nameBox() const { return name_; }
    void ok();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Context *ctx_ = nullptr;
    QLineEdit *name_;
};

} // namespace kestrane
