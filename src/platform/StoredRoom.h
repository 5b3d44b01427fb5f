#pragma once
// Keeps a one-line box's text within a number of stored characters: what is typed, pasted
// or dropped is cut between whole characters to the room the rest of the text leaves, as a
// box's length limit cuts a paste.
#include <QLineEdit>
#include <QValidator>

namespace kestrane {

class StoredRoom : public QValidator
{
public:
    // Limits box (which owns the validator) to limit stored characters.
    StoredRoom(QLineEdit *box, int limit);
    State validate(QString &input, int &position) const override;

private:
    int limit_;
    QString accepted_; // the box's text before the change being validated
};

} // namespace kestrane
