#include "exchange/ImportWriter.h"

#include "exchange/ReplacingFile.h"
#include "formats/Durable.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kestrane {
namespace {

// Records gathered before they are written: large enough to write at copy speed.
constexpr size_t kBlockSlots = 256;

void fillSlot(char *slot, int number, const ImportedNote &note)
{
    std::memset(slot, 0, RECORD_LENGTH);
    writeInt16(slot + OFFSET_NUMBER, static_cast<int16_t>(number));
    storeText({ slot + OFFSET_TITLE, TITLE_WIDTH }, note.title, FieldKind::Shifted);
    storeText({ slot + OFFSET_BODY, BODY_WIDTH }, note.body, FieldKind::Shifted);
    storeText({ slot + OFFSET_CATEGORY, CATEGORY_WIDTH }, "", FieldKind::Shifted);
    storeText({ slot + OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH }, "", FieldKind::Plain);
    writeInt16(slot + OFFSET_FOLDER_FLAG, 0);
}

// Hands the bytes of the whole file to write, in order from its start.
void writeSlots(HeaderRecord header, const std::vector<ImportedNote> &notes,
                const std::function<void(std::string_view)> &write)
{
    std::string block(kBlockSlots * RECORD_LENGTH, '\0');
    header.number = static_cast<int16_t>(notes.size() + 1);
    serializeRecord(header, block.data());
    write({ block.data(), RECORD_LENGTH });
    for (size_t first = 0; first < notes.size(); first += kBlockSlots) {
        const size_t count = std::min(kBlockSlots, notes.size() - first);
        for (size_t k = 0; k < count; ++k)
            fillSlot(block.data() + k * RECORD_LENGTH, int(first + k) + 2, notes[first + k]);
        write({ block.data(), count * RECORD_LENGTH });
    }
}

} // namespace

void writeImportedLibrary(const std::string &path, const std::vector<ImportedNote> &notes,
                          bool replaceExisting)
{
    ReplacingFile file(
        path, replaceExisting ? ReplacingFile::Existing::Replace : ReplacingFile::Existing::Refuse);
    writeSlots(HeaderRecord {}, notes, [&](std::string_view bytes) { file.write(bytes); });
    file.commit();
}

void refillLibrary(LibraryFile &file, const std::vector<ImportedNote> &notes)
{
    const HeaderRecord header = file.readRecord(1);
    file.replaceWhole([&](int fd, const std::string &path) {
        long long offset = 0;
        writeSlots(header, notes, [&](std::string_view bytes) {
            writeFully(fd, bytes.data(), bytes.size(), offset, path);
            offset += (long long)bytes.size();
        });
    });
}

} // namespace kestrane
