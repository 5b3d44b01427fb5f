#pragma once
// Refuses input holding a character that Windows-1252 cannot hold, for boxes whose text
// must come back exactly as it was typed (passwords): such a character would be stored as
// "?" and the text could never be typed again.
#include <QValidator>

namespace kestrane {

class Cp1252Validator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

} // namespace kestrane
