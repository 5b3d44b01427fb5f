/*
 * Reads note bodies from the library file, which is opened read-only when the object is made, and
 * only when the snapshot is not empty. body and appendBody map a table row to its record number
 * and read that one slot; forEachStored reads every slot in blocks of 32, in file order. Each slot
 * read is compared with the snapshot's hash, and a mismatch throws LibraryChanged.
 */
#include "store/NoteBodies.h"

#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "store/Library.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kestrane {
namespace {

// Slots read per block while every body is visited: small enough to stay in the cache.
constexpr int kBlockSlots = 32;

std::string_view storedBody(const char *slot)
{
    return { slot + OFFSET_BODY, size_t(BODY_WIDTH) };
}

} // namespace

NoteBodies::NoteBodies(const Library &library)
    : library_(library)
{
    // With an empty snapshot no file is opened, and every row then reads as having no body.
    if (library.snapshot().empty())
        return;
    file_ = std::make_unique<LibraryFile>(library.paths().file, LibraryFile::Mode::ReadOnly);
    if (!fileMatches(*file_, library.snapshot(), { 1 }))
        throw LibraryChanged();
}

NoteBodies::~NoteBodies() = default;

std::string NoteBodies::body(int row) const
{
    std::optional<uint64_t> slotHash;
    return body(row, slotHash);
}

std::string NoteBodies::body(int row, std::optional<uint64_t> &slotHash) const
{
    std::array<char, RECORD_LENGTH> slot;
    if (!readSlot(row, slot.data()))
        return {};
    slotHash = hashSlot(slot.data());
    return loadText(storedBody(slot.data()), FieldKind::Shifted);
}

void NoteBodies::appendBody(int row, std::string &out) const
{
    std::array<char, RECORD_LENGTH> slot;
    if (readSlot(row, slot.data()))
        appendLoadedText(out, storedBody(slot.data()), FieldKind::Shifted);
}

bool NoteBodies::readSlot(int row, char *slot) const
{
    // row counts from 1 and must lie within the table. Record 1 is the header, and slotHashes has
    // one entry per record the file held, so with 10 notes records 2 to 11 are read and record 12
    // is not.
    const int n = library_.table()[size_t(row - 1)].recordNumber;
    if (!file_ || n < 2 || size_t(n) > library_.snapshot().slotHashes.size())
        return false;
    file_->readSlots(n, 1, slot);
    if (!slotMatches(library_.snapshot(), slot, n))
        throw LibraryChanged();
    return true;
}

void NoteBodies::forEachStored(
    const std::function<void(int row, std::string_view stored)> &visit) const
{
    const LibrarySnapshot &snapshot = library_.snapshot();
    const RecordTable &table = library_.table();
    const int inFile = file_ ? int(snapshot.slotHashes.size()) : 0;
    // The row of each record the file holds (0: none).
    std::vector<int> rowOf(size_t(inFile) + 1, 0);
    std::vector<int> notInFile;
    for (size_t r = 0; r < table.size(); ++r) {
        const int n = table[r].recordNumber;
        if (n >= 2 && n <= inFile)
            rowOf[size_t(n)] = int(r) + 1;
        else
            notInFile.push_back(int(r) + 1);
    }
    std::vector<char> block(size_t(kBlockSlots) * RECORD_LENGTH);
    // With 70 records the blocks are 2 to 33, 34 to 65 and 66 to 70. A changed slot throws even
    // when no row shows it, after the rows before it have already been visited.
    for (int first = 2; first <= inFile; first += kBlockSlots) {
        const int count = std::min(kBlockSlots, inFile - first + 1);
        file_->readSlots(first, count, block.data());
        for (int k = 0; k < count; ++k) {
            const char *slot = block.data() + size_t(k) * RECORD_LENGTH;
            if (!slotMatches(snapshot, slot, first + k))
                throw LibraryChanged();
            if (const int row = rowOf[size_t(first + k)])
                visit(row, storedBody(slot));
        }
    }
    // Rows whose record lies outside the file are visited last, with an empty view.
    for (int row : notInFile)
        visit(row, {});
}

} // namespace kestrane
