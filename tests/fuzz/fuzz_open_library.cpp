// Opens fuzzed bytes as a library the way kestrane-cli's read commands do (header, table,
// listing, categories), with a fuzzed journal beside it when the input holds one: the
// bytes after the first "KSTJRNL1" become the journal, so a killed writer's leftovers are
// read as well.
#include "FuzzFiles.h"
#include "shell/CommandLine.h"

#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

using namespace kestrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string folder = fuzz::fuzzFolder();
    const std::string library = folder + "Fuzz.dvk";
    const std::string journal = folder + ".Fuzz.dvk-journal";
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const size_t split = bytes.find("KSTJRNL1");
    fuzz::writeInput(library, data, split == std::string_view::npos ? size : split);
    std::remove(journal.c_str());
    if (split != std::string_view::npos)
        fuzz::writeInput(journal, data + split, size - split);
    // No password is ever given: a protected library is only described.
    const std::vector<std::vector<std::string>> calls
        = { { "info", library },
            { "list", library, "--password-stdin" },
            { "categories", library, "--password-stdin" },
            { "show", library, "2", "--password-stdin" } };
    for (const auto &call : calls) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        runCommandLine(call, in, out, err);
    }
    return 0;
}
