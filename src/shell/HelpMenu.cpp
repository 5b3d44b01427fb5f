#include "shell/HelpMenu.h"

#include "BuildInfo.h"

#include "formats/Cp1252.h"

namespace kestrane {

bool openOrTell(Context &ctx, const std::string &pathOrAddress)
{
    const std::string failure = ctx.opener.openDocument(pathOrAddress);
    if (failure.empty())
        return true;
    ctx.prompter.ask("Kestrane could not open " + utf8ToCp1252(pathOrAddress) + ".\n"
                         + utf8ToCp1252(failure),
                     "Kestrane", Buttons::Ok);
    return false;
}

void openHomePage(Context &ctx)
{
    if (openOrTell(ctx, build::HOME_PAGE))
        ctx.frame.minimise();
}

void openHelpPage(Context &ctx, HelpPage page)
{
    const char *file = page == HelpPage::Start ? "Default.htm"
        : page == HelpPage::Uninstall          ? "h9.htm"
                                               : "h5.htm";
    openOrTell(ctx, ctx.folders.programFolder() + "AppHelp/" + file);
}

void checkForUpdates(Context &ctx)
{
    if (!ctx.opener.startProgram(UPDATER_PROGRAM))
        ctx.prompter.ask(NO_UPDATER_TEXT, "Check for Updates", Buttons::Ok);
}

} // namespace kestrane
