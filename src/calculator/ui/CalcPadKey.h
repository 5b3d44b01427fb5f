#pragma once
// One key of the calculator: its picture, drawn to the key's size, reporting presses,
// releases and the pointer coming over it.
#include <QSvgRenderer>
#include <QWidget>

namespace kestrane {

class CalcPadKey : public QWidget
{
    Q_OBJECT

public:
    CalcPadKey(int index, const QString &picture, QWidget *parent);
    int index() const { return index_; }

signals:
    void pressed(int index);
    void released(int index);
    void hovered(int index);
    void unhovered(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int index_;
    QSvgRenderer picture_;
};

} // namespace kestrane
