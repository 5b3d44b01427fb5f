/*
 * Reads and changes a note's links file one fixed-length record at a time. LinksFile packs and
 * unpacks a record, and each free function opens the file, works over its entries and closes it,
 * which commits its writes. Appending and removing both rewrite record 1 with the new count.
 * Removing finds the entry by its text near the listed position and moves the later entries up one
 * record.
 */
#include "formats/LinksFile.h"

#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

// These are byte offsets within a record: the count is at 0, the type at 2 and the address at 4,
// so the address ends before byte 254.
constexpr int kTypeOffset = 2;
constexpr int kAddressOffset = 4;

// The entry (from 1) holding text nearest k; 0 when none does, or k names no entry at all.
int nearestEntry(const LinksFile &file, int count, int k, const std::string &text)
{
    if (k < 1)
        return 0;
    // Candidates are tried outward from k, the lower one first. For k = 3 and count 5 the order is
    // 3, 3, 2, 4, 1, 5. The first match is therefore the nearest, and of two equally near ones the
    // lower wins.
    for (int distance = 0; distance <= std::max(k, count); ++distance)
        for (int candidate : { k - distance, k + distance })
            if (candidate >= 1 && candidate <= count
                && loadText(file.read(candidate).linkAddress, FieldKind::Shifted) == text)
                return candidate;
    return 0;
}

} // namespace

LinksFile::LinksFile(const std::string &path, SlotFile::Mode mode)
    : file_(path, LINK_RECORD_LENGTH, mode)
{ }

LinkRecord LinksFile::read(int number) const
{
    char bytes[LINK_RECORD_LENGTH];
    file_.read(number, bytes);
    LinkRecord record;
    record.linkCount = readInt16(bytes);
    record.linkType = readInt16(bytes + kTypeOffset);
    std::memcpy(record.linkAddress.data(), bytes + kAddressOffset, LINK_ADDRESS_WIDTH);
    return record;
}

void LinksFile::write(int number, const LinkRecord &record)
{
    char bytes[LINK_RECORD_LENGTH] = {};
    writeInt16(bytes, record.linkCount);
    writeInt16(bytes + kTypeOffset, record.linkType);
    std::memcpy(bytes + kAddressOffset, record.linkAddress.data(), LINK_ADDRESS_WIDTH);
    file_.write(number, bytes);
}

std::vector<LinkEntry> readLinkEntries(const std::string &path)
{
    // A links file that is a symbolic link is not followed: it holds no links.
    std::error_code ec;
    // A path that cannot be examined fails this check through ec rather than throwing, so it also
    // reads as no links.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
        return {};
    LinksFile file(path, SlotFile::Mode::ReadOnly);
    const int count = file.read(1).linkCount;
    std::vector<LinkEntry> entries;
    for (int i = 1; i <= count; ++i) {
        const LinkRecord record = file.read(i);
        entries.push_back({ record.linkType, loadText(record.linkAddress, FieldKind::Shifted) });
    }
    file.close();
    return entries;
}

void appendLinkEntry(const std::string &path, int16_t type, const std::string &text)
{
    LinksFile file(path, SlotFile::Mode::OpenOrCreate);
    LinkRecord first = file.read(1);
    if (first.linkCount >= MAX_LINKS)
        throw LinksFull();
    const int16_t n = static_cast<int16_t>(first.linkCount + 1);
    first.linkCount = n;
    file.write(1, first);
    // This read comes after record 1 is written. When the file had no entries, n is 1, so this
    // read sees the pending count of 1 and writing the record back keeps that count.
    LinkRecord added = file.read(n);
    added.linkType = type;
    storeText(added.linkAddress, trimBlanks(text), FieldKind::Shifted);
    file.write(n, added);
    file.close();
}

void writeLinkEntries(const std::string &path, const std::vector<LinkEntry> &entries)
{
    LinksFile file(path, SlotFile::Mode::OpenOrCreate);
    for (size_t i = 0; i < entries.size(); ++i) {
        LinkRecord record;
        record.linkCount = i == 0 ? static_cast<int16_t>(entries.size()) : 0;
        record.linkType = entries[i].type;
        storeText(record.linkAddress, entries[i].text, FieldKind::Shifted);
        file.write(int(i) + 1, record);
    }
    file.close();
}

bool removeLinkEntryAt(const std::string &path, int listed, const std::string &text)
{
    LinksFile file(path, SlotFile::Mode::OpenOrCreate);
    const int count = file.read(1).linkCount;
    const int k = nearestEntry(file, count, listed, trimBlanks(text));
    if (k == 0)
        return false;
    for (int i = k; i <= count; ++i) {
        // At i = count this reads the record after the last one, which is zero bytes when it lies
        // past the end of the file. The old last record thereby takes an empty type and address.
        const LinkRecord next = file.read(i + 1);
        LinkRecord record = file.read(i);
        record.linkType = next.linkType;
        record.linkAddress = next.linkAddress;
        file.write(i, record);
    }
    LinkRecord first = file.read(1);
    first.linkCount = static_cast<int16_t>(count - 1);
    file.write(1, first);
    file.close();
    return true;
}

} // namespace kestrane
