/*
 * Checks the library file's byte format: the shifted text encoding and how fields are padded, cut
 * and trimmed, blank trimming, where each field of a record slot lies, reading past the end,
 * header count updates and refused writes on a read-only file. The text helpers are tested on
 * their own. The file tests write through LibraryFile and close it, then read the raw bytes or
 * reopen the file to check what was kept.
 */
#include "formats/LibraryFile.h"
#include "Files.h"
#include "formats/Text.h"

#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

// Encoding adds one to each byte and decoding subtracts one, so "A" becomes "B", the blank becomes
// "!" and "1" becomes "2". Bytes above 0x7F round-trip as well, as the accented case shows.
TEST(TextShift, EncodesAndDecodesByteByByte)
{
    EXPECT_EQ(encodeText("Abc 1"), "Bcd!2");
    EXPECT_EQ(decodeText("Bcd!2"), "Abc 1");
    // The top code cannot be shifted up and is dropped; zero bytes vanish on decoding.
    EXPECT_EQ(encodeText("a\xFF"
                         "b"),
              "bc");
    // Decoding "\0a\0b" drops both zeros, shifts "a" down to "`" and shifts "b" down to "a".
    EXPECT_EQ(decodeText(std::string("\0a\0b", 4)), "`a");
    EXPECT_EQ(decodeText(""), "");
    const std::string accented = "Caf\xE9 \x80 \x9C";
    EXPECT_EQ(decodeText(encodeText(accented)), accented);
}

TEST(TextShift, FieldsArePaddedCutAndTrimmed)
{
    std::array<char, 8> field {};
    // A shifted field is padded with plain blanks, not shifted ones, so padding stays distinct
    // from a stored blank, which is "!".
    storeText(field, "ab", FieldKind::Shifted);
    EXPECT_EQ(std::string(field.data(), 8), "bc      ");
    EXPECT_EQ(loadText(field, FieldKind::Shifted), "ab");

    // Plain text longer than the field is cut to the field's 8 bytes.
    storeText(field, "0123456789", FieldKind::Plain);
    EXPECT_EQ(std::string(field.data(), 8), "01234567");

    // In a plain field, trailing blanks cannot be told from padding.
    storeText(field, " x  ", FieldKind::Plain);
    // The leading blank goes as well: loading a plain field trims blanks on both sides.
    EXPECT_EQ(loadText(field, FieldKind::Plain), "x");
    // In a shifted field a blank survives, as "!".
    storeText(field, " x ", FieldKind::Shifted);
    EXPECT_EQ(loadText(field, FieldKind::Shifted), " x ");

    std::array<char, 8> zeros {};
    // An all-zero field loads as empty because decoding drops zero bytes.
    EXPECT_EQ(loadText(zeros, FieldKind::Shifted), "");
}

// Padding is stepped over eight bytes at a time: blanks on either side of each boundary.
TEST(TextShift, BlanksAreTrimmedWhereverTheTextLiesInItsField)
{
    const std::string blanks(20, ' ');
    // before runs from 0 to 17, so the text starts on either side of the boundaries at 8 and 16,
    // and the 20 trailing blanks cross another one.
    for (size_t before = 0; before <= 17; ++before) {
        for (const std::string text : { "x", "a b", "0123456789abcdef" }) {
            const std::string field = blanks.substr(0, before) + text + blanks;
            EXPECT_EQ(blanksTrimmed(field), text) << before << " blanks before " << text;
        }
    }
    EXPECT_EQ(blanksTrimmed(std::string(200, ' ')), "");
    EXPECT_EQ(blanksTrimmed(""), "");
    // Zero bytes are not blanks, so they are kept.
    EXPECT_EQ(blanksTrimmed(std::string(9, '\0')), std::string(9, '\0'));
}

TEST(LibraryFileFormat, RecordSlotHoldsFieldsAtTheirOffsets)
{
    TempDir dir;
    const std::string path = dir / "Slots.dvk";
    {
        LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
        NoteRecord record;
        record.number = 258;
        storeText(record.title, "T", FieldKind::Shifted);
        storeText(record.body, "Line\r\nTwo", FieldKind::Shifted);
        storeText(record.category, "Work", FieldKind::Shifted);
        storeText(record.folderName, "Folder 1", FieldKind::Plain);
        record.folderFlag = -2;
        // Record 2 is the second slot, so the file grows to two slots of 12400 bytes and the first
        // slot stays zero.
        file.writeRecord(2, record);
        file.close();
    }
    const std::string bytes = readFileBytes(path);
    ASSERT_EQ(bytes.size(), 2u * 12400);
    EXPECT_EQ(bytes.substr(0, 12400), std::string(12400, '\0'));
    const std::string slot = bytes.substr(12400);
    // 258 is stored little-endian as 0x02 0x01. The title "T" is shifted to "U" and padded with
    // blanks to 60 bytes.
    EXPECT_EQ(slot.substr(0, 2), std::string("\x02\x01", 2));
    EXPECT_EQ(slot.substr(2, 60), "U" + std::string(59, ' '));
    // \r and \n are shifted to 0x0E and 0x0B like any other byte.
    EXPECT_EQ(slot.substr(62, 10), "Mjof\x0E\x0BUxp ");
    EXPECT_EQ(slot.substr(12062, 5), "Xpsl ");
    EXPECT_EQ(slot.substr(12122, 9), "Folder 1 ");
    // folderFlag -2 is stored as a little-endian 16-bit value, and the 76 bytes after it up to the
    // end of the slot stay zero.
    EXPECT_EQ(slot.substr(12322, 2), std::string("\xFE\xFF", 2));
    EXPECT_EQ(slot.substr(12324), std::string(76, '\0'));
}

TEST(LibraryFileFormat, ReadingBeyondTheEndGivesZeros)
{
    TempDir dir;
    const std::string path = dir / "Short.dvk";
    writeFileBytes(path, std::string("\x05\x00", 2));
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    // The two-byte file holds only record 1's number, 5. Its other fields, and every later record,
    // read as zeros.
    EXPECT_EQ(file.readRecord(1).number, 5);
    const NoteRecord beyond = file.readRecord(40);
    EXPECT_EQ(beyond.number, 0);
    EXPECT_EQ(loadText(beyond.title, FieldKind::Shifted), "");
    EXPECT_EQ(beyond.folderFlag, 0);
}

TEST(LibraryFileFormat, UpdatingTheHeaderKeepsItsOtherFields)
{
    TempDir dir;
    const std::string path = dir / "Header.dvk";
    {
        LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
        HeaderRecord header;
        header.number = 3;
        storeText(header.title, "secret", FieldKind::Shifted);
        file.writeRecord(1, header);
        // Only the number of record 1 is rewritten, so the title written before must survive the
        // reopen.
        file.updateHeaderCount(9);
        file.close();
    }
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    const HeaderRecord header = file.readRecord(1);
    EXPECT_EQ(header.number, 9);
    EXPECT_EQ(loadText(header.title, FieldKind::Shifted), "secret");
}

TEST(LibraryFileFormat, WritingToAReadOnlyFileFailsWithTheReason)
{
    TempDir dir;
    const std::string path = dir / "Locked.dvk";
    writeFileBytes(path, std::string(RECORD_LENGTH, '\0'));
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    try {
        // Slot 2 lies past the one-slot file, but the write is refused because of the mode, and
        // the message must say so.
        file.writeRecord(2, NoteRecord {});
        FAIL() << "a read-only file took a write";
    } catch (const StoreError &error) {
        EXPECT_NE(std::string(error.what()).find("opened for reading"), std::string::npos);
    }
}
