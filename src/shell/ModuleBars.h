#pragma once
// The navigator's four module bars: which picture each bar shows, and what choosing a
// module shows, hides and does to the toolbar.
#include "state/AppState.h"

namespace kestrane {

inline constexpr int MODULE_COUNT = 4;
enum Module { NotepadModule = 0, CategoryModule, CalculatorModule, OptionsModule };

enum class BarPicture { Normal, Selected, Hover, SelectedHover };

// The picture of bar `bar` with `selected` the selected module and `hovered` the bar
// under the pointer (-1 for none).
BarPicture barPicture(int bar, int selected, int hovered);

struct ModuleSwitch
{
    bool noteWindow = false;
    bool categoryManager = false;
    bool calculator = false;
    bool options = false;
    int toolbarMode = 0;
};
// What stands right of the navigator once module i is chosen.
ModuleSwitch moduleSwitch(int module);
// Module i was chosen: it becomes the selected module.
ModuleSwitch chooseModule(AppState &state, int module);

const char *moduleCaption(int module);
const char *moduleTooltip(int module);

} // namespace kestrane
