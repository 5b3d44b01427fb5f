/*
 * Checks each edit of the box against the stored-length limit. It keeps the text from the last
 * textChanged so it can find what the edit inserted, and trims only that insertion to fit.
 */
#include "platform/StoredRoom.h"

#include "platform/StoredQString.h"

namespace kestrane {

StoredRoom::StoredRoom(QLineEdit *box, int limit)
    : QValidator(box)
    , limit_(limit)
    , accepted_(box->text())
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { accepted_ = text; });
}

QValidator::State StoredRoom::validate(QString &input, int &position) const
{
    if (storedLength(input) <= limit_)
        return Acceptable;
    // The change put new text before the caret, after what it kept of the old text's start.
    qsizetype head = 0;
    // head becomes the length of the prefix shared by the old and new text, up to the caret; what
    // lies between head and position is the inserted text.
    while (head < position && head < accepted_.size() && input[head] == accepted_[head])
        ++head;
    // Steps back so that a pair is not split when only its high half matched.
    if (head > 0 && input[head - 1].isHighSurrogate())
        --head;
    const QString tail = input.mid(position);
    const int room = limit_ - storedLength(QStringView(input).left(head)) - storedLength(tail);
    // The rest of the text overflows even without the insertion, so the edit is refused.
    if (room < 0)
        return Invalid;
    const QString inserted = beginningWithin(input.mid(head, position - head), room);
    input = input.left(head) + inserted + tail;
    // The caret ends after the part of the insertion that was kept.
    position = int(head + inserted.size());
    return Acceptable;
}

} // namespace kestrane
