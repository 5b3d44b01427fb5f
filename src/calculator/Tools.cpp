#include "calculator/Tools.h"

#include <cmath>

namespace kestrane::Tools {
namespace {

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction < 0.5)
        return lower;
    if (fraction > 0.5)
        return lower + 1;
    return std::fmod(lower, 2) == 0 ? lower : lower + 1;
}

} // namespace

std::optional<double> factorial(double n)
{
    if (n == 1)
        return 1.0;
    const double count = roundHalfEven(n - 1);
    if (!(count >= -32768 && count <= 32767))
        return std::nullopt;
    double result = n;
    for (int i = 1; i < int(count); ++i) {
        result *= n - i;
        if (!std::isfinite(result))
            return std::nullopt;
    }
    return result;
}

} // namespace kestrane::Tools
