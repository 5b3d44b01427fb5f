#include "state/Notice.h"

#include "formats/Cp1252.h"

namespace kestrane {

Notice writeFailure(const StoreError &error, const std::string &what)
{
    if (dynamic_cast<const LibraryBusy *>(&error))
        return { error.what(), "Error" };
    return { what + "\n" + utf8ToCp1252(error.what()), "Error" };
}

} // namespace kestrane
