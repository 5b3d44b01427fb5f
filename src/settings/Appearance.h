#pragma once
// The look of the program: the font face and size of the notes, lists and trees, three
// colours of the note window, and whether the frame stays on top. The options window F4
// chooses them; applying them gives them to the windows and stores them (Op5..Op11), and
// the next start applies them again.
#include "settings/SettingsBackend.h"
#include "state/AppState.h"
#include "state/DesktopPorts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kestrane {

inline constexpr const char *DEFAULT_FONT_NAME = "Arial";
inline constexpr int32_t DEFAULT_FONT_SIZE = 10;
inline constexpr int32_t DEFAULT_TITLE_TEXT_COLOR = 16711680; // blue
inline constexpr int32_t DEFAULT_NOTE_TEXT_COLOR = -2147483640; // the desktop's window text
inline constexpr int32_t DEFAULT_BACK_COLOR = 12648447; // light yellow

// The faces and sizes (in points) the options window offers.
inline constexpr std::array<const char *, 4> FONT_FACES
    = { "Arial", "MS Sans Serif", "Courier", "Comic Sans MS" };
inline constexpr std::array<int, 3> FONT_SIZES = { 8, 10, 12 };

// A stored colour: 0x00BBGGRR, or 0x80000000 + n for the desktop's system colour n.
struct Colour
{
    bool system = false;
    int systemIndex = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};
Colour decodeColour(int32_t value);
int32_t encodeColour(int red, int green, int blue);

enum class Preview { Title, Note };

// The options window as the appearance logic reads and sets it.
class OptionsView
{
public:
    virtual ~OptionsView() = default;
    // The face or size of the selected option; nothing when none is selected.
    virtual std::optional<std::string> selectedFace() const = 0;
    virtual std::optional<int> selectedSize() const = 0;
    virtual bool stayOnTopTicked() const = 0;
    virtual bool resetTicked() const = 0;
    // Selects the option of a face or a size (none for nothing); the previews follow as
    // they do on a click.
    virtual void selectFace(const std::optional<std::string> &face) = 0;
    virtual void selectSize(std::optional<int> points) = 0;
    virtual void setStayOnTopTicked(bool ticked) = 0;
    virtual void setResetTicked(bool ticked) = 0;
    virtual void setPreviewFace(const std::string &face) = 0;
    virtual void setPreviewTextColour(Preview preview, int32_t colour) = 0;
    virtual void setPreviewBackColour(Preview preview, int32_t colour) = 0;
};

// What the windows that take the appearance are given. Sizes in points.
struct AppearanceLook
{
    std::string face;
    int titlePoints = 0;
    int bodyPoints = 0;
    int listPoints = 0; // the note lists and the category, file and link trees
    int32_t titleText = 0;
    int32_t bodyText = 0;
    int32_t titleBack = 0;
    int32_t bodyBack = 0;
    bool paintBackdrop = false; // the note window's backdrop takes bodyBack
    bool faceToEveryControl = false; // of the frame, its panels and its dialogs, sizes kept
};

class AppearanceTargets
{
public:
    virtual ~AppearanceTargets() = default;
    virtual void showAppearance(const AppearanceLook &look) = 0;
};

// The colour dialog: the colour chosen, or nothing when the user cancels.
class ColourChooser
{
public:
    virtual ~ColourChooser() = default;
    virtual std::optional<int32_t> chooseColour(int32_t current) = 0;
};

struct AppearanceContext
{
    AppState &state;
    OptionsView &options;
    AppearanceTargets &targets;
    SettingsBackend &settings;
    WindowOrder &windowOrder;
    ColourChooser &colours;
};

// Reads Op5..Op11 into the state; a face that is empty after trimming becomes "Arial", and
// a missing number leaves its field as it was.
void readAppearanceSettings(AppState &state, SettingsBackend &settings);

// The look the state gives: at start-up the title box keeps its own background, applying
// gives it the body's and reaches every control.
AppearanceLook appearanceLook(const AppState &state, bool atStartUp);

// Takes the face and size chosen in the options window, gives the look to the windows and
// stores Op5..Op11. Also run when one of the frame's dialogs opens.
void applyAppearance(AppearanceContext &ctx);

// At start-up, once the settings are read: the options window shows the stored choices (the
// defaults when none are stored yet) and the windows take them. Nothing is stored.
void applyStartupAppearance(AppearanceContext &ctx);

// The options window's Apply: the reset box first, then the stay-on-top box, then
// applyAppearance. An unticked stay-on-top box ends the topmost state and nothing more.
void applyOptions(AppearanceContext &ctx);

// The stay-on-top box ticked or unticked: 1 only once applied, -1 meanwhile.
void tickStayOnTop(AppState &state, bool ticked);

enum class ColourButton { TitleText, NoteText, Background };
// A colour button: the colour dialog, and the chosen colour to the setting and the
// previews at once (the note window takes it at Apply). Cancel changes nothing.
void chooseColour(AppearanceContext &ctx, ColourButton button);

} // namespace kestrane
