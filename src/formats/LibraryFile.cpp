#include "formats/LibraryFile.h"

#include "formats/SlotFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane {

namespace {

static_assert(TEXT_SHIFT == 1, "the fast paths below drop only the one code that leaves 0..255");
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
    for (; k < size; ++k)
        bytes[k] = static_cast<char>(static_cast<unsigned char>(bytes[k]) + (up ? 1 : -1));
}

std::string shiftSlowly(std::string_view text, int amount)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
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
    const std::string shifted = kind == FieldKind::Shifted ? encodeText(text) : std::string(text);
    const size_t n = std::min(shifted.size(), field.size());
    std::memcpy(field.data(), shifted.data(), n);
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
    size_t first = 0;
    size_t last = field.size();
    while (first < last && field[first] == ' ')
        ++first;
    while (last > first && field[last - 1] == ' ')
        --last;
    const std::string_view stored(field.data() + first, last - first);
    if (kind == FieldKind::Plain || !std::memchr(stored.data(), 0, stored.size())) {
        out.assign(stored);
        if (kind == FieldKind::Shifted)
            shiftBytes(out.data(), out.size(), false);
        return;
    }
    out = shiftSlowly(stored, -TEXT_SHIFT);
}

int16_t readInt16(const char *bytes)
{
    const auto lo = static_cast<unsigned char>(bytes[0]);
    const auto hi = static_cast<unsigned char>(bytes[1]);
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
    std::memset(slot + FIELD_BYTES, 0, RECORD_LENGTH - FIELD_BYTES);
}

LibraryFile::LibraryFile(const std::string &path, Mode mode)
    : path_(path)
{
    if (mode == Mode::ReadOnly) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } else {
        const int flags = O_RDWR | O_CLOEXEC | (mode == Mode::OpenOrCreate ? O_CREAT : 0);
        fd_ = ::open(path.c_str(), flags, 0644);
        writable_ = fd_ >= 0;
        // A read-only library can still be read; its writes then fail with a clear reason.
        if (fd_ < 0 && mode == Mode::OpenOrCreate && (errno == EACCES || errno == EROFS))
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0)
        fail("cannot open", errno);
    struct stat st
    {
    };
    const bool statFailed = ::fstat(fd_, &st) != 0;
    if (statFailed || !S_ISREG(st.st_mode)) {
        const int error = statFailed ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd_);
        fd_ = -1;
        fail("cannot open", error);
    }
}

LibraryFile::~LibraryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void LibraryFile::fail(const char *what, int error) const
{
    failFileStep(what, path_, error);
}

long long LibraryFile::size() const
{
    struct stat st
    {
    };
    if (::fstat(fd_, &st) != 0)
        fail("cannot read", errno);
    return st.st_size;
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
    NoteRecord header = readRecord(1);
    header.number = lastRecordNumber;
    writeRecord(1, header);
}

void LibraryFile::readSlots(int firstNumber, int count, char *buffer) const
{
    readFully(fd_, buffer, size_t(count) * RECORD_LENGTH,
              (long long)(firstNumber - 1) * RECORD_LENGTH, path_);
}

void LibraryFile::writeSlots(int firstNumber, int count, const char *buffer)
{
    if (!writable_)
        fail("cannot write", EACCES);
    writeFully(fd_, buffer, size_t(count) * RECORD_LENGTH,
               (long long)(firstNumber - 1) * RECORD_LENGTH, path_);
    written_ = true;
}

void LibraryFile::close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    fd_ = -1;
    closeRecordFile(fd, written_, path_);
}

SlotView::SlotView(const LibraryFile &file, int firstNumber, int count)
    : first_(firstNumber)
    , fileSize_(file.size())
    , file_(file)
{
    const long long start = (long long)(firstNumber - 1) * RECORD_LENGTH;
    const long long end = std::min(fileSize_, start + (long long)count * RECORD_LENGTH);
    if (end <= start)
        return;
    const long long page = ::sysconf(_SC_PAGESIZE);
    mapStart_ = start / page * page;
    mapLength_ = size_t(end - mapStart_);
    void *map
        = ::mmap(nullptr, mapLength_, PROT_READ, MAP_SHARED, file.descriptor(), off_t(mapStart_));
    if (map == MAP_FAILED) {
        mapLength_ = 0;
        return;
    }
    map_ = static_cast<char *>(map);
    ::madvise(map_, mapLength_, MADV_SEQUENTIAL);
}

SlotView::~SlotView()
{
    if (map_)
        ::munmap(map_, mapLength_);
}

const char *SlotView::slot(int number)
{
    const long long start = (long long)(number - 1) * RECORD_LENGTH;
    const long long mapEnd = mapStart_ + (long long)mapLength_;
    if (map_ && start >= mapStart_ && start + RECORD_LENGTH <= mapEnd)
        return map_ + (start - mapStart_);
    // Past the mapping (the end of the file, or no mapping at all): read what there is.
    file_.readSlots(number, 1, spare_.data());
    return spare_.data();
}

} // namespace kestrane
