#pragma once
// Where the calculator stands in the main frame, in twips.
namespace kestrane {

struct CalcPlacement
{
    int left = 0;
    int top = 0;
};

// Level with the navigator's top, centring a 4800-wide area in the space right of it.
inline CalcPlacement calculatorPlacement(int navigatorTop, int navigatorWidth, int frameWidth)
{
    return { navigatorWidth - 120 + (frameWidth - (navigatorWidth + 4800)) / 2, navigatorTop };
}

} // namespace kestrane
