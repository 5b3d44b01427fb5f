#pragma once
// The frame's toolbar: where its buttons and separators stand, and which buttons a
// mode leaves usable.
#include <array>
#include <string>

namespace kestrane {

inline constexpr int TOOLBAR_BUTTONS = 8;
inline constexpr int TOOLBAR_SEPARATORS = 4;

// Toolbar button indexes.
enum ToolbarButton {
    OpenButton = 0,
    SaveButton,
    AddButton,
    DeleteButton,
    CopyButton,
    PasteButton,
    ResetSearchButton,
    PrintButton
};

// What the mode-0 rules look at.
struct ToolbarInputs
{
    bool noteDirty = false;
    bool clipboardHasText = false;
    bool searchBoxEmpty = true;
    // What mode 2 keeps for the print button.
    bool printEnabledBefore = false;
    // Whether searching is built into the program.
    bool searchAvailable = false;
};

struct ToolbarState
{
    std::array<bool, TOOLBAR_BUTTONS> enabled {};
    bool searchEnabled = false; // the "Search" label and the search box
};

// Mode 0: a note is shown; 1: the category manager or the options; 2: the calculator.
ToolbarState toolbarState(int mode, const ToolbarInputs &inputs);

// Lefts in twips after the start-up layout (all buttons at top 85).
struct ToolbarPlacement
{
    std::array<int, TOOLBAR_BUTTONS> buttonLeft {};
    std::array<int, TOOLBAR_SEPARATORS> separatorLeft {}; // the grey line
    std::array<int, TOOLBAR_SEPARATORS> whiteLineOffset {}; // the white line beside it
};
ToolbarPlacement toolbarPlacement();

inline constexpr int TOOLBAR_HEIGHT = 540;
inline constexpr int TOOLBAR_BUTTON_TOP = 85;
inline constexpr int TOOLBAR_BUTTON_SIZE = 360;
inline constexpr int SEPARATOR_TOP = 40;
inline constexpr int SEPARATOR_BOTTOM = 500;
inline constexpr int HOVER_FRAME_TOP = 30;
inline constexpr int HOVER_FRAME_SIZE = 495;

// The hover frame stands a little left of the button under the pointer.
inline int hoverFrameLeft(int buttonLeft)
{
    return buttonLeft - 60;
}

} // namespace kestrane
