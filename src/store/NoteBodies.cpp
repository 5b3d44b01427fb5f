#include "store/NoteBodies.h"

#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"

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

NoteBodies::NoteBodies(const AppState &state)
    : state_(state)
{
    if (state.librarySnapshot.empty())
        return;
    if (state.heldLibrary) {
        file_ = state.heldLibrary;
    } else {
        owned_ = std::make_unique<LibraryFile>(state.currentFilePath, LibraryFile::Mode::ReadOnly);
        file_ = owned_.get();
    }
    if (!fileMatches(*file_, state.librarySnapshot, { 1 }))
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
    const int n = state_.recordTable[size_t(row - 1)].recordNumber;
    if (!file_ || n < 2 || size_t(n) > state_.librarySnapshot.slotHashes.size())
        return false;
    file_->readSlots(n, 1, slot);
    if (!slotMatches(state_.librarySnapshot, slot, n))
        throw LibraryChanged();
    return true;
}

void NoteBodies::forEachStored(
    const std::function<void(int row, std::string_view stored)> &visit) const
{
    const LibrarySnapshot &snapshot = state_.librarySnapshot;
    const int inFile = file_ ? int(snapshot.slotHashes.size()) : 0;
    // The row of each record the file holds (0: none).
    std::vector<int> rowOf(size_t(inFile) + 1, 0);
    std::vector<int> notInFile;
    for (size_t r = 0; r < state_.recordTable.size(); ++r) {
        const int n = state_.recordTable[r].recordNumber;
        if (n >= 2 && n <= inFile)
            rowOf[size_t(n)] = int(r) + 1;
        else
            notInFile.push_back(int(r) + 1);
    }
    std::vector<char> block(size_t(kBlockSlots) * RECORD_LENGTH);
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
    for (int row : notInFile)
        visit(row, {});
}

std::string noteBody(const AppState &state, int row)
{
    return NoteBodies(state).body(row);
}

std::string bodyToShow(AppState &state, int row)
{
    std::optional<uint64_t> slotHash;
    std::string body = NoteBodies(state).body(row, slotHash);
    if (slotHash)
        state.librarySnapshot.wholeHashes[state.recordTable[size_t(row - 1)].recordNumber]
            = *slotHash;
    return body;
}

HeldLibrary::HeldLibrary(AppState &state, const LibraryFile &file)
    : state_(state)
    , previous_(state.heldLibrary)
{
    state.heldLibrary = &file;
}

HeldLibrary::~HeldLibrary()
{
    state_.heldLibrary = previous_;
}

} // namespace kestrane
