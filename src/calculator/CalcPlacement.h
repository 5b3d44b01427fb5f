#pragma once
// Where the calculator stands in the main frame, in twips.
namespace kestrane {

struct CalcPlacement
{
    int left = 0;
    int top = 0;
};

// Opened from the Options menu: level with the navigator's top, centring a 4800-wide area in
// the space right of the navigator.
inline CalcPlacement calculatorPlacement(int navigatorTop, int navigatorWidth, int frameWidth)
{
    return { navigatorWidth - 120 + (frameWidth - (navigatorWidth + 4800)) / 2, navigatorTop };
}

// After the frame changes size: at the top, 40 twips further left than on opening, where the
// frame puts each of its module windows.
inline CalcPlacement calculatorPlacementAfterResize(int navigatorWidth, int frameWidth)
{
    return { navigatorWidth - 160 + (frameWidth - (navigatorWidth + 4800)) / 2, 0 };
}

} // namespace kestrane
