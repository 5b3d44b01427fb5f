#pragma once
// The About window: the product name and the version of this build. A click anywhere
// closes it.
#include "state/Context.h"

#include <QDialog>

namespace kestrane {

class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(QWidget *frame);
    void attach(Context &ctx) { ctx_ = &ctx; }
    // Shows the window centred over the frame, in front of it.
    void showDialog();
    // "Version <major>.<minor>.<patch>"
    static QString versionText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Context *ctx_ = nullptr;
};

} // namespace kestrane
