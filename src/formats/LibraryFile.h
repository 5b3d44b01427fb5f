#pragma once
// The library file: a flat array of 12400-byte record slots. Record 1 is the header
// (last record number, password, reminder); records 2..lastRecordNumber are the notes.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrane {

inline constexpr int RECORD_LENGTH = 12400;
inline constexpr int FIELD_BYTES = 12324;
inline constexpr int TITLE_WIDTH = 60;
inline constexpr int BODY_WIDTH = 12000;
inline constexpr int CATEGORY_WIDTH = 60;
inline constexpr int FOLDER_NAME_WIDTH = 200;
// Record numbers are signed 16-bit: a library holds at most 32766 notes.
inline constexpr int MAX_RECORD_NUMBER = 32767;

// Field offsets inside a slot.
inline constexpr int OFFSET_NUMBER = 0;
inline constexpr int OFFSET_TITLE = 2;
inline constexpr int OFFSET_BODY = 62;
inline constexpr int OFFSET_CATEGORY = 12062;
inline constexpr int OFFSET_FOLDER_NAME = 12122;
inline constexpr int OFFSET_FOLDER_FLAG = 12322;

// A record as stored: the two numbers and the four text fields as raw bytes.
struct NoteRecord
{
    int16_t number = 0;
    std::array<char, TITLE_WIDTH> title {};
    std::array<char, BODY_WIDTH> body {};
    std::array<char, CATEGORY_WIDTH> category {};
    std::array<char, FOLDER_NAME_WIDTH> folderName {};
    int16_t folderFlag = 0;
};

// Record 1 has the same layout: number = lastRecordNumber, title = password, body = reminder.
using HeaderRecord = NoteRecord;

enum class FieldKind { Shifted, Plain };

// The fixed character shift applied to every text a user stores. Codes pushed outside
// 0..255 are dropped, so encoding drops the top codes and decoding the bottom ones.
inline constexpr int TEXT_SHIFT = 1;
std::string encodeText(std::string_view text);
std::string decodeText(std::string_view text);

// Left-aligns a text into a fixed field, shifted or plain, cut or padded with spaces.
void storeText(std::span<char> field, std::string_view text, FieldKind kind);
// Strips leading and trailing space bytes, then undoes the shift for a shifted field.
std::string loadText(std::span<const char> field, FieldKind kind);
// The same into an existing string, reusing its storage.
void loadTextInto(std::string &out, std::span<const char> field, FieldKind kind);

int16_t readInt16(const char *bytes);
void writeInt16(char *bytes, int16_t value);
void parseRecord(const char *slot, NoteRecord &record);
void serializeRecord(const NoteRecord &record, char *slot);

// A failed file operation, with the reason the system gave.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One open library file. Opened and closed within one operation; close() flushes to disk.
class LibraryFile
{
public:
    enum class Mode {
        ReadWrite, // an existing file, for writing
        OpenOrCreate, // a missing file is created empty; a read-only file opens for reading
        ReadOnly,
    };

    LibraryFile(const std::string &path, Mode mode);
    ~LibraryFile();
    LibraryFile(const LibraryFile &) = delete;
    LibraryFile &operator=(const LibraryFile &) = delete;

    const std::string &path() const { return path_; }
    bool writable() const { return writable_; }
    long long size() const;

    NoteRecord readRecord(int number) const;
    void writeRecord(int number, const NoteRecord &record);
    // Reads record 1, sets its number, writes it back otherwise unchanged.
    void updateHeaderCount(int16_t lastRecordNumber);

    // Whole slots at once, for loading and for moving records down on a delete.
    // Bytes beyond the end of the file read as zero.
    void readSlots(int firstNumber, int count, char *buffer) const;
    void writeSlots(int firstNumber, int count, const char *buffer);

    // Flushes written records to disk and closes; throws when either fails.
    void close();

    int descriptor() const { return fd_; }

private:
    [[noreturn]] void fail(const char *what, int error) const;
    std::string path_;
    int fd_ = -1;
    bool writable_ = false;
    bool written_ = false;
};

// Whole slots read straight from the file's pages, for loading a library without copying
// it through a buffer first. A slot wholly or partly beyond the end reads as zeros.
class SlotView
{
public:
    SlotView(const LibraryFile &file, int firstNumber, int count);
    ~SlotView();
    SlotView(const SlotView &) = delete;
    SlotView &operator=(const SlotView &) = delete;

    // The slot's bytes, valid until the next call.
    const char *slot(int number);

private:
    int first_;
    long long fileSize_;
    long long mapStart_ = 0; // file offset of the mapping
    char *map_ = nullptr;
    size_t mapLength_ = 0;
    std::array<char, RECORD_LENGTH> spare_ {};
    const LibraryFile &file_;
};

} // namespace kestrane
