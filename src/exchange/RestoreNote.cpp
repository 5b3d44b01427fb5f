/*
 * Restores a kept deleted note by appending it as a new record. Before the append, its category is
 * cleared when the library's category list lacks it, and its attachment folder is cleared when it
 * cannot be given back. The note is removed from the kept notes only after the append succeeds.
 */
#include "exchange/RestoreNote.h"

#include "categories/CategoryList.h"
#include "formats/Cp1252.h"
#include "formats/FolderName.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "store/KeptNotes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

constexpr const char *kNotRestored = "The deleted note could not be restored.";

bool libraryHasCategory(const Library &library, const std::string &category)
{
    const std::vector<std::string> names = categoryNamesOr(library.paths().categoryFile);
    return std::find(names.begin(), names.end(), category) != names.end();
}

// A folder no other note of the library names, still there as a folder (not a link).
bool folderStillFree(const Library &library, const std::string &name)
{
    if (!isAttachmentFolderName(cp1252ToUtf8(name)))
        return false;
    // The folder counts as taken when any note's folder flag is set and its trimmed folder name
    // matches.
    for (const RecordRow &row : library.table())
        if (row.folderFlag != 0 && trimBlanks(row.folderName.str()) == name)
            return false;
    // symlink_status does not follow links, so a link to a folder fails the test. When ec is set,
    // the status type is not directory, so the folder is dropped.
    std::error_code ec;
    return std::filesystem::symlink_status(library.paths().attachmentFolder(cp1252ToUtf8(name)), ec)
               .type()
        == std::filesystem::file_type::directory;
}

} // namespace

AppendedNote restoreKeptNote(Library &library, uint32_t id)
{
    const KeptRecord kept = keptRecord(library.paths(), id);
    if (kept.failure)
        return { kept.failure, 0, {} };
    NoteRecord record;
    parseRecord(kept.record.data(), record);
    const std::string category = trimBlanks(loadText(record.category, FieldKind::Shifted));
    if (!category.empty() && !libraryHasCategory(library, category)) {
        record.category = {};
        storeText(record.category, "", FieldKind::Shifted);
    }
    const std::string folder = trimBlanks(loadText(record.folderName, FieldKind::Plain));
    // With a folder flag of 0 the note has no folder, so any name it carries is cleared as well.
    if (record.folderFlag == 0 || !folderStillFree(library, folder)) {
        record.folderName = {};
        storeText(record.folderName, "", FieldKind::Plain);
        record.folderFlag = 0;
    }
    AppendedNote restored = library.appendNote(record, kNotRestored);
    if (restored.failure)
        return restored;
    // The append comes first, so a failed append leaves the note kept. A failed removal is
    // reported, but the restored note stays.
    if (const auto failure = removeKeptNotes(library.paths(), id))
        restored.failure = Notice { "The note was restored, but it is still listed among the "
                                    "deleted notes.\n"
                                        + failure->text,
                                    "Kestrane" };
    return restored;
}

} // namespace kestrane
