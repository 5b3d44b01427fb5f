/*
 * Hands a file path or web address to the desktop opener. An empty failure string means it opened;
 * otherwise the user sees the path and the reason, both converted from UTF-8 to stored text.
 */
#include "shell/OpenDocument.h"

#include "formats/StoredText.h"

namespace kestrane {

bool openOrTell(Context &ctx, const std::string &pathOrAddress)
{
    const std::string failure = ctx.opener.openDocument(pathOrAddress);
    if (failure.empty())
        return true;
    ctx.prompter.ask("Kestrane could not open " + utf8ToStored(pathOrAddress) + ".\n"
                         + utf8ToStored(failure),
                     "Kestrane", Buttons::Ok);
    return false;
}

} // namespace kestrane
