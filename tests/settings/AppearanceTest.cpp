/*
 * Tests the appearance functions in memory through one context that joins the app state, an
 * options view, the recorded look targets, a settings store, a window-order recorder and scripted
 * colour answers. Start-up reads the stored options into the state, then pushes selections and
 * previews to the view and a look to the targets. chooseColour changes the state and the previews
 * at once. applyOptions reads the view, stores each option under the options key, sends a new look
 * and orders the windows. Each test checks what was stored, the last look recorded and what the
 * view was told.
 */
#include "settings/Appearance.h"

#include "AppearanceFakes.h"
#include "MemorySettings.h"
#include "settings/basRegistry.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

// The options window's boxes and previews, in memory.
class MemoryOptions : public OptionsView
{
public:
    std::optional<std::string> selectedFace() const override { return face; }
    std::optional<int> selectedSize() const override { return size; }
    bool stayOnTopTicked() const override { return stayOnTop; }
    bool resetTicked() const override { return reset; }
    // A nullopt face, meaning one not offered, leaves previewFace for setPreviewFace to set on its
    // own.
    void selectFace(const std::optional<std::string> &chosen) override
    {
        face = chosen;
        if (chosen)
            previewFace = *chosen;
    }
    void selectSize(std::optional<int> points) override
    {
        size = points;
        if (points)
            previewPoints = *points;
    }
    void setStayOnTopTicked(bool ticked) override { stayOnTop = ticked; }
    void setResetTicked(bool ticked) override { reset = ticked; }
    void setPreviewFace(const std::string &shown) override { previewFace = shown; }
    // Index 0 is the title preview and 1 is the note preview, matching how the tests read text[0]
    // and back[1].
    void setPreviewTextColour(Preview p, int32_t colour) override { text[int(p)] = colour; }
    void setPreviewBackColour(Preview p, int32_t colour) override { back[int(p)] = colour; }

    std::optional<std::string> face;
    std::optional<int> size;
    bool stayOnTop = false;
    bool reset = false;
    std::string previewFace;
    int previewPoints = 0;
    // A value of -1 marks a preview colour that was never set.
    int32_t text[2] = { -1, -1 };
    int32_t back[2] = { -1, -1 };
};

// Each call is recorded per kind and in order, so tests can see which window was made topmost,
// sent down or released.
class RecordedOrder : public WindowOrder
{
public:
    void makeTopmost(AppWindow window) override { topmost.push_back(window); }
    void sendToBottom(AppWindow window) override { bottom.push_back(window); }
    void endTopmost(AppWindow window) override { topmostEnded.push_back(window); }
    std::vector<AppWindow> topmost;
    std::vector<AppWindow> bottom;
    std::vector<AppWindow> topmostEnded;
};

// Colours are kept in their stored form. decodeColour shows that BLUE holds 255 in its blue part.
constexpr int32_t BLUE = 16711680;
constexpr int32_t WINDOW_TEXT = -2147483640;
// This is the stored form of red 255, green 255, blue 192, as encodeColour confirms below.
constexpr int32_t LIGHT_YELLOW = 12648447;

class Appearance : public testing::Test
{
protected:
    // The appearance as start-up reads and applies it.
    void startUp()
    {
        // A fresh state leaves only the settings store carried over, which is how the tests
        // simulate a restart.
        state = AppState();
        readAppearanceSettings(state, settings);
        applyStartupAppearance(ctx);
    }
    // targets.looks grows by one for each look sent, so back() is the newest.
    const AppearanceLook &lastLook() const { return targets.looks.back(); }
    SettingValue stored(const char *name) { return readSetting(settings, OPTIONS_KEY, name); }

    AppState state;
    MemoryOptions options;
    test::RecordingTargets targets;
    test::MemorySettings settings;
    RecordedOrder desktop;
    test::ScriptedColours colours;
    // ctx is declared last because members are built in declaration order, so everything it refers
    // to already exists.
    AppearanceContext ctx { state, options, targets, settings, desktop, colours };
};

TEST_F(Appearance, TheFirstStartShowsTheDefaultsAndStoresNothing)
{
    startUp();
    const AppearanceLook &look = lastLook();
    EXPECT_EQ(look.face, "Arial");
    EXPECT_EQ(look.titlePoints, 12);
    EXPECT_EQ(look.bodyPoints, 10);
    EXPECT_EQ(look.listPoints, 8);
    EXPECT_EQ(look.titleText, BLUE);
    EXPECT_EQ(look.bodyText, WINDOW_TEXT);
    EXPECT_EQ(look.titleBack, LIGHT_YELLOW);
    EXPECT_EQ(look.bodyBack, LIGHT_YELLOW);
    EXPECT_FALSE(look.paintBackdrop);
    EXPECT_FALSE(look.faceToEveryControl);
    // The view is given the default face and the medium size as selections.
    EXPECT_EQ(options.face, std::optional<std::string>("Arial"));
    EXPECT_EQ(options.size, std::optional<int>(10));
    EXPECT_FALSE(options.stayOnTop);
    EXPECT_EQ(options.text[0], BLUE);
    EXPECT_EQ(options.back[1], LIGHT_YELLOW);
    // A first start writes nothing; options are stored only by Apply.
    EXPECT_EQ(stored("Op5"), SettingValue(std::string()));
    EXPECT_EQ(stored("Op10"), SettingValue(std::string()));
}

TEST_F(Appearance, SizesFollowTheChosenSize)
{
    struct Case
    {
        int chosen;
        int title;
        int body;
        int lists;
    };
    // In these cases the title size is always the chosen size plus 2 and the body size equals the
    // chosen size. Lists stay at 8 until 12 is chosen, which raises them to 10.
    for (const Case c : { Case { 8, 10, 8, 8 }, Case { 10, 12, 10, 8 }, Case { 12, 14, 12, 10 } }) {
        // Each case overwrites options.size after start-up, so the size stored by the previous
        // case does not decide the result.
        startUp();
        options.size = c.chosen;
        applyOptions(ctx);
        EXPECT_EQ(lastLook().titlePoints, c.title) << c.chosen;
        EXPECT_EQ(lastLook().bodyPoints, c.body) << c.chosen;
        EXPECT_EQ(lastLook().listPoints, c.lists) << c.chosen;
        EXPECT_EQ(stored("Op10"), SettingValue(int32_t(c.chosen)));
    }
}

TEST_F(Appearance, ApplyStoresTheChoicesAndTheNextStartShowsThem)
{
    startUp();
    options.face = "Comic Sans MS";
    options.size = 12;
    // The answers are used in order: 255 goes to note text and 65280 to the background.
    colours.answers = { 255, 65280 };
    chooseColour(ctx, ColourButton::NoteText);
    chooseColour(ctx, ColourButton::Background);
    applyOptions(ctx);
    EXPECT_EQ(stored("Op5"), SettingValue(std::string("Comic Sans MS")));
    EXPECT_EQ(stored("Op6"), SettingValue(BLUE));
    EXPECT_EQ(stored("Op7"), SettingValue(int32_t(255)));
    EXPECT_EQ(stored("Op8"), SettingValue(LIGHT_YELLOW));
    EXPECT_EQ(stored("Op9"), SettingValue(int32_t(65280)));
    EXPECT_EQ(stored("Op10"), SettingValue(int32_t(12)));
    // A value of 0 records that stay-on-top was never ticked.
    EXPECT_EQ(stored("Op11"), SettingValue(int32_t(0)));
    // Applied, the background reaches the title box and the backdrop too.
    EXPECT_EQ(lastLook().titleBack, 65280);
    EXPECT_TRUE(lastLook().paintBackdrop);
    EXPECT_TRUE(lastLook().faceToEveryControl);

    // The view is reset, so what gets checked is what start-up selects and not what is left over.
    options = MemoryOptions();
    startUp();
    EXPECT_EQ(options.face, std::optional<std::string>("Comic Sans MS"));
    EXPECT_EQ(options.size, std::optional<int>(12));
    EXPECT_EQ(lastLook().face, "Comic Sans MS");
    EXPECT_EQ(lastLook().bodyText, 255);
    EXPECT_EQ(lastLook().bodyBack, 65280);
    // After a restart the title box shows its own background again.
    EXPECT_EQ(lastLook().titleBack, LIGHT_YELLOW);
    EXPECT_EQ(options.back[0], LIGHT_YELLOW);
    EXPECT_EQ(options.back[1], 65280);
}

TEST_F(Appearance, AStoredFaceOrSizeNotOfferedSelectsNoOptionButIsShown)
{
    writeSetting(settings, OPTIONS_KEY, "Op5", std::string("Verdana"));
    writeSetting(settings, OPTIONS_KEY, "Op6", int32_t(0));
    // Neither face nor size is among the options offered, and Op6 holds black.
    writeSetting(settings, OPTIONS_KEY, "Op10", int32_t(14));
    options.face = "Arial";
    // These preset selections show that start-up clears them to none instead of leaving them.
    options.size = 8;
    startUp();
    EXPECT_EQ(options.face, std::nullopt);
    EXPECT_EQ(options.size, std::nullopt);
    EXPECT_EQ(options.previewFace, "Verdana");
    EXPECT_EQ(lastLook().face, "Verdana");
    // The stored size drives the body even though no size option is selected.
    EXPECT_EQ(lastLook().bodyPoints, 14);
    // A stored black is a choice, not a missing value.
    EXPECT_EQ(lastLook().titleText, 0);
}

TEST_F(Appearance, CancellingTheColourDialogChangesNothing)
{
    startUp();
    // The two nullopt answers stand for cancelled colour dialogs.
    colours.answers = { 255, std::nullopt, std::nullopt };
    chooseColour(ctx, ColourButton::TitleText);
    EXPECT_EQ(state.titleTextColor, 255);
    EXPECT_EQ(options.text[0], 255);
    chooseColour(ctx, ColourButton::TitleText);
    chooseColour(ctx, ColourButton::Background);
    EXPECT_EQ(state.titleTextColor, 255);
    EXPECT_EQ(state.backgroundColor, LIGHT_YELLOW);
    EXPECT_EQ(options.back[0], LIGHT_YELLOW);
    // Each dialog opens on the current colour. The second title-text dialog is offered 255 because
    // the first choice took hold.
    EXPECT_EQ(colours.offered, (std::vector<int32_t> { BLUE, 255, LIGHT_YELLOW }));
}

TEST_F(Appearance, ColourButtonsChangeThePreviewsAtOnceAndTheNoteWindowAtApply)
{
    startUp();
    // The count is taken first to show that a colour choice adds no look.
    const size_t looks = targets.looks.size();
    colours.answers = { 128 };
    chooseColour(ctx, ColourButton::Background);
    EXPECT_EQ(options.back[0], 128);
    EXPECT_EQ(options.back[1], 128);
    EXPECT_EQ(targets.looks.size(), looks);
    applyOptions(ctx);
    EXPECT_EQ(lastLook().bodyBack, 128);
}

TEST_F(Appearance, StayOnTopIsMadeTopmostOnlyWhenApplied)
{
    startUp();
    options.stayOnTop = true;
    // Ticking alone marks the state -1, meaning ticked but not applied, and moves no window.
    tickStayOnTop(state, true);
    EXPECT_EQ(state.stayOnTop, -1);
    applyOptions(ctx);
    // Apply turns -1 into 1 and makes the frame topmost.
    EXPECT_EQ(state.stayOnTop, 1);
    EXPECT_EQ(desktop.topmost, (std::vector<AppWindow> { AppWindow::Frame }));
    EXPECT_EQ(stored("Op11"), SettingValue(int32_t(1)));

    options.stayOnTop = false;
    tickStayOnTop(state, false);
    applyOptions(ctx);
    EXPECT_EQ(state.stayOnTop, 0);
    // Unticked, the frame leaves the topmost state and is not sent behind other windows.
    EXPECT_EQ(desktop.topmostEnded, (std::vector<AppWindow> { AppWindow::Frame }));
    EXPECT_TRUE(desktop.bottom.empty());
}

TEST_F(Appearance, ATickedBoxLeftUnappliedIsStoredAsOffByTheNextApplyOfADialog)
{
    startUp();
    options.stayOnTop = true;
    tickStayOnTop(state, true);
    // Another dialog's apply stores the pending -1 as it stands.
    applyAppearance(ctx);
    EXPECT_EQ(stored("Op11"), SettingValue(int32_t(-1)));
    options = MemoryOptions();
    startUp();
    // The next start reads the stored -1 as unticked.
    EXPECT_FALSE(options.stayOnTop);
}

TEST_F(Appearance, ResetRestoresTheDefaultsAndKeepsTheStayOnTopChoice)
{
    startUp();
    options.face = "Courier";
    options.size = 12;
    // There is one answer for each of the three colour buttons.
    colours.answers = { 1, 2, 3 };
    chooseColour(ctx, ColourButton::TitleText);
    chooseColour(ctx, ColourButton::NoteText);
    chooseColour(ctx, ColourButton::Background);
    options.stayOnTop = true;
    // Reset is ticked along with the other changes and overrides face, size and colours.
    options.reset = true;
    applyOptions(ctx);
    EXPECT_FALSE(options.reset);
    EXPECT_EQ(options.face, std::optional<std::string>("Arial"));
    EXPECT_EQ(options.size, std::optional<int>(10));
    // The stay-on-top choice survives the reset and is applied.
    EXPECT_EQ(state.stayOnTop, 1);
    const AppearanceLook &look = lastLook();
    EXPECT_EQ(look.face, "Arial");
    EXPECT_EQ(look.bodyPoints, 10);
    EXPECT_EQ(look.titleText, BLUE);
    EXPECT_EQ(look.bodyText, WINDOW_TEXT);
    EXPECT_EQ(look.bodyBack, LIGHT_YELLOW);
    EXPECT_EQ(options.text[1], WINDOW_TEXT);
}

TEST(Colours, StoredValuesNamePlainOrSystemColours)
{
    // decodeColour splits a stored value into its parts, and encodeColour builds the plain form
    // back.
    const Colour yellow = decodeColour(LIGHT_YELLOW);
    EXPECT_FALSE(yellow.system);
    EXPECT_EQ(yellow.red, 255);
    EXPECT_EQ(yellow.green, 255);
    EXPECT_EQ(yellow.blue, 192);
    EXPECT_EQ(decodeColour(BLUE).blue, 255);
    EXPECT_EQ(decodeColour(BLUE).red, 0);
    const Colour text = decodeColour(WINDOW_TEXT);
    EXPECT_TRUE(text.system);
    // WINDOW_TEXT is -2147483648 + 8. It decodes as a system colour with index 8 rather than as
    // red, green and blue.
    EXPECT_EQ(text.systemIndex, 8);
    EXPECT_EQ(encodeColour(255, 255, 192), LIGHT_YELLOW);
    EXPECT_EQ(encodeColour(0, 0, 255), BLUE);
}

} // namespace
} // namespace kestrane
