#pragma once
// A library "Notes" in a temporary folder, opened as the model the program works on.
#include "Libraries.h"
#include "attachments/AttachmentFolder.h"
#include "formats/LibraryFile.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane::test {

// A local time: year, month (1-12), day, hour, minute, second.
inline std::tm localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

class AttachmentTest : public ::testing::Test
{
protected:
    void open(const std::vector<NoteSpec> &notes)
    {
        std::filesystem::create_directories(dir / "Libraries");
        path = writeLibrary(dir / "Libraries/", "Notes", notes);
        library = openModel(path);
    }

    // The attachment folder the note of a title has.
    std::optional<std::string> folderOf(const std::string &title) const
    {
        return attachmentFolderOfRow(library, library.rowOf(recordTitled(library, title)));
    }

    // Gives the note of a title a folder made at a fixed time; returns its path.
    std::string giveFolder(const std::string &title,
                           const std::tm &when = localTime(2026, 12, 13, 0, 15, 30))
    {
        const NoteFolder made
            = ensureAttachmentFolder(library, recordTitled(library, title), false, when);
        EXPECT_FALSE(made.failure);
        EXPECT_TRUE(made.folder) << title;
        return made.folder.value_or("");
    }

    NoteRecord storedRecord(int number) const
    {
        LibraryFile file(path, LibraryFile::Mode::ReadOnly);
        return file.readRecord(number);
    }

    // A file outside every attachment folder, to attach from.
    std::string sourceFile(const std::string &name, const std::string &bytes)
    {
        const std::string file = dir / name;
        writeFileBytes(file, bytes);
        return file;
    }

    TempDir dir;
    Library library;
    std::string path;
};

} // namespace kestrane::test
