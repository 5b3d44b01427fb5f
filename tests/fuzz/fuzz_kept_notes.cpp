// Reads fuzzed bytes as a library's kept deleted notes, as the list, a restore and a
// deletion do: never a crash, and a note kept after them is listed.
#include "FuzzFiles.h"
#include "exchange/RestoreNote.h"
#include "formats/LibraryPaths.h"
#include "formats/StoreError.h"
#include "store/KeptNotes.h"
#include "store/Library.h"

#include <filesystem>
#include <string>

using namespace kestrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string folder = fuzz::fuzzFolder();
    const LibraryPaths paths = LibraryPaths::named(folder, "Kept");
    std::filesystem::remove_all(paths.folder);
    std::filesystem::remove(paths.file);
    Library library(paths);
    try {
        library.create();
        fuzz::writeInput(paths.keptNotesFile, data, size);
        const KeptNotesListing listing = listKeptNotes(paths);
        if (!listing.notes.empty())
            restoreKeptNote(library, listing.notes.front().id);
        const DeletedNote deleted = library.deleteNote(library.table().front().recordNumber);
        if (!deleted.failure && listKeptNotes(paths).notes.empty())
            __builtin_trap(); // a deleted note that is not kept
    } catch (const StoreError &) { }
    return 0;
}
