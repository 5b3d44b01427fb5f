/*
 * Turns the navigator's module indices into what the shell draws and shows: the picture of a bar,
 * the window and toolbar mode a module brings, and its caption and tooltip. chooseModule is the
 * only function here that changes state; it stores the selection in AppState and returns what
 * moduleSwitch gives.
 */
#include "shell/ModuleBars.h"

namespace kestrane {

BarPicture barPicture(int bar, int selected, int hovered)
{
    // Hover outranks selection: with selected 2 and hovered 2, bar 2 gets SelectedHover; hovered
    // -1 matches no bar, so only Normal or Selected come back.
    if (bar == hovered)
        return bar == selected ? BarPicture::SelectedHover : BarPicture::Hover;
    return bar == selected ? BarPicture::Selected : BarPicture::Normal;
}

ModuleSwitch moduleSwitch(int module)
{
    ModuleSwitch s;
    switch (module) {
    case NotepadModule:
        s.noteWindow = true;
        break;
    case CategoryModule:
        s.categoryManager = true;
        s.toolbarMode = 1;
        break;
    case CalculatorModule:
        s.calculator = true;
        s.toolbarMode = 2;
        break;
    case OptionsModule:
        s.options = true;
        s.toolbarMode = 1;
        break;
    // An index outside the four modules, such as -1 or 4, falls back to the note window with
    // toolbar mode 0.
    default:
        s.noteWindow = true;
        break;
    }
    return s;
}

const char *moduleCaption(int module)
{
    static const char *const captions[MODULE_COUNT]
        = { "Notepad", "Category Manager", "Calculator", "Options" };
    return module >= 0 && module < MODULE_COUNT ? captions[module] : "";
}

const char *moduleTooltip(int module)
{
    static const char *const tips[MODULE_COUNT]
        = { "View Notepad", "View Category Manager", "View Calculator", "View Options" };
    return module >= 0 && module < MODULE_COUNT ? tips[module] : "";
}

ModuleSwitch chooseModule(AppState &state, int module)
{
    state.selectedModule = module;
    return moduleSwitch(module);
}

} // namespace kestrane
