#include "shell/HelpMenu.h"

namespace kestrane {

void openHelpPage(Context &ctx, HelpPage page)
{
    const char *file = page == HelpPage::Start ? "Default.htm"
        : page == HelpPage::Uninstall          ? "h9.htm"
                                               : "h5.htm";
    ctx.opener.openDocument(ctx.folders.programFolder() + "AppHelp/" + file);
}

void checkForUpdates(Context &ctx)
{
    if (!ctx.opener.startProgram(UPDATER_PROGRAM))
        ctx.prompter.ask(NO_UPDATER_TEXT, "Check for Updates", Buttons::Ok);
}

} // namespace kestrane
