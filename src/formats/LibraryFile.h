#pragma once
// The library file: a flat array of 12400-byte record slots. Record 1 is the header
// (last record number, password, reminder); records 2..lastRecordNumber are the notes.
#include "formats/SlotFile.h"
#include "formats/StoreError.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A note's slot without its body, as a load reads it: the bytes before the body, then those
// after it.
inline constexpr int NOTE_FIELDS_LENGTH = RECORD_LENGTH - BODY_WIDTH;
// Where the field at offset in a slot (outside the body) lies in the note's fields.
constexpr int fieldsOffset(int slotOffset)
{
    return slotOffset < OFFSET_BODY ? slotOffset : slotOffset - BODY_WIDTH;
}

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
// The same, appended to out.
void appendLoadedText(std::string &out, std::span<const char> field, FieldKind kind);

int16_t readInt16(const char *bytes);
void writeInt16(char *bytes, int16_t value);
void parseRecord(const char *slot, NoteRecord &record);
void serializeRecord(const NoteRecord &record, char *slot);

// One open library file, locked for the object's life (shared to read, exclusive to
// write). Writes are pending until close() (or commit()), which makes them reach the file
// all or none and flushes it; see SlotFile.
class LibraryFile
{
public:
    enum class Mode {
        ReadWrite, // an existing file, for writing
        OpenOrCreate, // a missing file is created empty; a read-only file opens for reading
        ReadOnly, // never writes or creates anything
    };

    LibraryFile(const std::string &path, Mode mode);

    const std::string &path() const { return file_.path(); }
    bool writable() const { return file_.writable(); }
    const std::string &readOnlyReason() const { return file_.readOnlyReason(); }
    // True when a read sees through a killed writer's journal (read-only opens only).
    bool interruptedWrite() const { return file_.interruptedWrite(); }
    long long size() const { return file_.size(); }
    FileIdentity identity() const { return file_.identity(); }
    // The slots the file holds, a partial last one counted.
    int slotsHeld() const;
    // Whether the file can be a library at all. Every writer of the format writes the
    // header whole with its padding as zeros, so a file of 1 to 12399 bytes, or one whose
    // first record holds anything else in its padding, is some other file given a
    // library's name.
    bool isLibrary() const;
    // Record 1 of a file that can be a library. Throws NotALibrary for any other file.
    HeaderRecord readHeader() const;

    NoteRecord readRecord(int number) const;
    void writeRecord(int number, const NoteRecord &record);
    // Reads record 1, sets its number, writes it back otherwise unchanged.
    void updateHeaderCount(int16_t lastRecordNumber);

    // Whole slots at once. Bytes beyond the end of the file read as zero.
    void readSlots(int firstNumber, int count, char *buffer) const;
    void writeSlots(int firstNumber, int count, const char *buffer);
    // The fields of slots firstNumber.. (count of them) without their bodies,
    // NOTE_FIELDS_LENGTH bytes each, read as readSlots reads them.
    void readNoteFields(int firstNumber, int count, char *buffer, PieceReader &reader) const
    {
        file_.readSlotsAround(firstNumber, count, OFFSET_BODY, OFFSET_CATEGORY, buffer, reader);
    }
    bool pendingSlot(int number) const { return file_.pendingSlot(number); }

    // Removes record d of a library of lastRecordNumber records: records d+1.. move one
    // place down (each written whole, its padding zero), the slot of the last one receives
    // what followed it, and the header counts one record less. Only the records the file
    // holds move, and moved is told the bytes each slot receives. Pending until close(),
    // like every write.
    using MovedSlots = std::function<void(int number, const char *slot)>;
    void removeRecord(int d, int lastRecordNumber, const MovedSlots &moved = {});

    // Copies the file to destination (which must not exist) durably, a last slot cut short
    // filled up with the zeros a read gives for it; a headerCount replaces the copy's count.
    // Throws StoreError; nothing is left behind on failure.
    void copyTo(const std::string &destination, std::optional<int16_t> headerCount) const;

    // Replaces the file whole with what fill writes from its start; see SlotFile.
    void replaceWhole(const std::function<void(int fd, const std::string &path)> &fill)
    {
        file_.replaceWhole(fill);
    }

    void commit() { file_.commit(); }
    // Makes the pending writes reach the file, flushes and closes; throws when that fails.
    void close() { file_.close(); }

    int descriptor() const { return file_.descriptor(); }

private:
    SlotFile file_;
};

} // namespace kestrane
