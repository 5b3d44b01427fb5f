/*
 * Converts note records between their fields and the 12400-byte slot layout, shifts stored text by
 * TEXT_SHIFT, and wraps a SlotFile through which every read and write of the library goes. The
 * text helpers shift a word at a time and fall back to a byte-by-byte loop only when some byte
 * would leave 0..255. LibraryFile passes slot numbers straight to SlotFile, whose writes stay
 * pending until commit() or close(). Removing a record either rewrites the moved slots through
 * those pending writes or, for a long move, fills a whole new file through replaceWhole. copyTo
 * copies the file and then lays over it the slots a read sees through a killed writer's journal.
 */
#include "formats/LibraryFile.h"

#include "formats/Durable.h"
#include "formats/StoredText.h"
#include "formats/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kestrane {

namespace {

static_assert(TEXT_SHIFT == 1, "the fast paths below drop only the one code that leaves 0..255");
// Adding this adds 1 to each of a word's eight bytes at once; it is right only because callers
// first make sure no byte is 0xFF when moving up or 0 when moving down, so no byte carries or
// borrows, and byte order then does not matter.
constexpr uint64_t kEveryByte = 0x0101010101010101ULL;

// Adds or subtracts 1 from every byte; no byte may carry or borrow into its neighbour.
void shiftBytes(char *bytes, size_t size, bool up)
{
    size_t k = 0;
    for (; k + 8 <= size; k += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + k, 8);
        word = up ? word + kEveryByte : word - kEveryByte;
        std::memcpy(bytes + k, &word, 8);
    }
    // The 0 to 7 bytes after the last whole word shift one at a time.
    for (; k < size; ++k)
        bytes[k] = static_cast<char>(static_cast<unsigned char>(bytes[k]) + (up ? 1 : -1));
}

std::string shiftSlowly(std::string_view text, int amount)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Codes outside 0..255 are dropped, not wrapped, so encoding removes every 0xFF byte and
        // decoding every zero byte; for example "A\xFF" encodes to "B".
        const int code = static_cast<unsigned char>(c) + amount;
        if (code >= 0 && code <= 255)
            out += static_cast<char>(code);
    }
    return out;
}

} // namespace

std::string encodeText(std::string_view text)
{
    // Only 0xFF cannot move up; without it every byte shifts, a word at a time.
    if (std::memchr(text.data(), 0xFF, text.size()))
        return shiftSlowly(text, TEXT_SHIFT);
    std::string out(text);
    shiftBytes(out.data(), out.size(), true);
    return out;
}

std::string decodeText(std::string_view text)
{
    // Only zero cannot move down; without it every byte shifts, a word at a time.
    if (std::memchr(text.data(), 0, text.size()))
        return shiftSlowly(text, -TEXT_SHIFT);
    std::string out(text);
    shiftBytes(out.data(), out.size(), false);
    return out;
}

void storeText(std::span<char> field, std::string_view text, FieldKind kind)
{
    // A shifted field holds the stored form: a text too long for it loses whole characters.
    if (kind == FieldKind::Shifted)
        text = text.substr(0, wholeCharactersWithin(text, field.size()));
    const std::string shifted = kind == FieldKind::Shifted ? encodeText(text) : std::string(text);
    const size_t n = std::min(shifted.size(), field.size());
    std::memcpy(field.data(), shifted.data(), n);
    // Pads with raw spaces, which loading strips, so the field always receives exactly
    // field.size() bytes.
    std::fill(field.begin() + n, field.end(), ' ');
}

std::string loadText(std::span<const char> field, FieldKind kind)
{
    std::string out;
    loadTextInto(out, field, kind);
    return out;
}

void loadTextInto(std::string &out, std::span<const char> field, FieldKind kind)
{
    out.clear();
    appendLoadedText(out, field, kind);
}

void appendLoadedText(std::string &out, std::span<const char> field, FieldKind kind)
{
    // Blanks are trimmed from the stored bytes before decoding; a zero byte left in a shifted text
    // sends it down the slow path, which drops that byte, while any other text is appended and
    // then shifted in place from the old end of out.
    const std::string_view stored = blanksTrimmed({ field.data(), field.size() });
    if (kind == FieldKind::Plain || !std::memchr(stored.data(), 0, stored.size())) {
        const size_t from = out.size();
        out.append(stored);
        if (kind == FieldKind::Shifted)
            shiftBytes(out.data() + from, stored.size(), false);
        return;
    }
    out.append(shiftSlowly(stored, -TEXT_SHIFT));
}

int16_t readInt16(const char *bytes)
{
    const auto lo = static_cast<unsigned char>(bytes[0]);
    const auto hi = static_cast<unsigned char>(bytes[1]);
    // Little-endian two's complement: bytes FF 7F give 32767, bytes 00 80 give -32768.
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void writeInt16(char *bytes, int16_t value)
{
    const auto u = static_cast<uint16_t>(value);
    bytes[0] = static_cast<char>(u & 0xFF);
    bytes[1] = static_cast<char>(u >> 8);
}

void parseRecord(const char *slot, NoteRecord &record)
{
    record.number = readInt16(slot + OFFSET_NUMBER);
    std::memcpy(record.title.data(), slot + OFFSET_TITLE, TITLE_WIDTH);
    std::memcpy(record.body.data(), slot + OFFSET_BODY, BODY_WIDTH);
    std::memcpy(record.category.data(), slot + OFFSET_CATEGORY, CATEGORY_WIDTH);
    std::memcpy(record.folderName.data(), slot + OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH);
    record.folderFlag = readInt16(slot + OFFSET_FOLDER_FLAG);
}

void serializeRecord(const NoteRecord &record, char *slot)
{
    writeInt16(slot + OFFSET_NUMBER, record.number);
    std::memcpy(slot + OFFSET_TITLE, record.title.data(), TITLE_WIDTH);
    std::memcpy(slot + OFFSET_BODY, record.body.data(), BODY_WIDTH);
    std::memcpy(slot + OFFSET_CATEGORY, record.category.data(), CATEGORY_WIDTH);
    std::memcpy(slot + OFFSET_FOLDER_NAME, record.folderName.data(), FOLDER_NAME_WIDTH);
    writeInt16(slot + OFFSET_FOLDER_FLAG, record.folderFlag);
    // Zeroes the 76 padding bytes after the folder flag; isLibrary checks those bytes in record 1.
    std::memset(slot + FIELD_BYTES, 0, RECORD_LENGTH - FIELD_BYTES);
}

namespace {

SlotFile::Mode slotMode(LibraryFile::Mode mode)
{
    switch (mode) {
    case LibraryFile::Mode::ReadWrite:
        return SlotFile::Mode::ReadWrite;
    case LibraryFile::Mode::OpenOrCreate:
        return SlotFile::Mode::OpenOrCreate;
    default:
        return SlotFile::Mode::ReadOnly;
    }
}

// A move of up to this many records goes through the journal; a longer one writes the file
// anew beside the old one and renames it over, which writes every byte once instead of
// twice (journal and file) and so costs about what copying the file costs.
constexpr int kJournalledMove = 256;
// Slots moved per block.
constexpr int kBlockSlots = 256;

void zeroPadding(char *slots, int count)
{
    // Zeroes the padding of count consecutive slots in a buffer, so every moved record is written
    // with zero padding whatever the source slot held.
    for (int k = 0; k < count; ++k)
        std::memset(slots + size_t(k) * RECORD_LENGTH + FIELD_BYTES, 0,
                    RECORD_LENGTH - FIELD_BYTES);
}

// Tells a mover the bytes that slots first.. (count of them) received.
void tellMoved(const LibraryFile::MovedSlots &moved, int first, int count, const char *slots)
{
    // An empty std::function means nobody listens; calling it would throw std::bad_function_call.
    if (!moved)
        return;
    for (int k = 0; k < count; ++k)
        moved(first + k, slots + size_t(k) * RECORD_LENGTH);
}

// Copies bytes [from, from + length) of one file to the same place in another, in the
// kernel where it can.
void copyRange(int in, int out, long long offset, long long length, const std::string &path)
{
    while (length > 0) {
        loff_t inOffset = offset;
        loff_t outOffset = offset;
        // copy_file_range advances only the local offset copies, so offset and length are moved on
        // from n by hand and a short copy resumes where it stopped.
        const ssize_t n = ::copy_file_range(in, &inOffset, out, &outOffset, size_t(length), 0);
        if (n > 0) {
            offset += n;
            length -= n;
            continue;
        }
        // Zero means the input ended before length bytes were copied; the rest is left unwritten.
        if (n == 0)
            return;
        if (errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy between these two files; any other error fails
        // the step.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            failFileStep("cannot write", path, errno);
        // The fallback copies what remains in blocks of 256 slots (3,174,400 bytes) and empties
        // length, which ends the outer loop too.
        std::vector<char> block(size_t(kBlockSlots) * RECORD_LENGTH);
        while (length > 0) {
            const size_t chunk = size_t(std::min<long long>(length, (long long)block.size()));
            readFully(in, block.data(), chunk, offset, path);
            writeFully(out, block.data(), chunk, offset, path);
            offset += (long long)chunk;
            length -= (long long)chunk;
        }
    }
}

} // namespace

// Unlike the kept-notes file, the library follows a symbolic link at path.
LibraryFile::LibraryFile(const std::string &path, Mode mode)
    : file_(path, RECORD_LENGTH, slotMode(mode), SlotFile::Links::Follow)
{ }

int LibraryFile::slotsHeld() const
{
    const long long bytes = size();
    // Rounds up so a partial last slot counts, capped at 1 << 20; for example, 24801 bytes give 3
    // slots.
    return int(std::min<long long>((bytes + RECORD_LENGTH - 1) / RECORD_LENGTH, 1 << 20));
}

bool LibraryFile::isLibrary() const
{
    const long long bytes = size();
    // An empty file is accepted, as a library with no header written yet.
    if (bytes == 0)
        return true;
    if (bytes < RECORD_LENGTH)
        return false;
    std::array<char, RECORD_LENGTH> slot {};
    readSlots(1, 1, slot.data());
    // Only the padding after FIELD_BYTES is tested; the fields themselves may hold any bytes.
    return std::all_of(slot.begin() + FIELD_BYTES, slot.end(), [](char c) { return c == 0; });
}

HeaderRecord LibraryFile::readHeader() const
{
    if (!isLibrary())
        throw NotALibrary(path());
    return readRecord(1);
}

NoteRecord LibraryFile::readRecord(int number) const
{
    std::array<char, RECORD_LENGTH> slot {};
    readSlots(number, 1, slot.data());
    NoteRecord record;
    parseRecord(slot.data(), record);
    return record;
}

void LibraryFile::writeRecord(int number, const NoteRecord &record)
{
    std::array<char, RECORD_LENGTH> slot {};
    serializeRecord(record, slot.data());
    writeSlots(number, 1, slot.data());
}

void LibraryFile::updateHeaderCount(int16_t lastRecordNumber)
{
    // Going through parseRecord and serializeRecord also rewrites the header's padding as zeros.
    NoteRecord header = readRecord(1);
    header.number = lastRecordNumber;
    writeRecord(1, header);
}

void LibraryFile::readSlots(int firstNumber, int count, char *buffer) const
{
    file_.readSlots(firstNumber, count, buffer);
}

void LibraryFile::writeSlots(int firstNumber, int count, const char *buffer)
{
    file_.writeSlots(firstNumber, count, buffer);
}

void LibraryFile::removeRecord(int d, int lastRecordNumber, const MovedSlots &moved)
{
    // Slots d..top receive the record after them; top + 1 reads as zeros past the end.
    const int top = std::min(lastRecordNumber, slotsHeld());
    // For example, d = 5 and lastRecordNumber = 10 with 10 slots held: top = 10, slots 5..10
    // receive slots 6..11, slot 11 reading as zeros, and the header then says 9.
    const auto count = static_cast<int16_t>(lastRecordNumber - 1);
    std::vector<char> block(size_t(kBlockSlots) * RECORD_LENGTH);
    // top - d + 1 is how many slots receive bytes; up to kJournalledMove of them are written in
    // place as pending writes.
    if (top - d + 1 <= kJournalledMove) {
        for (int i = d; i <= top; i += kBlockSlots) {
            const int n = std::min(kBlockSlots, top - i + 1);
            // Reads slots i+1..i+n and writes i..i+n-1, so no block reads a slot that an earlier
            // block already rewrote.
            readSlots(i + 1, n, block.data());
            zeroPadding(block.data(), n);
            writeSlots(i, n, block.data());
            tellMoved(moved, i, n, block.data());
        }
        updateHeaderCount(count);
        return;
    }
    // Taken before replaceWhole; the lambda reads the old contents through this descriptor at
    // explicit offsets.
    const int held = slotsHeld();
    const long long length = size();
    const int from = descriptor();
    file_.replaceWhole([&](int fd, const std::string &path) {
        // The new file gets the header with the reduced count at offset 0, slots 2..d-1 unchanged,
        // slots d..top from one slot further on, then any slots past top in place.
        NoteRecord header = readRecord(1);
        header.number = count;
        serializeRecord(header, block.data());
        writeFully(fd, block.data(), RECORD_LENGTH, 0, path);
        // Copies d - 2 slots from slot 2 on; with d = 2 the length is 0 and nothing is copied.
        copyRange(from, fd, RECORD_LENGTH, (long long)(d - 2) * RECORD_LENGTH, path);
        for (int i = d; i <= top; i += kBlockSlots) {
            const int n = std::min(kBlockSlots, top - i + 1);
            // Offset i × RECORD_LENGTH is the start of slot i + 1, and it is written at the start
            // of slot i.
            readFully(from, block.data(), size_t(n) * RECORD_LENGTH, (long long)i * RECORD_LENGTH,
                      path);
            zeroPadding(block.data(), n);
            writeFully(fd, block.data(), size_t(n) * RECORD_LENGTH,
                       (long long)(i - 1) * RECORD_LENGTH, path);
            tellMoved(moved, i, n, block.data());
        }
        // When the file holds more slots than the library counts, slots from top + 1 on stay where
        // they are, so slot top + 1 also lies moved into slot top.
        if (top < held) {
            const long long start = (long long)top * RECORD_LENGTH;
            copyRange(from, fd, start, length - start, path);
        }
    });
}

void LibraryFile::copyTo(const std::string &destination, std::optional<int16_t> headerCount) const
{
    copyFileDurably(descriptor(), path(), destination, [&](int fd, const std::string &copy) {
        std::array<char, RECORD_LENGTH> slot {};
        // A killed writer's journal that this read-only open sees through goes into the copy.
        for (int n = 1; n <= slotsHeld(); ++n) {
            // Only slots pendingSlot reports are read back through the SlotFile and written over
            // the copy's bytes at the same place.
            if (!pendingSlot(n))
                continue;
            readSlots(n, 1, slot.data());
            writeFully(fd, slot.data(), RECORD_LENGTH, (long long)(n - 1) * RECORD_LENGTH, copy);
        }
        // Rounds the size up to whole slots; for example, 24801 bytes become 37200, and ftruncate
        // fills the added bytes with zeros.
        const long long whole = (size() + RECORD_LENGTH - 1) / RECORD_LENGTH * RECORD_LENGTH;
        if (whole != size() && ::ftruncate(fd, off_t(whole)) != 0)
            failFileStep("cannot write", copy, errno);
        if (!headerCount)
            return;
        // The count is patched in the copy's header only; the source file is never written.
        readFully(fd, slot.data(), RECORD_LENGTH, 0, copy);
        writeInt16(slot.data() + OFFSET_NUMBER, *headerCount);
        writeFully(fd, slot.data(), RECORD_LENGTH, 0, copy);
    });
}

} // namespace kestrane
