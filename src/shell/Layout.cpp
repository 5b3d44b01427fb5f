#include "shell/Layout.h"

#include <algorithm>
#include <cmath>

namespace kestrane {
namespace {

// A small picture is enlarged to at most this many times its own size.
constexpr double kMostEnlarged = 2.0;

int nearest(double twips)
{
    return int(std::lround(twips));
}

} // namespace

int navigatorWidth(int innerWidth)
{
    return nearest(2400 + (innerWidth - 8400) / 10.0);
}

int moduleWindowLeft(int navigatorWidth, int frameWidth, bool fromMenu)
{
    return navigatorWidth - (fromMenu ? 120 : 160) + (frameWidth - (navigatorWidth + 4800)) / 2;
}

std::array<int, 4> statusPanelWidths(int width, bool atStartUp)
{
    const double notes = atStartUp ? 0.45 : 0.52;
    return { nearest(width * notes), nearest(width * 0.2), nearest(width * 0.15),
             nearest(width * 0.13) };
}

NavigatorLayout layoutNavigator(int panelWidth, int panelHeight, int frameWidth)
{
    NavigatorLayout layout;
    const int t = panelHeight - CAPTION_FRAME_HEIGHT;
    layout.captionFrameTop = t;
    layout.noteList = { 0, 0, panelWidth, nearest(7.0 * t / 10) };
    layout.noteWindow = { panelWidth, 0, frameWidth - (panelWidth + 140), panelHeight };
    layout.categoryTree
        = { 0, layout.noteList.height + 300, panelWidth, nearest(3.0 * t / 10 - 300) };
    layout.labelTop = layout.categoryTree.top - 270;
    return layout;
}

NoteWindowLayout layoutNoteWindow(int windowWidth, int windowHeight)
{
    const int w = windowWidth - 400;
    const int h = windowHeight - 260;
    NoteWindowLayout layout;
    layout.titleWidth = w - 1500;
    layout.bodyWidth = w - 760;
    layout.bodyHeight = h - 800;
    layout.padWidth = w;
    layout.padHeight = h;
    layout.marginBottom = h + 100;
    layout.ruleRight = w + 100;
    layout.filesTabTop = h - 940;
    layout.linksTabTop = h - 2000;
    return layout;
}

Rect layoutPreview(const Rect &bodyBox, int pictureWidth, int pictureHeight, double &aspect)
{
    const bool sized = pictureWidth > 0 && pictureHeight > 0;
    if (sized)
        aspect = double(pictureWidth) / pictureHeight;
    Rect preview { bodyBox.left, bodyBox.top, 0, 0 };
    if (aspect <= 0)
        return preview;
    // The room: the longer side at most the body height less 1240, and never wider than
    // the body box.
    const double roomHeight = std::max(0, bodyBox.height - 1240);
    const double roomWidth = std::min<double>(bodyBox.width, roomHeight);
    // In twips, as the picture would stand at its own size (a picture without a size is
    // only as large as the room).
    const double width = sized ? double(pictureWidth) * PREVIEW_TWIPS_PER_PIXEL : roomWidth;
    const double height = sized ? double(pictureHeight) * PREVIEW_TWIPS_PER_PIXEL : width / aspect;
    const double scale = std::min({ roomWidth / width, roomHeight / height, kMostEnlarged });
    preview.width = nearest(width * scale);
    preview.height = nearest(height * scale);
    return preview;
}

Rect placePreview(AppState &state, const Rect &bodyBox, int pictureWidth, int pictureHeight)
{
    if (pictureWidth > 0 && pictureHeight > 0) {
        state.previewWidth = pictureWidth;
        state.previewHeight = pictureHeight;
    }
    return layoutPreview(bodyBox, pictureWidth, pictureHeight, state.previewAspect);
}

} // namespace kestrane
