#pragma once
// The note window's body box and the editor's form of a stored text.
#include <QPlainTextEdit>

#include <string>

namespace kestrane {

// A stored text (Windows-1252, line breaks CR LF) as the boxes show it.
QString storedToEditor(const std::string &stored);

// The body box: holds at most 12000 stored characters (a line break counts as CR LF).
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
    // Characters Windows-1252 cannot hold were typed or pasted and became "?".
    void charactersReplaced();

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Inserts text, what Windows-1252 cannot hold as "?", as far as the box has room.
    void insertStorable(const QString &text);
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace kestrane
