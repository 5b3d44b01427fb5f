#include "shell/ui/BodyBox.h"

#include "formats/Text.h"
#include "platform/Cp1252Text.h"
#include "shell/NoteWindow.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace kestrane {

QString storedToEditor(const std::string &stored)
{
    QString text = fromCp1252(stored);
    text.replace("\r\n", "\n");
    return text;
}

namespace {

int storedLengthOf(const QString &text)
{
    return int(text.size() + text.count('\n'));
}

} // namespace

BodyBox::BodyBox(QWidget *parent)
    : QPlainTextEdit(parent)
{ }

int BodyBox::storedLength() const
{
    return storedLengthOf(toPlainText());
}

int BodyBox::storedSelectionLength() const
{
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, '\n');
    return storedLengthOf(selected);
}

void BodyBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    insertStorable(source->text());
}

void BodyBox::insertStorable(const QString &text)
{
    if (!holdsOnlyCp1252(text))
        emit charactersReplaced();
    const std::string fitting
        = fitInBox(withCrLf(toCp1252(text)), BODY_LIMIT, storedLength(), storedSelectionLength());
    insertPlainText(storedToEditor(fitting));
}

void BodyBox::keyPressEvent(QKeyEvent *event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    const bool inserts
        = newLine || (!typed.isEmpty() && typed.at(0).isPrint()) || event->key() == Qt::Key_Tab;
    if (inserts && !event->matches(QKeySequence::Paste)) {
        const int room = roomLeft(BODY_LIMIT, storedLength(), storedSelectionLength());
        if ((newLine ? 2 : int(typed.size())) > room) {
            event->accept();
            return;
        }
        if (!newLine && !holdsOnlyCp1252(typed)) {
            insertStorable(typed);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void BodyBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (holdsOnlyCp1252(event->commitString()))
        return QPlainTextEdit::inputMethodEvent(event);
    QInputMethodEvent storable(event->preeditString(), event->attributes());
    storable.setCommitString(withinCp1252(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    emit charactersReplaced();
    QPlainTextEdit::inputMethodEvent(&storable);
}

void BodyBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The box selects the word under the pointer first.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit wordDoubleClicked();
}

} // namespace kestrane
