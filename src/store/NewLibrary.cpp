/*
 * Creates a library on disk in this order: the file with its first note, then the folder, then the
 * category list reset to "All Records" alone, then forgetting notes kept under the same paths. On
 * a StoreError, a file or folder that did not exist before is removed again and the folder holding
 * the library file is synced; ones that already existed are left in place.
 */
#include "store/NewLibrary.h"

#include "formats/CategoryFile.h"
#include "formats/Durable.h"
#include "formats/LibraryFile.h"
#include "state/AppState.h"
#include "store/KeptNotes.h"
#include "store/LibraryHeader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace fs = std::filesystem;

void startCategoryFile(const std::string &path)
{
    try {
        CategoryFile file(path);
        // Names the list no longer reaches are left blank.
        const int count = std::clamp<int>(file.read(1).count, 0, file.recordsHeld());
        CategoryRecord first = file.read(1);
        first.name = {};
        storeText(first.name, ALL_RECORDS, FieldKind::Shifted);
        first.count = 1;
        file.write(1, first);
        for (int n = 2; n <= count; ++n) {
            CategoryRecord record = file.read(n);
            record.name = {};
            file.write(n, record);
        }
        file.close();
    } catch (const StoreError &error) {
        throw StoreError("cannot write " + path + ": " + error.what());
    }
}

void startLibraryFolder(const LibraryPaths &paths)
{
    std::error_code ec;
    // made is false when the folder already exists or cannot be made, so only a folder made here
    // is removed on failure.
    const bool made = fs::create_directory(paths.folderItself(), ec);
    try {
        startCategoryFile(paths.categoryFile);
    } catch (const StoreError &) {
        if (made) {
            fs::remove_all(paths.folderItself(), ec);
            syncFolder(folderOf(paths.file));
        }
        throw;
    }
}

void writeNewLibrary(const LibraryPaths &paths)
{
    std::error_code ec;
    const bool fileMade = !fs::exists(paths.file, ec);
    try {
        writeFirstNote(paths);
    } catch (const StoreError &) {
        if (fileMade) {
            fs::remove(paths.file, ec);
            syncFolder(folderOf(paths.file));
        }
        throw;
    }
    try {
        startLibraryFolder(paths);
        // The notes an old library of the name kept are not this one's.
        forgetKeptNotes(paths);
    } catch (const StoreError &) {
        if (fileMade) {
            fs::remove(paths.file, ec);
            syncFolder(folderOf(paths.file));
        }
        throw;
    }
}

} // namespace kestrane
