#pragma once
// Where the category manager stands in the main frame, in twips: like every module
// window, centred on a 4800-wide area right of the navigator.
namespace kestrane {

inline constexpr int CATEGORY_MANAGER_WIDTH = 5000;
inline constexpr int CATEGORY_MANAGER_HEIGHT = 7200;

inline int categoryManagerLeft(int navigatorWidth, int frameOuterWidth)
{
    return navigatorWidth - 160 + (frameOuterWidth - (navigatorWidth + 4800)) / 2;
}

} // namespace kestrane
