// Reads fuzzed bytes as a tab-delimited file to import, in pieces of a size the first byte
// picks, and stops when the notes or their count differ from reading the whole text at once.
#include "FuzzFiles.h"
#include "exchange/ExchangeFile.h"

#include <cstdlib>

using namespace kestrane;

namespace {

std::string shown(const ImportedNote &note)
{
    return std::string(note.title) + '\t' + std::string(note.body) + '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t pieceBytes = 1 + data[0] % 64;
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::string path = fuzz::fuzzFolder() + "text.txt";
    fuzz::writeInput(path, data + 1, size - 1);

    const std::string text = decodeExchangeBytes(bytes);
    const ParsedText whole = parseDelimitedText(text, FIELD_SEPARATOR, size_t(-1));
    std::string expected;
    for (const ImportedNote &note : whole.notes)
        expected += shown(note);

    ExchangeFile file(path, pieceBytes);
    if (!file.survey() || file.lineCount() != whole.lineCount)
        std::abort();
    std::string read;
    const size_t handed = file.readNotes([&](std::span<const ImportedNote> notes) {
        for (const ImportedNote &note : notes)
            read += shown(note);
    });
    if (handed != whole.lineCount || read != expected)
        std::abort();
    return 0;
}
