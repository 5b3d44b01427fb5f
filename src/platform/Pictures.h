#pragma once
// The picture control the frame, the navigator and the note window share: an SVG picture
// stretched to the control's size, reporting clicks and presses.
#include <QColor>
#include <QFrame>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>

namespace kestrane {

// ":/pictures/<group>/<name>.svg"
QString picturePath(const QString &group, const QString &name);

// A frame filled with one colour and drawn with another (hover frames, rules, markers).
QFrame *filledFrame(QWidget *parent, const QColor &fill, const QColor &border);

// A text in a given colour.
void setTextColour(QWidget *widget, const QColor &colour);

// Paints a dialog white with its background picture stretched over it.
void paintBackground(QWidget *dialog, const QString &picture);

// Shows a dialog centred on its screen, in front of the other windows and active.
void showCentredOnScreen(QWidget *dialog);

class PictureControl : public QWidget
{
    Q_OBJECT
public:
    explicit PictureControl(QWidget *parent = nullptr);
    // A picture that is not there yet draws nothing; the control still works.
    void setPicture(const QString &path);
    QString picture() const { return path_; }

signals:
    void clicked();
    void pressed(QPoint position);
    void entered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    QString path_;
    QSvgRenderer renderer_;
};

} // namespace kestrane
