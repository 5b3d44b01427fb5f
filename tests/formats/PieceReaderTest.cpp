/*
 * Tests PieceReader in both of its batching modes. The reader fills caller buffers from file
 * offsets. The file also tests LibraryFile::readNoteFields, which reads the note fields of many
 * slots through such a reader. Each piece names an offset, a destination and a length. Bytes past
 * the end of the file come back as zeros, and a read that fails throws a StoreError that carries
 * the name it was given.
 */
#include "formats/PieceReader.h"
#include "Files.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/StoreError.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// Each test runs once per batching mode, and both modes must give the same results.
constexpr PieceReader::Batching kBatchings[]
    = { PieceReader::Batching::Ring, PieceReader::Batching::Stretches };

std::string numberedBytes(size_t count)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
}

// Holds a read-only descriptor for one test and closes it when the scope ends.
class Descriptor
{
public:
    explicit Descriptor(const std::string &path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    { }
    ~Descriptor() { ::close(fd_); }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

TEST(PieceReader, ReadsEveryPieceWithZerosBeyondTheEnd)
{
    TempDir dir;
    const std::string path = dir / "Bytes";
    const std::string bytes = numberedBytes(5000);
    writeFileBytes(path, bytes);
    const Descriptor fd(path);
    for (const auto batching : kBatchings) {
        SCOPED_TRACE(batching == PieceReader::Batching::Ring ? "ring" : "stretches");
        // More pieces than one batch of the ring holds; the last ones reach past the end
        // of the file, and a few lie wholly beyond it.
        std::string out(600 * 9, 'x');
        std::vector<FilePiece> pieces;
        for (size_t k = 0; k < 600; ++k)
            pieces.push_back({ (long long)(k * 9 + k / 300 * 2000), out.data() + k * 9, 9 });
        PieceReader reader(batching);
        reader.read(fd.get(), pieces, path);
        for (size_t k = 0; k < 600; ++k) {
            const size_t at = k * 9 + k / 300 * 2000;
            std::string expected = at < bytes.size() ? bytes.substr(at, 9) : "";
            expected.resize(9, '\0');
            ASSERT_EQ(out.substr(k * 9, 9), expected) << "piece " << k;
        }
        // A reader reads again as often as asked, a few pieces as well as many.
        std::string few(4, 'x');
        // Offset 4998 with 4 bytes gives two bytes of the file followed by two zeros.
        std::vector<FilePiece> one { { 4998, few.data(), 4 } };
        reader.read(fd.get(), one, path);
        EXPECT_EQ(few, bytes.substr(4998) + std::string(2, '\0'));
    }
}

TEST(PieceReader, APieceThatCannotBeReadThrowsTheReasonWithThePath)
{
    TempDir dir;
    // A folder opens read-only but cannot be read, so the pieces fail.
    const Descriptor folder(dir.path());
    for (const auto batching : kBatchings) {
        std::string out(64 * 4, 'x');
        std::vector<FilePiece> pieces;
        for (size_t k = 0; k < 64; ++k)
            pieces.push_back({ (long long)(k * 4), out.data() + k * 4, 4 });
        PieceReader reader(batching);
        try {
            // The message must carry the name passed in, not the real path, together with the
            // system's reason.
            reader.read(folder.get(), pieces, "Folder.dvk");
            ADD_FAILURE() << "a folder was read";
        } catch (const StoreError &error) {
            EXPECT_NE(std::string(error.what()).find("Folder.dvk"), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find("directory"), std::string::npos)
                << error.what();
        }
    }
}

TEST(LibraryFileFormat, NoteFieldsAreTheSlotsWithoutTheirBodiesPendingWritesIncluded)
{
    TempDir dir;
    const std::string path = dir / "Fields.dvk";
    {
        LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
        // The 11990-byte bodies lie between the fields that are read, so the field reads must skip
        // them. Odd record numbers get folder flag -1 and even ones get 0.
        for (int n = 2; n <= 40; ++n) {
            NoteRecord record;
            record.number = static_cast<int16_t>(n);
            storeText(record.title, "Title " + std::to_string(n), FieldKind::Shifted);
            storeText(record.body, std::string(11990, char('a' + n % 26)), FieldKind::Shifted);
            storeText(record.category, "Cat " + std::to_string(n), FieldKind::Shifted);
            storeText(record.folderName, "Folder " + std::to_string(n), FieldKind::Plain);
            record.folderFlag = static_cast<int16_t>(n % 2 ? -1 : 0);
            file.writeRecord(n, record);
        }
        file.close();
    }
    LibraryFile file(path, LibraryFile::Mode::ReadWrite);
    NoteRecord changed = file.readRecord(7);
    storeText(changed.title, "Pending", FieldKind::Shifted);
    // Record 7 is rewritten without closing the file, so the field read must see this write.
    file.writeRecord(7, changed);

    // Records 2 to 40 and two slots past the end of the file.
    constexpr int kCount = 41;
    for (const auto batching : kBatchings) {
        SCOPED_TRACE(batching == PieceReader::Batching::Ring ? "ring" : "stretches");
        std::string fields(size_t(kCount) * NOTE_FIELDS_LENGTH, 'x');
        PieceReader reader(batching);
        // Reads records 2 to 42. Records 41 and 42 lie past the file, so they are compared with
        // what readSlots gives for them.
        file.readNoteFields(2, kCount, fields.data(), reader);
        std::string slot(RECORD_LENGTH, '\0');
        for (int k = 0; k < kCount; ++k) {
            file.readSlots(2 + k, 1, slot.data());
            const std::string note
                = fields.substr(size_t(k) * NOTE_FIELDS_LENGTH, NOTE_FIELDS_LENGTH);
            // The note fields are the slot with the bytes from OFFSET_BODY up to OFFSET_CATEGORY
            // left out.
            ASSERT_EQ(note, slot.substr(0, OFFSET_BODY) + slot.substr(OFFSET_CATEGORY))
                << "slot " << k + 2;
            // The hash taken from the fields alone must match the hash of the whole slot under the
            // same record number.
            EXPECT_EQ(loadedHashOfFields(note.data()), loadedHash(slot.data(), 2 + k));
        }
        // Index 5 is record 7, whose title is the pending one.
        EXPECT_EQ(fields.substr(5 * NOTE_FIELDS_LENGTH + OFFSET_TITLE, 7), encodeText("Pending"));
    }
}
