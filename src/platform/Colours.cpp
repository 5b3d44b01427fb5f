#include "platform/Colours.h"

#include "settings/Appearance.h"

#include <QGuiApplication>
#include <QPalette>

namespace kestrane {
namespace {

// The desktop's system colours by their numbers, as the palette's roles.
QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 1: // desktop
    case 12: // application workspace
    case 16: // button shadow
        return QPalette::Dark;
    case 2: // active title bar
    case 13: // selection
        return QPalette::Highlight;
    case 9: // title bar text
    case 14: // selected text
        return QPalette::HighlightedText;
    case 4: // menu
    case 10: // borders
    case 11:
        return QPalette::Window;
    case 5: // window
        return QPalette::Base;
    case 7: // menu text
        return QPalette::WindowText;
    case 15: // button face
        return QPalette::Button;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // dark shadow
        return QPalette::Shadow;
    case 22: // light
        return QPalette::Midlight;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    default: // 8, window text, and the rest
        return QPalette::Text;
    }
}

} // namespace

QColor qtColour(int32_t stored)
{
    const Colour colour = decodeColour(stored);
    if (colour.system)
        return QGuiApplication::palette().color(systemRole(colour.systemIndex));
    return QColor(colour.red, colour.green, colour.blue);
}

int32_t storedColour(const QColor &colour)
{
    return encodeColour(colour.red(), colour.green(), colour.blue());
}

} // namespace kestrane
