/*
 * Carries out both halves of a category change. The list half edits the stored names, and the note
 * half rewrites note records. finishCategoryChange replays a leftover intent: list first, then
 * notes, one commit, and only then removes the intent. Each half checks what is already on disk,
 * so a replay after a crash changes nothing twice.
 */
#include "store/CategoryChanges.h"

#include "formats/Text.h"
#include "store/LibraryHeader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>

namespace kestrane {
namespace {

using Kind = CategoryIntent::Kind;

// Slots read per block when every note record is looked at.
constexpr int kBlockSlots = 256;

// The last note's record in the locked file (1 when it holds none).
int lastNoteRecord(const LibraryFile &file)
{
    const LibraryHeader header = interpretHeader(file);
    // Note records run from 2 to last, so 1 makes the loops that start at 2 run zero times.
    return header.isNew ? 1 : header.lastRecordNumber;
}

// Rewrites the category of every record whose category is `from` in the block, and
// returns their record numbers.
std::vector<int> recategorizeBlock(char *block, int first, int count, const std::string &from,
                                   const std::string &to)
{
    std::vector<int> changed;
    for (int k = 0; k < count; ++k) {
        // Slot k of the block starts k * RECORD_LENGTH bytes in.
        const std::span<char> category(block + size_t(k) * RECORD_LENGTH + OFFSET_CATEGORY,
                                       CATEGORY_WIDTH);
        // Blanks are trimmed before comparing, so a padded field still matches its name exactly.
        if (trimBlanks(loadText(category, FieldKind::Shifted)) != from)
            continue;
        storeText(category, to, FieldKind::Shifted);
        changed.push_back(first + k);
    }
    return changed;
}

std::vector<int> recategorizeNotes(LibraryFile &file, const std::string &from,
                                   const std::string &to)
{
    const int last = lastNoteRecord(file);
    const std::unique_ptr<char[]> block(new char[size_t(kBlockSlots) * RECORD_LENGTH]);
    std::vector<int> written;
    // Example: with last = 600 the blocks cover 2 to 257, 258 to 513, then 514 to 600 (87 slots).
    for (int first = 2; first <= last; first += kBlockSlots) {
        const int count = std::min(kBlockSlots, last - first + 1);
        file.readSlots(first, count, block.get());
        for (int n : recategorizeBlock(block.get(), first, count, from, to)) {
            // Only the changed slots are written back, one slot at a time from their place in the
            // block.
            file.writeSlots(n, 1, block.get() + size_t(n - first) * RECORD_LENGTH);
            written.push_back(n);
        }
    }
    return written;
}

std::vector<int> assignNotes(LibraryFile &file,
                             const std::vector<std::pair<int, std::string>> &assignments)
{
    const int last = lastNoteRecord(file);
    std::vector<int> written;
    for (const auto &[n, category] : assignments) {
        // Record numbers outside the notes are skipped without a word.
        if (n < 2 || n > last)
            continue;
        // The whole record is read and written back, so every field but the category keeps its
        // value.
        NoteRecord record = file.readRecord(n);
        storeText(record.category, category, FieldKind::Shifted);
        file.writeRecord(n, record);
        written.push_back(n);
    }
    return written;
}

} // namespace

int nearestCategory(const std::vector<StoredCategoryName> &names, int near, const std::string &name)
{
    // Index 0 is "All Records", so candidates run from 1 to last.
    const int last = int(names.size()) - 1;
    // The search steps outward, trying near - distance before near + distance, so of two equally
    // near matches the lower one wins. Example: near 3, matches at 1 and 5, and 1 is returned at
    // distance 2. The bound max(near, last) reaches every index.
    for (int distance = 0; distance <= std::max(near, last); ++distance)
        for (int candidate : { near - distance, near + distance })
            if (candidate >= 1 && candidate <= last
                && loadText(names[size_t(candidate)], FieldKind::Shifted) == name)
                return candidate;
    return -1;
}

int categoriesNamed(const std::vector<StoredCategoryName> &names, const std::string &name)
{
    // min keeps begin() valid for an empty list, which counts 0.
    return int(std::count_if(names.begin() + std::min<size_t>(1, names.size()), names.end(),
                             [&](const StoredCategoryName &stored) {
                                 return loadText(stored, FieldKind::Shifted) == name;
                             }));
}

bool changeCategoryList(const CategoryIntent &intent, std::vector<StoredCategoryName> &names)
{
    // An assignment has no list half. If the list now holds fewer categories of the old name than
    // the intent counted, one was already removed, so nothing changes.
    if (intent.kind == Kind::Assign || categoriesNamed(names, intent.oldName) < intent.listed)
        return false;
    // The search starts at the intent's position less one.
    const int found = nearestCategory(names, intent.position - 1, intent.oldName);
    if (found < 0)
        return false;
    // For a rename the category leaves its place and reappears at the end under the new name.
    names.erase(names.begin() + found);
    if (intent.kind == Kind::Rename) {
        StoredCategoryName stored {};
        storeText(stored, intent.newName, FieldKind::Shifted);
        names.push_back(stored);
    }
    return true;
}

std::vector<int> changeNoteCategories(const CategoryIntent &intent, LibraryFile &file)
{
    if (intent.kind == Kind::Assign)
        return assignNotes(file, intent.assignments);
    // A delete writes the empty name into the notes.
    return recategorizeNotes(file, intent.oldName,
                             intent.kind == Kind::Rename ? intent.newName : std::string());
}

bool finishCategoryChange(const LibraryPaths &paths, LibraryFile &file)
{
    // No intent beside the file means nothing to finish and nothing is read.
    if (!categoryIntentLeft(paths.file))
        return false;
    const std::optional<CategoryIntent> intent
        = readCategoryIntent(paths.file, ino_t(file.identity().inode));
    if (intent) {
        std::error_code ec;
        // A library whose folder is gone has no list to change; its notes still follow.
        if (intent->kind != Kind::Assign && std::filesystem::exists(paths.categoryFile, ec))
            editCategoryNames(paths.categoryFile, [&](std::vector<StoredCategoryName> &names) {
                return changeCategoryList(*intent, names);
            });
        changeNoteCategories(*intent, file);
        // Commit comes before the intent is removed. If a throw happens earlier, the intent stays
        // for the next writer.
        file.commit();
    }
    removeCategoryIntent(paths.file);
    return intent.has_value();
}

} // namespace kestrane
