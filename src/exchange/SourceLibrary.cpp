#include "exchange/SourceLibrary.h"

#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "store/NoteRows.h"

#include <algorithm>

namespace kestrane {

LibraryHeader openSource(SourceLibrary &source, const std::string &path)
{
    source = {};
    source.paths = LibraryPaths::ofFile(path);
    const LibraryHeader header = peekLibraryHeader(path);
    // A new library's count of 0 stands for its one note; the source is not written.
    source.lastRecordNumber = header.lastRecordNumber;
    return header;
}

void loadSource(SourceLibrary &source)
{
    try {
        LibraryFile file(source.paths.file, LibraryFile::Mode::ReadOnly);
        // A file without a single note slot holds nothing to add.
        const int notes = std::min(int(source.lastRecordNumber) - 1, file.slotsHeld() - 1);
        source.table = readNoteRows(file, std::max(0, notes));
        file.close();
    } catch (const StoreError &) {
        source.table.clear();
        source.row = 0;
        throw;
    }
    sortRecordTable(source.table, 1, int(source.table.size()));
}

Notice cannotReadSource(const SourceLibrary &source, const std::string &reason)
{
    return { "The library " + utf8ToStored(source.paths.fileTitle) + " cannot be read.\n"
                 + utf8ToStored(reason),
             "Error" };
}

} // namespace kestrane
