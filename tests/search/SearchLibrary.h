#pragma once
// Libraries for the search tests, written record by record through the store.
#include "Fakes.h"
#include "formats/LibraryFile.h"
#include "formats/LinksFile.h"
#include "shell/OpenLibrary.h"
#include "store/Library.h"
#include "store/Notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrane::test {

struct NoteSpec
{
    std::string title;
    std::string body;
    std::string category;
    std::string folder; // attachment folder name, "" for none
};

// Creates the library "Lib" in the session's root with these notes (records 2, 3, ...)
// and opens it.
inline void buildLibrary(TestSession &t, const std::vector<NoteSpec> &notes)
{
    ASSERT_TRUE(libnameOk(t.ctx, "Lib"));
    {
        LibraryFile file(t.state.currentFilePath, LibraryFile::Mode::ReadWrite);
        for (size_t k = 0; k < notes.size(); ++k) {
            NoteRecord record;
            record.number = static_cast<int16_t>(k + 2);
            storeText(record.title, notes[k].title, FieldKind::Shifted);
            storeText(record.body, notes[k].body, FieldKind::Shifted);
            storeText(record.category, notes[k].category, FieldKind::Shifted);
            storeText(record.folderName, notes[k].folder, FieldKind::Plain);
            record.folderFlag = notes[k].folder.empty() ? 0 : 1;
            file.writeRecord(int(k) + 2, record);
        }
        file.updateHeaderCount(static_cast<int16_t>(notes.size() + 1));
        file.close();
    }
    ASSERT_TRUE(openLibrary(t.ctx));
}

} // namespace kestrane::test
