#pragma once
// The frame's toolbar: eight buttons that show the frame's actions, the separators, the
// hover frame behind the button under the pointer, and the search label and box.
#include "shell/Toolbar.h"

#include <QWidget>
#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kestrane {

class FrameToolbar : public QWidget
{
    Q_OBJECT
public:
    FrameToolbar(const std::array<QAction *, TOOLBAR_BUTTONS> &actions, QWidget *parent);

    QToolButton *button(int button) const { return buttons_[size_t(button)]; }
    QLineEdit *searchBox() const { return searchBox_; }
    QLabel *searchLabel() const { return searchLabel_; }
    QFrame *hoverFrame() const { return hoverFrame_; }
    void setSearchEnabled(bool enabled);
    // Hides the hover frame (the pointer is over a background).
    void pointerAtRest();

signals:
    void searchLabelClicked();
    void searchBoxFocused();
    void searchEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildSeparators();
    void buildButtons(const std::array<QAction *, TOOLBAR_BUTTONS> &actions);
    void buildSearch();
    void hoverButton(int button);
    void hoverSearchLabel();
    void placeSearch();

    std::array<QToolButton *, TOOLBAR_BUTTONS> buttons_ {};
    QFrame *hoverFrame_ = nullptr;
    QLabel *searchLabel_ = nullptr;
    QLineEdit *searchBox_ = nullptr;
};

} // namespace kestrane
