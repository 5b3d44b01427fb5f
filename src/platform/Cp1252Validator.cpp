/*
 * Accepts a box's text only when Windows-1252 holds every character.
 */
#include "platform/Cp1252Validator.h"

#include "formats/Cp1252.h"

namespace kestrane {

QValidator::State Cp1252Validator::validate(QString &input, int &) const
{
    return fitsCp1252(input.toStdString()) ? Acceptable : Invalid;
}

} // namespace kestrane
