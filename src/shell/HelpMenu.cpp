/*
 * Carries out the Help menu: the help pages and the home page go through openOrTell, and the
 * updater goes through ctx.opener.
 */
#include "shell/HelpMenu.h"

#include "BuildInfo.h"

namespace kestrane {

void openHomePage(Context &ctx)
{
    if (openOrTell(ctx, build::HOME_PAGE))
        ctx.frame.minimise();
}

void openHelpPage(Context &ctx, HelpPage page)
{
    // Licence maps to "h5.htm".
    const char *file = page == HelpPage::Start ? "Default.htm"
        : page == HelpPage::Uninstall          ? "h9.htm"
                                               : "h5.htm";
    openOrTell(ctx, ctx.folders.programFolder() + "AppHelp/" + file);
}

void checkForUpdates(Context &ctx)
{
    // A false from startProgram means there is no updater, so the notice says where updates come
    // from.
    if (!ctx.opener.startProgram(UPDATER_PROGRAM))
        ctx.prompter.ask(NO_UPDATER_TEXT, "Check for Updates", Buttons::Ok);
}

} // namespace kestrane
