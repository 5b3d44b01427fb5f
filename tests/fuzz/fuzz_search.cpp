// Searches a library of fuzzed notes for a fuzzed key, as kestrane-cli's search does, and
// the fuzzed bytes themselves as decoded and as stored text. The input is split at zero
// bytes: the key first, then title, body and category of each note in turn.
#include "FuzzFiles.h"
#include "formats/LibraryFile.h"
#include "search/FoldedKey.h"
#include "shell/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

using namespace kestrane;

namespace {

void writeLibrary(const std::string &path, const std::vector<std::string_view> &parts)
{
    std::remove(path.c_str());
    LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
    int last = 1;
    for (size_t k = 1; k + 2 < parts.size() && last < MAX_RECORD_NUMBER; k += 3) {
        NoteRecord record;
        record.number = static_cast<int16_t>(++last);
        storeText(record.title, parts[k], FieldKind::Shifted);
        storeText(record.body, parts[k + 1], FieldKind::Shifted);
        storeText(record.category, parts[k + 2], FieldKind::Shifted);
        file.writeRecord(last, record);
    }
    file.updateHeaderCount(static_cast<int16_t>(std::max(last, 2)));
    file.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= bytes.size();) {
        const size_t end = std::min(bytes.find('\0', start), bytes.size());
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const std::string library = fuzz::fuzzFolder() + "Search.dvk";
    writeLibrary(library, parts);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    runCommandLine({ "search", library, std::string(parts[0]) }, in, out, err);
    FoldedKey(parts[0], TEXT_SHIFT).foundIn(bytes);
    return 0;
}
