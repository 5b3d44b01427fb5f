#pragma once
// The calculator's keypad: what each of its 34 keys does, by the key's index.
#include "calculator/CalcEngine.h"

#include <optional>
#include <string>

namespace kestrane {

inline constexpr int CALC_KEY_COUNT = 34;

// Key indexes that the window treats apart.
enum CalcKey {
    CopyMemoryKey = 22,
    TransferKey = 23,
    CopyResultKey = 24,
    CopyItemKey = 25,
    PrintListKey = 26,
    ResetKey = 27
};

// Presses key `index` (0 to 33). A key that copies returns the text for the clipboard;
// selectedLine is the history line selected in the window (-1 for none).
std::optional<std::string> pressCalcKey(CalcEngine &engine, int index, int selectedLine);

// What "Copy Result" (and Ctrl+C) puts on the clipboard: the shown number without blanks.
std::string resultText(const CalcEngine &engine);

} // namespace kestrane
