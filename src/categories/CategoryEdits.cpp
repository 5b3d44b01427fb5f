#include "categories/CategoryEdits.h"

#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/Text.h"

#include <algorithm>
#include <memory>

namespace kestrane {
namespace {

// Slots read per block when every note record is looked at.
constexpr int kBlockSlots = 256;
constexpr const char *kNotesFailed = "The notes of the category could not be changed.";
constexpr const char *kAssignFailed = "The category assignments could not be saved.";
constexpr const char *kAssignLost = "Another program changed or deleted some of the notes "
                                    "being assigned; their assignments were not saved.";

// The position (from 0) of the category named so nearest `near`, never "All Records" at
// 0; -1 when the list does not hold it.
int nearestNamed(const std::vector<StoredCategoryName> &names, int near, const std::string &name)
{
    const int last = int(names.size()) - 1;
    for (int distance = 0; distance <= std::max(near, last); ++distance)
        for (int candidate : { near - distance, near + distance })
            if (candidate >= 1 && candidate <= last
                && loadText(names[size_t(candidate)], FieldKind::Shifted) == name)
                return candidate;
    return -1;
}

// Rewrites the category of every record whose category is `from` in the block, and
// returns their record numbers.
std::vector<int> recategorizeBlock(char *block, int first, int count, const std::string &from,
                                   const std::string &to)
{
    std::vector<int> changed;
    for (int k = 0; k < count; ++k) {
        const std::span<char> category(block + size_t(k) * RECORD_LENGTH + OFFSET_CATEGORY,
                                       CATEGORY_WIDTH);
        if (trimBlanks(loadText(category, FieldKind::Shifted)) != from)
            continue;
        storeText(category, to, FieldKind::Shifted);
        changed.push_back(first + k);
    }
    return changed;
}

// Records written, each then taken into the load's snapshot.
void takeOwnWrites(Library &library, const LibraryFile &file, const std::vector<int> &written)
{
    for (int n : written)
        library.ownWrite(file, { n });
}

} // namespace

NotesChanged recategorizeNotes(Library &library, ShownNote shown, const std::string &from,
                               const std::string &to)
{
    NotesChanged result;
    LibraryWrite write = library.beginWrite(kNotesFailed);
    if (!write.file) {
        result.failure = write.failure;
        return result;
    }
    LibraryFile &file = *write.file;
    try {
        // The records are chosen by what the file holds under the lock; the table must
        // describe that file for our own writes to keep it true.
        result.reloaded = library.checkFile(file, shown);
        const int last = int(library.snapshot().slotHashes.size());
        const std::unique_ptr<char[]> block(new char[size_t(kBlockSlots) * RECORD_LENGTH]);
        std::vector<int> written;
        std::vector<bool> isWritten(size_t(last) + 1, false);
        for (int first = 2; first <= last; first += kBlockSlots) {
            const int count = std::min(kBlockSlots, last - first + 1);
            file.readSlots(first, count, block.get());
            for (int n : recategorizeBlock(block.get(), first, count, from, to)) {
                file.writeSlots(n, 1, block.get() + size_t(n - first) * RECORD_LENGTH);
                written.push_back(n);
                isWritten[size_t(n)] = true;
            }
        }
        file.commit();
        takeOwnWrites(library, file, written);
        file.close();
        for (size_t r = 0; r < library.table().size(); ++r) {
            const RecordRow &row = library.table()[r];
            const bool inFile = row.recordNumber >= 2 && row.recordNumber <= last;
            if (inFile ? isWritten[size_t(row.recordNumber)] : trimBlanks(row.category) == from)
                library.setRowCategory(int(r) + 1, to);
        }
    } catch (const StoreError &error) {
        result.failure = writeFailure(error, kNotesFailed);
    }
    return result;
}

CategoryListEdit removeCategoryAt(const std::string &path, int16_t position,
                                  const std::string &name)
{
    return editCategoryFile(path, [&](std::vector<StoredCategoryName> &names) {
        // The list may have changed since it was shown: the category is looked for by
        // its name, where it was or nearest to it.
        const int found = nearestNamed(names, position - 1, name);
        if (found < 0)
            return false;
        names.erase(names.begin() + found);
        return true;
    });
}

CategoryChange deleteCategory(Library &library, ShownNote shown, int16_t position,
                              const std::string &name)
{
    CategoryChange change;
    change.list = removeCategoryAt(library.paths().categoryFile, position, name);
    if (change.list.outcome == CategoryEdit::Failed || library.lastRecordNumber() < 2)
        return change;
    change.notes = recategorizeNotes(library, shown, name, "");
    return change;
}

CategoryChange renameCategory(Library &library, ShownNote shown, int16_t position,
                              const std::string &oldName, const std::string &newName)
{
    const std::string name = trimBlanks(newName);
    CategoryChange change;
    // Out of the list and onto its end in one write.
    change.list = editCategoryFile(library.paths().categoryFile,
                                   [&](std::vector<StoredCategoryName> &names) {
                                       const int found = nearestNamed(names, position - 1, oldName);
                                       if (found < 0)
                                           return false;
                                       names.erase(names.begin() + found);
                                       StoredCategoryName stored {};
                                       storeText(stored, name, FieldKind::Shifted);
                                       names.push_back(stored);
                                       return true;
                                   });
    if (change.list.outcome != CategoryEdit::Written || library.lastRecordNumber() < 2)
        return change;
    change.notes = recategorizeNotes(library, shown, oldName, name);
    return change;
}

NotesChanged assignCategories(Library &library, ShownNote shown,
                              const std::vector<Assignment> &assignments)
{
    NotesChanged result;
    LibraryWrite write = library.beginWrite(kAssignFailed);
    if (!write.file) {
        result.failure = write.failure;
        return result;
    }
    LibraryFile &file = *write.file;
    try {
        const LibrarySnapshot listed = library.snapshot();
        bool changed = !library.fileUnchanged(file, { 1 });
        for (const Assignment &entry : assignments)
            changed = changed || !library.fileUnchanged(file, { entry.recordNumber });
        if (changed)
            result.reloaded = library.reloadFrom(file, shown);
        const int inFile = int(listed.slotHashes.size());
        int lost = 0;
        std::vector<std::pair<int, std::string>> written;
        for (const Assignment &entry : assignments) {
            if (entry.recordNumber < 2 || entry.recordNumber > inFile)
                continue;
            const int n
                = changed ? library.relocate(listed, file, entry.recordNumber) : entry.recordNumber;
            if (n == 0) {
                ++lost;
                continue;
            }
            NoteRecord record = file.readRecord(n);
            storeText(record.category, trimBlanks(entry.category), FieldKind::Shifted);
            file.writeRecord(n, record);
            written.emplace_back(n, loadText(record.category, FieldKind::Shifted));
        }
        file.commit();
        for (const auto &[n, category] : written) {
            library.ownWrite(file, { n });
            if (const int row = library.rowOf(n))
                library.setRowCategory(row, category);
        }
        file.close();
        if (lost > 0)
            result.notice = Notice { kAssignLost, "Kestrane" };
    } catch (const StoreError &error) {
        result.failure = writeFailure(error, kAssignFailed);
    }
    return result;
}

} // namespace kestrane
