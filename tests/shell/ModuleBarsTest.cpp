/*
 * Tests which picture a module bar shows and which windows and toolbar mode each module switch
 * selects.
 */
#include "shell/ModuleBars.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(ModuleBars, PictureFollowsSelectionAndPointer)
{
    // A bar shows as selected when its index, the first argument, equals the second; it adds hover
    // only when the third argument equals the first as well.
    EXPECT_EQ(barPicture(0, 0, -1), BarPicture::Selected);
    EXPECT_EQ(barPicture(1, 0, -1), BarPicture::Normal);
    EXPECT_EQ(barPicture(1, 0, 1), BarPicture::Hover);
    EXPECT_EQ(barPicture(0, 0, 0), BarPicture::SelectedHover);
    EXPECT_EQ(barPicture(0, 0, 2), BarPicture::Selected);
}

TEST(ModuleBars, EachModuleShowsOneWindowAndSetsTheToolbar)
{
    const ModuleSwitch notes = moduleSwitch(NotepadModule);
    EXPECT_TRUE(notes.noteWindow);
    EXPECT_EQ(notes.toolbarMode, 0);
    const ModuleSwitch categories = moduleSwitch(CategoryModule);
    EXPECT_TRUE(categories.categoryManager && !categories.noteWindow);
    EXPECT_EQ(categories.toolbarMode, 1);
    const ModuleSwitch calculator = moduleSwitch(CalculatorModule);
    EXPECT_TRUE(calculator.calculator && !calculator.noteWindow);
    EXPECT_EQ(calculator.toolbarMode, 2);
    // The options module shares toolbar mode 1 with the category module.
    EXPECT_EQ(moduleSwitch(OptionsModule).toolbarMode, 1);
}
