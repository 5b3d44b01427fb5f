#include "shell/Toolbar.h"

namespace kestrane {

ToolbarState toolbarState(int mode, const ToolbarInputs &in)
{
    ToolbarState state;
    state.enabled[OpenButton] = true;
    if (mode == 0) {
        state.enabled[SaveButton] = in.noteDirty;
        state.enabled[AddButton] = true;
        state.enabled[DeleteButton] = true;
        state.enabled[CopyButton] = false;
        state.enabled[PasteButton] = in.clipboardHasText;
        state.enabled[ResetSearchButton] = in.searchAvailable && !in.searchBoxEmpty;
        state.enabled[PrintButton] = true;
        state.searchEnabled = in.searchAvailable;
        return state;
    }
    // The calculator keeps the print button so that its history can be printed.
    state.enabled[PrintButton] = mode == 2 && in.printEnabledBefore;
    return state;
}

ToolbarPlacement toolbarPlacement()
{
    ToolbarPlacement placement;
    int x = 120;
    int separator = 0;
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        if (i == 1 || i == 4 || i == 6 || i == 7) {
            placement.separatorLeft[size_t(separator)] = x;
            placement.whiteLineOffset[size_t(separator)] = i == 1 ? 15 : 20;
            ++separator;
            // Room for the search label and box before the reset button.
            x += i == 6 ? 2800 : 140;
        }
        placement.buttonLeft[size_t(i)] = x;
        x += 500;
    }
    return placement;
}

} // namespace kestrane
