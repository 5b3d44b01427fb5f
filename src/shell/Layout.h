#pragma once
// Where the frame's child windows and the controls of the navigator and the note window
// stand for a given size. All lengths in twips.
#include "state/AppState.h"

#include <array>

namespace kestrane {

struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The frame: the navigator on the left; the module windows place themselves in the rest.
int navigatorWidth(int innerWidth);

// The narrowest frame at which the navigator and the note window still stand side by side
// with room for their controls; the frame is never lower than its bars and the tallest
// module window.
inline constexpr int FRAME_MINIMUM_WIDTH = 9600;

// The left edge of a module window (the calculator, the category manager, the options),
// centred on a 4800-wide area right of the navigator: placed afresh from a menu, and 40
// twips further left where the frame's layout puts it after a resize.
int moduleWindowLeft(int navigatorWidth, int frameWidth, bool fromMenu);

// Status bar panel widths ("Notes", "Records", "Date", "Time") as shares of a width:
// of the frame's outer width at start-up, of its inner width after a resize.
std::array<int, 4> statusPanelWidths(int width, bool atStartUp);

// The navigator panel at a given size, and the windows to its right.
inline constexpr int CAPTION_FRAME_HEIGHT = 1780;
struct NavigatorLayout
{
    int captionFrameTop = 0;
    Rect noteList; // the result list takes the same place
    Rect categoryTree;
    int labelTop = 0; // " Note Categories"
    Rect noteWindow; // top 0, beside the panel
};
NavigatorLayout layoutNavigator(int panelWidth, int panelHeight, int frameWidth);

// The note window's controls at a given window size.
struct NoteWindowLayout
{
    int titleWidth = 0;
    int bodyWidth = 0;
    int bodyHeight = 0;
    int padWidth = 0;
    int padHeight = 0;
    int marginBottom = 0; // lower end of both margin lines
    int ruleRight = 0; // right end of the title rule
    int filesTabTop = 0;
    int linksTabTop = 0;
};
NoteWindowLayout layoutNoteWindow(int windowWidth, int windowHeight);

// Twips to a pixel of a picture at its own size.
inline constexpr int PREVIEW_TWIPS_PER_PIXEL = 15;

// The picture preview over the body box. aspect is read and updated: a picture without
// a size (or of height 0) keeps the last aspect. The picture keeps its proportions and
// fits a square whose side is the body height less 1240, never wider than the body box;
// it is enlarged to at most twice its own size.
Rect layoutPreview(const Rect &bodyBox, int pictureWidth, int pictureHeight, double &aspect);
// The same for the program's note window, whose aspect printing reads (previewAspect).
Rect placePreview(AppState &state, const Rect &bodyBox, int pictureWidth, int pictureHeight);

} // namespace kestrane
