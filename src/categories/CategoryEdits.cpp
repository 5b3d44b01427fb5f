#include "categories/CategoryEdits.h"

#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/Text.h"
#include "store/LibraryCheck.h"
#include "store/Notes.h"

#include <algorithm>
#include <memory>

namespace kestrane {
namespace {

// Slots read per block when every note record is looked at.
constexpr int kBlockSlots = 256;
constexpr const char *kNotesFailed = "The notes of the category could not be changed.";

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

} // namespace

bool recategorizeNotes(Context &ctx, const std::string &from, const std::string &to)
{
    AppState &s = ctx.state;
    const auto file = openForWriting(ctx, kNotesFailed);
    if (!file)
        return false;
    try {
        // The records are chosen by what the file holds under the lock; the table must
        // describe that file for our own writes to keep it true.
        if (!fileMatches(*file, s.librarySnapshot, { 1 }))
            reloadKeepingNote(ctx, *file);
        const int last = int(s.librarySnapshot.slotHashes.size());
        const std::unique_ptr<char[]> block(new char[size_t(kBlockSlots) * RECORD_LENGTH]);
        std::vector<int> written;
        std::vector<bool> isWritten(size_t(last) + 1, false);
        for (int first = 2; first <= last; first += kBlockSlots) {
            const int count = std::min(kBlockSlots, last - first + 1);
            file->readSlots(first, count, block.get());
            for (int n : recategorizeBlock(block.get(), first, count, from, to)) {
                file->writeSlots(n, 1, block.get() + size_t(n - first) * RECORD_LENGTH);
                written.push_back(n);
                isWritten[size_t(n)] = true;
            }
        }
        file->commit();
        for (int n : written)
            recordOwnWrite(s.librarySnapshot, *file, { n });
        file->close();
        // A note not in the file yet takes the new category when it is written.
        for (RecordRow &row : s.recordTable) {
            const bool inFile = row.recordNumber >= 2 && row.recordNumber <= last;
            if (inFile ? isWritten[size_t(row.recordNumber)] : trimBlanks(row.category) == from)
                row.category = to;
        }
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, kNotesFailed);
        return false;
    }
    return true;
}

void loadManagerCategories(Context &ctx, CategoryManagerView &manager)
{
    std::vector<std::string> names;
    try {
        names = readCategoryNames(ctx.state.categoryFilePath);
    } catch (const StoreError &) {
        return;
    }
    ctx.state.categoryCount = static_cast<int16_t>(names.size());
    manager.setCategoryNodes(categoryTreeNodes(names));
    manager.setAssignEnabled(false);
}

CategoryEdit removeCategoryAt(Context &ctx, int16_t position, const std::string &name)
{
    return editCategoryFile(ctx, [&](std::vector<StoredCategoryName> &names) {
        // The list may have changed since it was shown: the category is looked for by
        // its name, where it was or nearest to it.
        const int found = nearestNamed(names, position - 1, name);
        if (found < 0)
            return false;
        names.erase(names.begin() + found);
        return true;
    });
}

bool deleteCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &name)
{
    if (removeCategoryAt(ctx, position, name) == CategoryEdit::Failed)
        return false;
    loadManagerCategories(ctx, manager);
    loadNavigatorCategories(ctx);
    return ctx.state.lastRecordNumber < 2 || recategorizeNotes(ctx, name, "");
}

bool renameCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &oldName, const std::string &newName)
{
    const std::string name = trimBlanks(newName);
    // Out of the list and onto its end in one write.
    const CategoryEdit renamed = editCategoryFile(ctx, [&](std::vector<StoredCategoryName> &names) {
        const int found = nearestNamed(names, position - 1, oldName);
        if (found < 0)
            return false;
        names.erase(names.begin() + found);
        StoredCategoryName stored {};
        storeText(stored, name, FieldKind::Shifted);
        names.push_back(stored);
        return true;
    });
    loadManagerCategories(ctx, manager);
    if (renamed != CategoryEdit::Written)
        return false;
    return ctx.state.lastRecordNumber < 2 || recategorizeNotes(ctx, oldName, name);
}

} // namespace kestrane
