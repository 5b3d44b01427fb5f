#pragma once
// The calculator's helper module.
#include <optional>

namespace kestrane::Tools {

// n! for whole n from 2 to 170; 1 for 1; other values below 2 unchanged; a fraction is
// multiplied down to the factor just above 1 (3.5 gives 3.5 x 2.5). Nothing when the
// product overflows or the count of factors is beyond a 16-bit integer.
std::optional<double> factorial(double n);

} // namespace kestrane::Tools
