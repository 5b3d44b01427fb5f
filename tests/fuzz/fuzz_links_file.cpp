// Reads fuzzed bytes as a note's links file, as the links drawer and the search read it.
#include "FuzzFiles.h"
#include "formats/LinksFile.h"
#include "formats/StoreError.h"

using namespace kestrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz::fuzzFolder() + "Links.log";
    fuzz::writeInput(path, data, size);
    try {
        readLinkEntries(path);
    } catch (const StoreError &) { }
    return 0;
}
