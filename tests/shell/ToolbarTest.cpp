#include "shell/Toolbar.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(Toolbar, ButtonsAndSeparatorsStandWhereTheLayoutPutsThem)
{
    const ToolbarPlacement p = toolbarPlacement();
    EXPECT_EQ(p.buttonLeft, (std::array<int, 8> { 120, 760, 1260, 1760, 2400, 2900, 6200, 6840 }));
    EXPECT_EQ(p.separatorLeft, (std::array<int, 4> { 620, 2260, 3400, 6700 }));
    EXPECT_EQ(p.whiteLineOffset, (std::array<int, 4> { 15, 20, 20, 20 }));
    EXPECT_EQ(hoverFrameLeft(p.buttonLeft[2]), 1200);
}

struct ModeCase
{
    const char *name;
    int mode;
    ToolbarInputs inputs;
    std::array<bool, 8> enabled;
    bool search;
};

class ToolbarModes : public testing::TestWithParam<ModeCase>
{
};

TEST_P(ToolbarModes, EnableTheButtonsTheModeAllows)
{
    const ModeCase &c = GetParam();
    const ToolbarState state = toolbarState(c.mode, c.inputs);
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.searchEnabled, c.search);
}

// Inputs: dirty, clipboard text, search box empty, print before, search.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarModes,
    testing::Values(
        // A clean note, empty clipboard and search box: save, copy, paste, reset are off.
        ModeCase { "CleanNote",
                   0,
                   { false, false, true, false, true },
                   { true, false, true, true, false, false, false, true },
                   true },
        // A dirty note, text on the clipboard, a search typed.
        ModeCase { "DirtyNoteWithClipboardAndSearch",
                   0,
                   { true, true, false, false, true },
                   { true, true, true, true, false, true, true, true },
                   true },
        // Without searching built in, its controls stay off.
        ModeCase { "WithoutSearching",
                   0,
                   { true, true, false, false, false },
                   { true, true, true, true, false, true, false, true },
                   false },
        // Category manager or options: everything but open is off, print too.
        ModeCase { "ModuleWindow",
                   1,
                   { true, true, false, true, true },
                   { true, false, false, false, false, false, false, false },
                   false },
        // Calculator: print keeps the state it had.
        ModeCase { "CalculatorKeepsPrintOn",
                   2,
                   { true, true, false, true, true },
                   { true, false, false, false, false, false, false, true },
                   false },
        ModeCase { "CalculatorKeepsPrintOff",
                   2,
                   { true, true, false, false, true },
                   { true, false, false, false, false, false, false, false },
                   false }),
    [](const testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });
