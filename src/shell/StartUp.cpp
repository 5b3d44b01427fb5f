#include "shell/StartUp.h"

#include "formats/Text.h"
#include "settings/Appearance.h"
#include "settings/basRegistry.h"
#include "shell/CrashDrafts.h"
#include "shell/Notes.h"
#include "shell/OpenLibrary.h"
#include "store/LibraryHeader.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

// Halves go to the even neighbour.
int roundTwips(double twips)
{
    return static_cast<int>(std::nearbyint(twips));
}

void sizeFrame(AppState &s, FrameGeometry &frame)
{
    if (s.windowWidth == MAXIMISED_WIDTH) {
        frame.maximise();
        return;
    }
    if (s.windowWidth < DEFAULT_WINDOW_WIDTH) {
        s.windowWidth = DEFAULT_WINDOW_WIDTH;
        s.windowHeight = DEFAULT_WINDOW_HEIGHT;
    }
    // A window without height would be unusable.
    if (s.windowHeight <= 0)
        s.windowHeight = DEFAULT_WINDOW_HEIGHT;
    frame.setNormalSize(s.windowWidth, s.windowHeight);
}

// The root folder, made the first time with a copy of the example library in it.
void prepareLibraryRoot(Context &ctx)
{
    AppState &s = ctx.state;
    const std::string documents = ctx.folders.documentsFolder();
    s.libraryRootPath = documents + "/" + LIBRARY_ROOT_NAME + "/";
    if (ctx.fileOps.folderExists(s.libraryRootPath))
        return;
    if (!documents.empty() && !ctx.fileOps.folderExists(documents))
        ctx.fileOps.makeFolder(documents);
    ctx.fileOps.makeFolder(s.libraryRootPath);
    const BusyWhile busy(ctx.busy);
    const std::string userFiles = ctx.folders.programFolder() + "UserFiles/";
    ctx.fileOps.copyFile(userFiles + "Example.dvk", s.libraryRootPath, true);
    ctx.fileOps.copyFolder(userFiles + "Example Library", s.libraryRootPath, true);
}

// The library named on the command line, as a full path so that the next start finds it
// from any working folder.
std::string commandLinePath(const std::string &given)
{
    std::error_code ec;
    const auto full = std::filesystem::absolute(given, ec);
    return ec ? given : full.lexically_normal().string();
}

void openFirstLibrary(Context &ctx, const std::string &commandLine)
{
    AppState &s = ctx.state;
    if (const std::string given = trimWhite(commandLine); !given.empty()) {
        openLibrary(ctx, commandLinePath(given), given);
        return;
    }
    std::string path = s.lastLibraryPath;
    std::string title = s.lastLibraryTitle;
    // A window that crashed was last using the library of the draft it left, whatever the
    // settings say (they are written at a normal exit).
    if (const auto left = ctx.drafts.leftLibrary()) {
        path = *left;
        title = fileNameOf(*left);
    }
    if (!path.empty() && title != TEMP_LIBRARY_TITLE) {
        openLibrary(ctx, path, path);
        return;
    }
    openTempLibrary(ctx);
    showLibraryWindows(ctx);
    offerLeftDrafts(ctx);
}

} // namespace

void readStartupSettings(AppState &s, SettingsBackend &settings)
{
    if (!settingsKeyExists(settings, PROGRAM_KEY)) {
        writeSetting(settings, OPTIONS_KEY, "Op1", DEFAULT_WINDOW_WIDTH);
        writeSetting(settings, OPTIONS_KEY, "Op2", DEFAULT_WINDOW_HEIGHT);
        writeSetting(settings, OPTIONS_KEY, "Op3", std::string());
        writeSetting(settings, OPTIONS_KEY, "Op4", std::string());
    }
    s.lastLibraryPath = readOptionText(settings, "Op3");
    s.lastLibraryTitle = readOptionText(settings, "Op4");
    readOptionNumber(settings, "Op1", s.windowWidth);
    readOptionNumber(settings, "Op2", s.windowHeight);
    readAppearanceSettings(s, settings);
}

void startUp(Context &ctx, SettingsBackend &settings, FrameGeometry &frame,
             const std::string &commandLine, const std::function<void()> &applyStartupAppearance)
{
    AppState &s = ctx.state;
    readStartupSettings(s, settings);
    if (applyStartupAppearance)
        applyStartupAppearance();
    sizeFrame(s, frame);
    prepareLibraryRoot(ctx);
    openFirstLibrary(ctx, commandLine);
    if (s.stayOnTop == 1)
        ctx.windowOrder.makeTopmost(AppWindow::Frame);
}

bool shutDown(Context &ctx, SettingsBackend &settings, const FrameGeometry &frame)
{
    if (!offerToLeaveLibrary(ctx))
        return false;
    // Saved or let go: the note's crash draft is no longer needed.
    ctx.drafts.noteSettled();
    AppState &s = ctx.state;
    s.windowWidth = frame.isMaximised() ? MAXIMISED_WIDTH : roundTwips(frame.widthTwips());
    s.windowHeight = roundTwips(frame.heightTwips());
    writeSetting(settings, OPTIONS_KEY, "Op1", s.windowWidth);
    writeSetting(settings, OPTIONS_KEY, "Op2", s.windowHeight);
    writeSetting(settings, OPTIONS_KEY, "Op3", ctx.library.paths().file);
    writeSetting(settings, OPTIONS_KEY, "Op4", ctx.library.paths().fileTitle);
    return true;
}

void defaultStartupSize(FrameGeometry &frame)
{
    frame.setNormalSize(DEFAULT_WINDOW_WIDTH, DEFAULT_WINDOW_HEIGHT);
}

} // namespace kestrane
