#pragma once
// Stored colours (0x00BBGGRR, or 0x80000000 + n for the desktop's system colour n) as Qt's
// colours and back. A system colour takes the matching colour of the application's palette.
#include <QColor>
#include <cstdint>

namespace kestrane {

QColor qtColour(int32_t stored);
int32_t storedColour(const QColor &colour);

} // namespace kestrane
