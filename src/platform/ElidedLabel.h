#pragma once
// A one-line label that never shows a word cut in half: a text wider than the label is
// drawn shortened with "..." and shown whole in the label's tooltip. text() stays the whole
// text. A label made to follow its text takes its text's width again whenever its font or
// text changes, up to its maximum width.
#include <QLabel>

namespace kestrane {

class ElidedLabel : public QLabel
{
public:
    enum class Width { Given, FollowsText };

    explicit ElidedLabel(QWidget *parent = nullptr, Width width = Width::Given);
    ElidedLabel(const QString &text, QWidget *parent = nullptr, Width width = Width::Given);

    void setText(const QString &text);
    // Whether the label is too narrow for its text, and so shows it shortened.
    bool isElided() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitToText();
    void updateToolTip();

    Width width_;
};

} // namespace kestrane
