#pragma once
// Prints a text document page after page: each page takes what fits inside the margins,
// and the next page goes on at the first character that did not fit.
#include "printing/PrinterPort.h"

#include <optional>

namespace kestrane {

// The rectangle the text is drawn into, relative to the printable area: inside the
// margins (measured from the paper's edges), or the whole printable area without them.
Edges drawingArea(const PageMetrics &page, const std::optional<Margins> &margins);

// Draws the canvas's whole text. A page on which nothing fits ends the document, as every
// further page would be the same.
void printRichText(PageCanvas &canvas, const std::optional<Margins> &margins);

} // namespace kestrane
