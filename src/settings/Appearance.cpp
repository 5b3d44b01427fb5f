/*
 * Keeps the appearance settings in AppState and the settings store, and hands them to the windows
 * as an AppearanceLook. At start-up readAppearanceSettings fills the state, and
 * applyStartupAppearance falls back to the defaults when Op6 is empty, sets the options window and
 * shows the look without storing. The options window's Apply runs applyOptions, which handles
 * reset and stay-on-top and then applyAppearance. applyAppearance takes the selected face and
 * size, shows the look and writes Op5..Op11. The colour buttons change the state and the previews
 * at once, but the windows only take the change at the next apply. stayOnTop is 1 once applied, 0
 * when off and -1 while ticked but not yet applied.
 */
#include "settings/Appearance.h"

#include "formats/Text.h"
#include "settings/basRegistry.h"

#include <algorithm>

namespace kestrane {
namespace {

// When the high bit is set, the low 24 bits are a system colour index rather than RGB.
constexpr uint32_t SYSTEM_COLOUR = 0x80000000u;

// Only a face or size on the options window's list gets an option selected. Anything else shows no
// selection, but the state keeps its value.
bool offered(const std::string &face)
{
    return std::find(FONT_FACES.begin(), FONT_FACES.end(), face) != FONT_FACES.end();
}

bool offered(int points)
{
    return std::find(FONT_SIZES.begin(), FONT_SIZES.end(), points) != FONT_SIZES.end();
}

// Only the face and colours are reset. Callers set fontSize and stayOnTop themselves when they
// need to. Both backgrounds take the same default.
void setDefaultLook(AppState &s)
{
    s.fontName = DEFAULT_FONT_NAME;
    s.titleTextColor = DEFAULT_TITLE_TEXT_COLOR;
    s.noteTextColor = DEFAULT_NOTE_TEXT_COLOR;
    s.titleBackColor = DEFAULT_BACK_COLOR;
    s.backgroundColor = DEFAULT_BACK_COLOR;
}

// Both previews in the face, the title's colours on the title background, the note's on
// the note background.
void showPreviews(OptionsView &view, const AppState &s)
{
    view.setPreviewFace(s.fontName);
    view.setPreviewTextColour(Preview::Title, s.titleTextColor);
    view.setPreviewBackColour(Preview::Title, s.titleBackColor);
    view.setPreviewTextColour(Preview::Note, s.noteTextColor);
    view.setPreviewBackColour(Preview::Note, s.backgroundColor);
}

// Op6 holds a colour once the appearance has been applied for the first time.
bool appearanceStored(SettingsBackend &settings)
{
    // A missing Op6 reads as the empty text. A stored number reads back as its decimal text, which
    // is never empty.
    return !trimBlanks(readOptionText(settings, "Op6")).empty();
}

void storeAppearance(SettingsBackend &settings, const AppState &s)
{
    writeSetting(settings, OPTIONS_KEY, "Op5", s.fontName);
    writeSetting(settings, OPTIONS_KEY, "Op6", s.titleTextColor);
    writeSetting(settings, OPTIONS_KEY, "Op7", s.noteTextColor);
    writeSetting(settings, OPTIONS_KEY, "Op8", s.titleBackColor);
    writeSetting(settings, OPTIONS_KEY, "Op9", s.backgroundColor);
    writeSetting(settings, OPTIONS_KEY, "Op10", s.fontSize);
    writeSetting(settings, OPTIONS_KEY, "Op11", s.stayOnTop);
}

} // namespace

// For example, 16711680 (0x00FF0000) gives red 0, green 0 and blue 255. 0x80000008 gives a system
// colour with index 8.
Colour decodeColour(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    Colour colour;
    if (bits & SYSTEM_COLOUR) {
        colour.system = true;
        colour.systemIndex = int(bits & 0xFFFFFFu);
        return colour;
    }
    colour.red = int(bits & 0xFFu);
    colour.green = int((bits >> 8) & 0xFFu);
    colour.blue = int((bits >> 16) & 0xFFu);
    return colour;
}

int32_t encodeColour(int red, int green, int blue)
{
    // Each channel is masked to 8 bits, so a value of 256 wraps to 0. For example, encodeColour(0,
    // 0, 255) gives 16711680.
    return int32_t((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

void readAppearanceSettings(AppState &s, SettingsBackend &settings)
{
    // The face is trimmed before the empty check, so a value of blanks alone also falls back to
    // the default face.
    s.fontName = trimBlanks(readOptionText(settings, "Op5"));
    if (s.fontName.empty())
        s.fontName = DEFAULT_FONT_NAME;
    readOptionNumber(settings, "Op6", s.titleTextColor);
    readOptionNumber(settings, "Op7", s.noteTextColor);
    readOptionNumber(settings, "Op8", s.titleBackColor);
    readOptionNumber(settings, "Op9", s.backgroundColor);
    readOptionNumber(settings, "Op10", s.fontSize);
    readOptionNumber(settings, "Op11", s.stayOnTop);
}

AppearanceLook appearanceLook(const AppState &s, bool atStartUp)
{
    AppearanceLook look;
    look.face = s.fontName;
    // The title is two points larger, and the lists are two smaller except at 8 points. Size 10
    // gives 12/10/8, size 12 gives 14/12/10, and size 8 gives 10/8/8.
    look.titlePoints = s.fontSize + 2;
    look.bodyPoints = s.fontSize;
    look.listPoints = s.fontSize > 8 ? s.fontSize - 2 : s.fontSize;
    look.titleText = s.titleTextColor;
    look.bodyText = s.noteTextColor;
    look.titleBack = atStartUp ? s.titleBackColor : s.backgroundColor;
    look.bodyBack = s.backgroundColor;
    look.paintBackdrop = !atStartUp;
    look.faceToEveryControl = !atStartUp;
    return look;
}

void applyAppearance(AppearanceContext &ctx)
{
    AppState &s = ctx.state;
    // With no face or size option selected, the state keeps its current value, so a face not on
    // the list survives an apply.
    if (const auto face = ctx.options.selectedFace())
        s.fontName = *face;
    if (const auto size = ctx.options.selectedSize())
        s.fontSize = *size;
    ctx.targets.showAppearance(appearanceLook(s, false));
    // Storing comes after the windows take the look, and writes the state's stayOnTop as it
    // stands.
    storeAppearance(ctx.settings, s);
}

void applyStartupAppearance(AppearanceContext &ctx)
{
    AppState &s = ctx.state;
    OptionsView &view = ctx.options;
    // An empty Op6 means no appearance has ever been stored, so the defaults replace whatever
    // readAppearanceSettings read.
    if (!appearanceStored(ctx.settings)) {
        setDefaultLook(s);
        s.fontSize = DEFAULT_FONT_SIZE;
        s.stayOnTop = 0;
    }
    view.selectFace(offered(s.fontName) ? std::optional(s.fontName) : std::nullopt);
    view.selectSize(offered(s.fontSize) ? std::optional(s.fontSize) : std::nullopt);
    // Only 1 ticks the box; 0 and -1 both show it unticked.
    view.setStayOnTopTicked(s.stayOnTop == 1);
    // The previews are set after the selection so that a face with no option, which selectFace
    // leaves unshown, still reaches them.
    showPreviews(view, s);
    ctx.targets.showAppearance(appearanceLook(s, true));
}

void applyOptions(AppearanceContext &ctx)
{
    AppState &s = ctx.state;
    OptionsView &view = ctx.options;
    // Reset selects the default size option rather than writing fontSize. applyAppearance then
    // reads the size back from that option. The box is unticked so the next Apply does not reset
    // again.
    if (view.resetTicked()) {
        setDefaultLook(s);
        view.selectFace(std::string(DEFAULT_FONT_NAME));
        view.selectSize(DEFAULT_FONT_SIZE);
        showPreviews(view, s);
        view.setResetTicked(false);
    }
    if (view.stayOnTopTicked()) {
        s.stayOnTop = 1;
        ctx.windowOrder.makeTopmost(AppWindow::Frame);
    } else {
        s.stayOnTop = 0;
        ctx.windowOrder.endTopmost(AppWindow::Frame);
    }
    applyAppearance(ctx);
}

void tickStayOnTop(AppState &state, bool ticked)
{
    state.stayOnTop = ticked ? -1 : 0;
}

void chooseColour(AppearanceContext &ctx, ColourButton button)
{
    AppState &s = ctx.state;
    // The background button writes backgroundColor only. titleBackColor is left as it is, while
    // both previews take the new colour.
    int32_t &setting = button == ColourButton::TitleText ? s.titleTextColor
        : button == ColourButton::NoteText               ? s.noteTextColor
                                                         : s.backgroundColor;
    // The dialog opens on the setting's current colour. Cancelling returns nothing, and the early
    // return leaves both the setting and the previews unchanged.
    const auto chosen = ctx.colours.chooseColour(setting);
    if (!chosen)
        return;
    setting = *chosen;
    switch (button) {
    case ColourButton::TitleText:
        ctx.options.setPreviewTextColour(Preview::Title, setting);
        break;
    case ColourButton::NoteText:
        ctx.options.setPreviewTextColour(Preview::Note, setting);
        break;
    case ColourButton::Background:
        ctx.options.setPreviewBackColour(Preview::Title, setting);
        ctx.options.setPreviewBackColour(Preview::Note, setting);
        break;
    }
}

} // namespace kestrane
