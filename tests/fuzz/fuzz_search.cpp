// Searches a table of fuzzed notes for a fuzzed key. The input is split at zero bytes:
// the key first, then title, body and category of each note in turn.
#include "search/Search.h"

#include <string_view>
#include <vector>

using namespace kestrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= bytes.size();) {
        const size_t end = std::min(bytes.find('\0', start), bytes.size());
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    AppState state;
    for (size_t k = 1; k + 2 < parts.size(); k += 3) {
        RecordRow row;
        row.recordNumber = static_cast<int16_t>(state.recordTable.size() + 2);
        row.title = parts[k];
        row.body = parts[k + 1];
        row.category = parts[k + 2];
        state.recordTable.push_back(row);
    }
    findMatches(state, parts[0]);
    containsFolded(bytes, parts[0]);
    return 0;
}
