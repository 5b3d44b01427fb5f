/*
 * Pushes Qt's wait cursor once while busy and pops it once when done, so overrides stay balanced.
 */
#include "platform/BusyPointer.h"

#include <QApplication>

namespace kestrane {

void BusyPointer::set(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace kestrane
