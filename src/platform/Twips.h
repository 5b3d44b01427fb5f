#pragma once
// Lengths are given in twips; Qt works in device-independent pixels, 15 twips to a pixel.
// High-DPI screens scale through Qt, so this is the one conversion the windows need.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace kestrane {

inline constexpr int TWIPS_PER_PIXEL = 15;

inline int twipsToPixels(double twips)
{
    return int(std::lround(twips / TWIPS_PER_PIXEL));
}

inline int pixelsToTwips(int pixels)
{
    return pixels * TWIPS_PER_PIXEL;
}

inline QPoint twipsPoint(double x, double y)
{
    return { twipsToPixels(x), twipsToPixels(y) };
}

inline QSize twipsSize(double width, double height)
{
    return { twipsToPixels(width), twipsToPixels(height) };
}

inline QRect twipsRect(double left, double top, double width, double height)
{
    return { twipsPoint(left, top), twipsSize(width, height) };
}

} // namespace kestrane
