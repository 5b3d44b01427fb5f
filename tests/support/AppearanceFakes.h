#pragma once
// Fakes for the appearance: windows that record the looks they were given, and a colour
// dialog answered from a script.
#include "settings/Appearance.h"

#include <deque>
#include <optional>
#include <vector>

namespace kestrane::test {

class RecordingTargets : public AppearanceTargets
{
public:
    void showAppearance(const AppearanceLook &look) override { looks.push_back(look); }
    std::vector<AppearanceLook> looks;
};

class ScriptedColours : public ColourChooser
{
public:
    // Answers in order; nothing (Cancel) once the script is empty.
    std::optional<int32_t> chooseColour(int32_t current) override
    {
        offered.push_back(current);
        if (answers.empty())
            return std::nullopt;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<int32_t>> answers;
    std::vector<int32_t> offered;
};

} // namespace kestrane::test
