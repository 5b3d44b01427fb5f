/*
 * Builds the non-modal "Rename Category" dialog as one row of name box, OK and Cancel. openWith
 * fills the box, selects its text and brings the dialog forward. OK emits renameRequested with the
 * box's text and then closes through accept(). Cancel only rejects, so nothing is emitted.
 */
#include "categories/ui/Rename.h"

#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kestrane {

Rename::Rename(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName("Rename");
    setWindowTitle("Rename Category");
    setModal(false);

    text1_ = new QLineEdit(this);
    text1_->setObjectName("Text1");
    text1_->setFont(faceFont("Arial", 9));
    text1_->setMinimumWidth(twipsToPixels(3000));
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("Command1");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");

    auto *row = new QHBoxLayout(this);
    row->addWidget(text1_, 1);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    // SetFixedSize holds the dialog at the row's size hint, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &Rename::ok);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void Rename::openWith(const QString &text)
{
    text1_->setText(text);
    // With the whole name selected, typing replaces it at once.
    text1_->selectAll();
    show();
    raise();
    activateWindow();
    text1_->setFocus();
}

QString Rename::text() const
{
    return text1_->text();
}

void Rename::ok()
{
    emit renameRequested(text1_->text());
    accept();
}

} // namespace kestrane
