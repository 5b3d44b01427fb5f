#pragma once
// Prints to a PDF file in place of a printer, and reads a printed file back with poppler's
// tools: its pages, its text page by page, where its words stand, its fonts and pictures.
#include "platform/QtPrinter.h"

#include <string>
#include <vector>

namespace kestrane::test {

// A print dialog that chooses a PDF file on A4 paper (or cancels when `accept` is false).
QtPrinter::PrintDialog pdfDialog(const std::string &path, bool accept = true);

struct PdfWord
{
    std::string text;
    double left = 0; // points from the page's top-left corner
    double top = 0;
    double right = 0;
    double bottom = 0;
};

int pdfPageCount(const std::string &path);
// The page size in points.
std::pair<double, double> pdfPageSize(const std::string &path);
// The text of page n (from 1), or of every page for 0.
std::string pdfText(const std::string &path, int page = 0);
std::vector<PdfWord> pdfWords(const std::string &path, int page);
std::string pdfFonts(const std::string &path);
int pdfImageCount(const std::string &path);

} // namespace kestrane::test
