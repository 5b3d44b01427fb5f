// Reads fuzzed bytes as a library's category file, as both category trees list it.
#include "FuzzFiles.h"
#include "formats/CategoryFile.h"
#include "formats/StoreError.h"

using namespace kestrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz::fuzzFolder() + "category.log";
    fuzz::writeInput(path, data, size);
    try {
        readCategoryNames(path);
    } catch (const StoreError &) { }
    return 0;
}
