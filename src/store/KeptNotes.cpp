/*
 * Wraps KeptNotesFile for the store. Every delete first records the note's slot with a timestamp,
 * and the user may later list kept notes, fetch one by id, or remove them. The read paths turn
 * StoreError into a Notice instead of throwing. keepDeletedRecord lets the error through so the
 * delete can stop.
 */
#include "store/KeptNotes.h"

#include "formats/Durable.h"
#include "formats/KeptNotesFile.h"
#include "formats/LibraryFile.h"
#include "formats/StoreError.h"
#include "formats/StoredText.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

constexpr const char *kUnreadable = "Some of the deleted notes kept for this library could not "
                                    "be read; they are left as they are.";

Notice keptNotice(const std::string &text)
{
    return { text, "Kestrane" };
}

std::string noSuchNote(uint32_t id)
{
    return "No deleted note with the id " + std::to_string(id) + " is kept for this library.";
}

Notice keptFailure(const std::string &what, const StoreError &error)
{
    return keptNotice(what + "\n" + utf8ToStored(error.what()));
}

} // namespace

void keepDeletedRecord(const LibraryPaths &paths, const char *slot)
{
    // The folder is made durable before the file inside it is written.
    makeFolderDurably(paths.folderItself());
    KeptNotesFile kept(paths.keptNotesFile, KeptNotesFile::Access::Write);
    kept.keep(static_cast<int64_t>(std::time(nullptr)), slot);
    // The file is closed before returning, so the record is flushed before the caller goes on to
    // delete.
    kept.close();
}

KeptNotesListing listKeptNotes(const LibraryPaths &paths)
{
    KeptNotesListing listing;
    try {
        const KeptNotesFile kept(paths.keptNotesFile, KeptNotesFile::Access::Read);
        for (const KeptNote &note : kept.notes()) {
            NoteRecord record;
            // The record is parsed only to get its title for the listing.
            parseRecord(note.record.data(), record);
            listing.notes.push_back(
                { note.id, note.deletedAt, loadText(record.title, FieldKind::Shifted) });
        }
        // The notes that could be read are still listed beside the notice.
        if (kept.unreadableSlots() > 0)
            listing.notice = keptNotice(kUnreadable);
    } catch (const StoreError &error) {
        // Notes gathered before the failure stay in the listing.
        listing.notice
            = keptFailure("The deleted notes kept for this library could not be read.", error);
    }
    return listing;
}

KeptRecord keptRecord(const LibraryPaths &paths, uint32_t id)
{
    KeptRecord found;
    try {
        const KeptNotesFile kept(paths.keptNotesFile, KeptNotesFile::Access::Read);
        // The first note with the id is returned.
        for (const KeptNote &note : kept.notes())
            if (note.id == id) {
                found.record = note.record;
                return found;
            }
        found.failure = keptNotice(noSuchNote(id));
    } catch (const StoreError &error) {
        found.failure = keptFailure("The deleted note could not be read.", error);
    }
    return found;
}

std::optional<Notice> removeKeptNotes(const LibraryPaths &paths, std::optional<uint32_t> id)
{
    try {
        if (!std::filesystem::exists(paths.keptNotesFile))
            return id ? std::optional<Notice>(keptNotice(noSuchNote(*id))) : std::nullopt;
        KeptNotesFile kept(paths.keptNotesFile, KeptNotesFile::Access::Write);
        if (!id)
            kept.removeAll();
        else if (!kept.remove(*id))
            return keptNotice(noSuchNote(*id));
        kept.close();
    } catch (const StoreError &error) {
        return keptFailure("The deleted notes could not be removed.", error);
    }
    return std::nullopt;
}

void forgetKeptNotes(const LibraryPaths &paths)
{
    std::error_code ec;
    // The folder is synced only when a file was actually removed; errors are ignored.
    if (std::filesystem::remove(paths.keptNotesFile, ec))
        syncFolder(paths.folderItself());
}

} // namespace kestrane
