// Reads fuzzed bytes as a JSON exchange document to import: never a crash, nothing left of
// a library it refuses, and a library it makes exports a document that imports and exports
// again to the same bytes.
#include "FuzzFiles.h"
#include "shell/CommandLine.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using namespace kestrane;

namespace {

int run(const std::vector<std::string> &args)
{
    std::istringstream in;
    std::ostringstream out, err;
    return runCommandLine(args, in, out, err);
}

std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    namespace fs = std::filesystem;
    const std::string folder = fuzz::fuzzFolder();
    for (const char *name : { "A.dvk", "A Library", "B.dvk", "B Library", "a.json", "b.json" })
        fs::remove_all(folder + name);
    fuzz::writeInput(folder + "in.json", data, size);
    if (run({ "import", folder + "in.json", folder + "A", "--json" }) != 0) {
        if (fs::exists(folder + "A.dvk") || fs::exists(folder + "A Library"))
            __builtin_trap(); // a refused document left a library behind
        return 0;
    }
    if (run({ "export", folder + "A.dvk", folder + "a.json", "--json" }) != 0
        || run({ "import", folder + "a.json", folder + "B", "--json" }) != 0
        || run({ "export", folder + "B.dvk", folder + "b.json", "--json" }) != 0
        || bytesOf(folder + "a.json") != bytesOf(folder + "b.json"))
        __builtin_trap(); // what was imported does not come back the same
    return 0;
}
