#pragma once
// Start-up and shut-down: the settings read and written, the main window's size, the
// library root folder with the example library, and the library opened first.
#include "settings/SettingsBackend.h"
#include "state/Context.h"

#include <functional>
#include <string>

namespace kestrane {

inline constexpr int DEFAULT_WINDOW_WIDTH = 7780;
inline constexpr int DEFAULT_WINDOW_HEIGHT = 8380;
// The stored width of a window that was maximised.
inline constexpr int MAXIMISED_WIDTH = 2;
inline constexpr const char *LIBRARY_ROOT_NAME = "Kestrane Library";

// The main window's size, in twips.
class FrameGeometry
{
public:
    virtual ~FrameGeometry() = default;
    virtual bool isMaximised() const = 0;
    virtual double widthTwips() const = 0;
    virtual double heightTwips() const = 0;
    virtual void maximise() = 0;
    // Shows the window normal (not maximised) at this size.
    virtual void setNormalSize(int widthTwips, int heightTwips) = 0;
};

// Writes the first-run settings when the program's key is missing, then reads the window
// size, the last library and the appearance into the state.
void readStartupSettings(AppState &state, SettingsBackend &settings);

// The start-up sequence, run once while the main window is still hidden. commandLine is
// the program's argument (empty for none); applyStartupAppearance runs once the settings
// are read and before any window shows.
void startUp(Context &ctx, SettingsBackend &settings, FrameGeometry &frame,
             const std::string &commandLine,
             const std::function<void()> &applyStartupAppearance = {});

// Run when the main window closes or Exit is chosen. Offers to save a changed note first;
// returns false when the user cancels (or the save failed), and the program keeps running.
// Otherwise stores the window size and the open library and returns true.
bool shutDown(Context &ctx, SettingsBackend &settings, const FrameGeometry &frame);

// "&Default Startup Size": the main window normal, at the default size.
void defaultStartupSize(FrameGeometry &frame);

} // namespace kestrane
