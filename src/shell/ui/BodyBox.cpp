/*
 * Keeps the body box within BODY_LIMIT stored characters by measuring its text as it would be
 * stored. Each line feed in the box counts as two, for CR LF. room() gives what is left once the
 * selection is replaced. Text can enter by paste or drop, by a key, or as an input-method commit,
 * and each is cut to that room or refused. storedToEditor makes the reverse change for display.
 */
#include "shell/ui/BodyBox.h"

#include "platform/StoredQString.h"
#include "shell/NoteWindow.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace kestrane {

QString storedToEditor(const std::string &stored)
{
    QString text = fromStored(stored);
    // Each CR LF becomes one line feed, so the box holds one character per line break.
    text.replace("\r\n", "\n");
    return text;
}

namespace {

int storedLengthOf(const QString &text)
{
    // Adds one for every line feed so that each counts as the two stored characters CR LF.
    return storedLength(text) + int(text.count('\n'));
}

// Line breaks of any kind as the box holds them.
QString withLineFeeds(QString text)
{
    text.replace("\r\n", "\n");
    // Lone CRs are changed only after CR LF, so a CR LF never turns into two breaks.
    text.replace('\r', '\n');
    return text;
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
    // selectedText gives line breaks as U+2029; they become line feeds so they are counted like
    // the box's own.
    selected.replace(QChar::ParagraphSeparator, '\n');
    return storedLengthOf(selected);
}

int BodyBox::room() const
{
    return roomLeft(BODY_LIMIT, storedLength(), storedSelectionLength());
}

void BodyBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    // Data without text is ignored; the text is cut between whole characters to the room left.
    insertPlainText(beginningWithin(withLineFeeds(source->text()), room()));
}

void BodyBox::keyPressEvent(QKeyEvent *event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    const bool inserts
        = newLine || (!typed.isEmpty() && typed.at(0).isPrint()) || event->key() == Qt::Key_Tab;
    // Paste keys go on to insertFromMimeData, which does its own cut. A new line needs 2 for CR
    // LF, so with 1 left Enter is swallowed.
    if (inserts && !event->matches(QKeySequence::Paste)
        && (newLine ? 2 : storedLengthOf(typed)) > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void BodyBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString fitting = beginningWithin(event->commitString(), room());
    // When the whole commit fits, the event passes on unchanged.
    if (fitting.size() == event->commitString().size())
        return QPlainTextEdit::inputMethodEvent(event);
    // Otherwise a copy keeps the pre-edit text and attributes, and only its commit string is
    // shortened.
    QInputMethodEvent storable(event->preeditString(), event->attributes());
    storable.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&storable);
}

void BodyBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The box selects the word under the pointer first.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit wordDoubleClicked();
}

} // namespace kestrane
