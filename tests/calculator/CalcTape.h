#pragma once
// The calculator's history list as the user reads it, line by line.
#include "calculator/CalcEngine.h"

#include <string>
#include <vector>

namespace kestrane::tape {

// A line written when an operator key takes a number: the marker, then the number after a
// fixed gap.
inline std::string keyLine(const std::string &marker, const std::string &number)
{
    return marker + std::string(14, ' ') + number;
}

// A line whose number ends at the list's right edge, 22 characters after its marker.
inline std::string aligned(const std::string &marker, const std::string &number)
{
    return marker + std::string(22 - number.size(), ' ') + number;
}

inline const std::string RULE = "   -----------------------";

// The lines after the two title lines.
inline std::vector<std::string> lines(const CalcEngine &engine)
{
    return { engine.history().begin() + 2, engine.history().end() };
}

} // namespace kestrane::tape
