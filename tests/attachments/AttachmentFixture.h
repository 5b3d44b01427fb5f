#pragma once
// A library "Notes" in a temporary folder, opened headless, with the note of a title
// made current as the note list makes it.
#include "Libraries.h"
#include "attachments/AttachmentFolder.h"
#include "formats/LibraryFile.h"

#include <algorithm>
#include <ctime>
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
    void open(const std::vector<NoteSpec> &notes) { path = openNewLibrary(t, "Notes", notes); }

    // Makes the note of a title current, as a click in the note list does.
    void choose(const std::string &title)
    {
        const auto &list = t.session.navigator.noteList;
        const auto found = std::find(list.begin(), list.end(), title);
        ASSERT_NE(found, list.end()) << title;
        t.session.navigator.selectNote(int(found - list.begin()));
    }

    // Gives the current note a folder made at a fixed time; returns its path.
    std::string giveFolder(const std::tm &when = localTime(2026, 12, 13, 0, 15, 30))
    {
        EXPECT_TRUE(ensureAttachmentFolder(t.ctx, when));
        return currentAttachmentFolder(t.state).value_or("");
    }

    NoteRecord storedRecord(int number) const
    {
        LibraryFile file(path, LibraryFile::Mode::ReadOnly);
        return file.readRecord(number);
    }

    // A file outside every attachment folder, to attach from.
    std::string sourceFile(const std::string &name, const std::string &bytes)
    {
        const std::string file = t.dir / name;
        writeFileBytes(file, bytes);
        return file;
    }

    TestSession t;
    std::string path;
};

} // namespace kestrane::test
