/*
 * Opens Qt's colour dialog on the current stored colour. It returns the pick as a stored colour,
 * or nothing on cancel, which QColorDialog reports as an invalid colour.
 */
#include "platform/QtColourChooser.h"

#include "platform/Colours.h"

#include <QColorDialog>

namespace kestrane {

std::optional<int32_t> QtColourChooser::chooseColour(int32_t current)
{
    const QColor chosen = QColorDialog::getColor(qtColour(current), parent_);
    if (!chosen.isValid())
        return std::nullopt;
    return storedColour(chosen);
}

} // namespace kestrane
