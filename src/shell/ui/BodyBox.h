#pragma once
// The note window's body box and the editor's form of a stored text.
#include <QPlainTextEdit>

#include <string>

namespace kestrane {

// A stored text (line breaks CR LF) as the boxes show it.
QString storedToEditor(const std::string &stored);

// The body box: holds at most 12000 stored characters (a line break counts as CR LF); what
// is typed, pasted or dropped is cut between whole characters to the room left.
class BodyBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit BodyBox(QWidget *parent = nullptr);
    // The stored length of the box's text.
    int storedLength() const;
    int storedSelectionLength() const;

signals:
    void wordDoubleClicked();

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // The stored characters the box still takes in place of its selection.
    int room() const;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace kestrane
