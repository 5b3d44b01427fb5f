#include "categories/CategoryEdits.h"

#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/Text.h"
#include "store/Notes.h"

#include <algorithm>
#include <memory>

namespace kestrane {
namespace {

// Slots read per block when every note record is looked at.
constexpr int kBlockSlots = 256;

void clearCategoryOfRows(Context &ctx, const std::string &name)
{
    AppState &s = ctx.state;
    std::unique_ptr<LibraryFile> file;
    try {
        file = std::make_unique<LibraryFile>(s.currentFilePath, LibraryFile::Mode::ReadWrite);
    } catch (const StoreError &) {
        return;
    }
    // Our own writes keep the snapshot true when it was true before them.
    bool current = false;
    try {
        current = fileMatches(*file, s.librarySnapshot, { 1 });
    } catch (const StoreError &) { }
    std::vector<int> written;
    for (RecordRow &row : s.recordTable) {
        if (trimBlanks(row.category) != name)
            continue;
        row.category.clear();
        try {
            NoteRecord record = file->readRecord(row.recordNumber);
            storeText(record.category, "", FieldKind::Shifted);
            file->writeRecord(row.recordNumber, record);
            written.push_back(row.recordNumber);
        } catch (const StoreError &) { }
    }
    try {
        file->commit();
        if (current)
            for (int record : written)
                recordOwnWrite(s.librarySnapshot, *file, { record });
        file->close();
    } catch (const StoreError &) { }
}

void renameInRecords(Context &ctx, const std::string &oldName, const std::string &newName)
{
    AppState &s = ctx.state;
    std::unique_ptr<LibraryFile> file;
    try {
        file = std::make_unique<LibraryFile>(s.currentFilePath, LibraryFile::Mode::ReadWrite);
    } catch (const StoreError &) {
        return;
    }
    const std::unique_ptr<char[]> block(new char[size_t(kBlockSlots) * RECORD_LENGTH]);
    for (int first = 2; first <= s.lastRecordNumber; first += kBlockSlots) {
        const int count = std::min(kBlockSlots, s.lastRecordNumber - first + 1);
        try {
            file->readSlots(first, count, block.get());
        } catch (const StoreError &) {
            continue;
        }
        for (int k = 0; k < count; ++k) {
            char *slot = block.get() + size_t(k) * RECORD_LENGTH;
            const std::span<char> category(slot + OFFSET_CATEGORY, CATEGORY_WIDTH);
            if (loadText(category, FieldKind::Shifted) != oldName)
                continue;
            storeText(category, newName, FieldKind::Shifted);
            try {
                file->writeSlots(first + k, 1, slot);
            } catch (const StoreError &) { }
        }
    }
    try {
        file->close();
    } catch (const StoreError &) { }
}

} // namespace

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

void removeCategoryAt(Context &ctx, int16_t position)
{
    AppState &s = ctx.state;
    std::unique_ptr<CategoryFile> file;
    try {
        file = std::make_unique<CategoryFile>(s.categoryFilePath);
        // A count beyond the file names records that are not there to move.
        s.categoryCount
            = static_cast<int16_t>(std::min<int>(file->read(1).count, file->recordsHeld()));
    } catch (const StoreError &) {
        return;
    }
    // A position outside the list names no category: removing it would drop the last one.
    if (position < 1 || position > s.categoryCount)
        return;
    for (int n = position; n <= s.categoryCount; ++n) {
        try {
            const CategoryRecord next = file->read(n + 1);
            CategoryRecord record = file->read(n);
            record.name = next.name;
            file->write(n, record);
        } catch (const StoreError &) { }
    }
    s.categoryCount = static_cast<int16_t>(s.categoryCount - 1);
    try {
        CategoryRecord first = file->read(1);
        first.count = s.categoryCount;
        file->write(1, first);
        file->close();
    } catch (const StoreError &) { }
}

void deleteCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &name)
{
    removeCategoryAt(ctx, position);
    loadManagerCategories(ctx, manager);
    loadNavigatorCategories(ctx);
    if (ctx.state.lastRecordNumber < 2)
        return;
    clearCategoryOfRows(ctx, name);
}

void renameCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &oldName, const std::string &newName)
{
    const std::string name = trimBlanks(newName);
    removeCategoryAt(ctx, position);
    addCategory(ctx, name);
    loadManagerCategories(ctx, manager);
    if (ctx.state.lastRecordNumber < 2)
        return;
    renameInRecords(ctx, oldName, name);
    try {
        loadLibrary(ctx);
    } catch (const StoreError &) {
        // The notes are written; the list shows them from the next load.
    }
}

} // namespace kestrane
