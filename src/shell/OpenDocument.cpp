#include "shell/OpenDocument.h"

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

} // namespace kestrane
