/*
 * Builds the error notice for a failed write.
 */
#include "state/Notice.h"

#include "formats/StoredText.h"

namespace kestrane {

Notice writeFailure(const StoreError &error, const std::string &what)
{
    // A busy library's message stands alone, unconverted.
    if (dynamic_cast<const LibraryBusy *>(&error))
        return { error.what(), "Error" };
    return { what + "\n" + utf8ToStored(error.what()), "Error" };
}

} // namespace kestrane
