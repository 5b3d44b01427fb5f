#include "categories/CategoryEdits.h"

#include "formats/CategoryFile.h"
#include "formats/CategoryIntent.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/Text.h"
#include "store/CategoryChanges.h"

#include <algorithm>
#include <array>

namespace kestrane {
namespace {

using Kind = CategoryIntent::Kind;

constexpr const char *kNotesFailed = "The notes of the category could not be changed.";
constexpr const char *kAssignFailed = "The category assignments could not be saved.";
constexpr const char *kAssignLost = "Another program changed or deleted some of the notes "
                                    "being assigned; their assignments were not saved.";

// Records written, each then taken into the load's snapshot.
void takeOwnWrites(Library &library, const LibraryFile &file, const std::vector<int> &written)
{
    for (int n : written)
        library.ownWrite(file, { n });
}

// A change that failed before it reached the files is not finished by the next writer.
void forgetIntent(const std::string &libraryPath)
{
    try {
        removeCategoryIntent(libraryPath);
    } catch (const StoreError &) {
        // The failure is told already; the next writer finishes the change or says why not.
    }
}

// The rows follow the notes a rename or delete wrote, and an added note not written yet
// takes the new category when it is.
void followRecategorized(Library &library, std::vector<int> written, const CategoryIntent &intent)
{
    std::sort(written.begin(), written.end());
    const std::string to = intent.kind == Kind::Rename ? intent.newName : std::string();
    for (size_t r = 0; r < library.table().size(); ++r) {
        const RecordRow &row = library.table()[r];
        const bool changed = library.isNewNote(row.recordNumber)
            ? trimBlanks(row.category) == intent.oldName
            : std::binary_search(written.begin(), written.end(), int(row.recordNumber));
        if (changed)
            library.setRowCategory(int(r) + 1, to);
    }
}

// The notes' half of a rename or delete in the locked file (a library without notes has
// none), then the intent goes. When it fails, the intent stays: the list may have changed,
// and the next writer makes the notes follow it.
NotesChanged changeNotes(Library &library, LibraryFile &file, ShownNote shown,
                         const CategoryIntent &intent)
{
    NotesChanged result;
    try {
        if (library.lastRecordNumber() >= 2) {
            // The records are chosen by what the file holds under the lock; the table must
            // describe that file for our own writes to keep it true.
            result.reloaded = library.checkFile(file, shown);
            const std::vector<int> written = changeNoteCategories(intent, file);
            file.commit();
            takeOwnWrites(library, file, written);
            followRecategorized(library, written, intent);
        }
        removeCategoryIntent(library.paths().file);
        file.close();
    } catch (const StoreError &error) {
        result.failure = writeFailure(error, kNotesFailed);
    }
    return result;
}

// A rename or delete under the library's lock: the intent written before the list or the
// notes change, then the list, then the notes. A rename of a category the list no longer
// holds changes nothing; a delete then still clears its notes. A list that could not be
// written leaves the notes as they were.
CategoryChange changeCategory(Library &library, ShownNote shown, CategoryIntent intent)
{
    CategoryChange change;
    LibraryWrite write = library.beginWrite(CATEGORY_LIST_FAILED);
    if (!write.file) {
        change.list = { CategoryEdit::Failed, write.failure };
        return change;
    }
    LibraryFile &file = *write.file;
    const std::string &libraryPath = library.paths().file;
    bool recorded = false;
    // The list may have changed since it was shown: the category is looked for by its
    // name, where it was or nearest to it, and the intent says what the list held then.
    change.list = editCategoryFile(
        library.paths().categoryFile, [&](std::vector<StoredCategoryName> &names) {
            if (intent.kind == Kind::Rename
                && nearestCategory(names, intent.position - 1, intent.oldName) < 0)
                return false;
            intent.listed = categoriesNamed(names, intent.oldName);
            recorded = true;
            writeCategoryIntent(libraryPath, intent, ino_t(file.identity().inode));
            return changeCategoryList(intent, names);
        });
    if (change.list.outcome == CategoryEdit::Failed && recorded)
        forgetIntent(libraryPath);
    if (change.list.outcome != CategoryEdit::Failed && recorded)
        change.notes = changeNotes(library, file, shown, intent);
    return change;
}

// A category as a note's field holds it.
std::string storedForm(const std::string &category)
{
    std::array<char, CATEGORY_WIDTH> field {};
    storeText(field, category, FieldKind::Shifted);
    return loadText(field, FieldKind::Shifted);
}

// The records that assignments go to in the locked file.
struct FoundAssignments
{
    CategoryIntent intent; // an assignment, its records as the file holds them now
    int lost = 0; // assignments whose note another program changed or removed
    ReloadedTable reloaded;
};

// Another program may have changed the file since the notes were listed: then the table is
// read again and each note found by its bytes.
FoundAssignments findAssignments(Library &library, const LibraryFile &file, ShownNote shown,
                                 const std::vector<Assignment> &assignments)
{
    FoundAssignments found;
    found.intent.kind = Kind::Assign;
    const LibrarySnapshot listed = library.snapshot();
    bool changed = !library.fileUnchanged(file, { 1 });
    for (const Assignment &entry : assignments)
        changed = changed || !library.fileUnchanged(file, { entry.recordNumber });
    if (changed)
        found.reloaded = library.reloadFrom(file, shown);
    const int inFile = int(listed.slotHashes.size());
    for (const Assignment &entry : assignments) {
        if (entry.recordNumber < 2 || entry.recordNumber > inFile)
            continue;
        const int n
            = changed ? library.relocate(listed, file, entry.recordNumber) : entry.recordNumber;
        if (n == 0)
            ++found.lost;
        else
            found.intent.assignments.emplace_back(n, trimBlanks(entry.category));
    }
    return found;
}

// The intent, the notes in one write, the rows following them, then the intent goes.
void writeAssignments(Library &library, LibraryFile &file, const CategoryIntent &intent)
{
    if (intent.assignments.empty())
        return;
    writeCategoryIntent(library.paths().file, intent, ino_t(file.identity().inode));
    changeNoteCategories(intent, file);
    file.commit();
    for (const auto &[n, category] : intent.assignments) {
        library.ownWrite(file, { n });
        if (const int row = library.rowOf(n))
            library.setRowCategory(row, storedForm(category));
    }
    removeCategoryIntent(library.paths().file);
}

} // namespace

CategoryChange deleteCategory(Library &library, ShownNote shown, int16_t position,
                              const std::string &name)
{
    CategoryIntent intent;
    intent.kind = Kind::Delete;
    intent.oldName = name;
    intent.position = position;
    return changeCategory(library, shown, std::move(intent));
}

CategoryChange renameCategory(Library &library, ShownNote shown, int16_t position,
                              const std::string &oldName, const std::string &newName)
{
    CategoryIntent intent;
    intent.kind = Kind::Rename;
    intent.oldName = oldName;
    intent.position = position;
    intent.newName = trimBlanks(newName);
    return changeCategory(library, shown, std::move(intent));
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
        const FoundAssignments found = findAssignments(library, file, shown, assignments);
        result.reloaded = found.reloaded;
        writeAssignments(library, file, found.intent);
        file.close();
        if (found.lost > 0)
            result.notice = Notice { kAssignLost, "Kestrane" };
    } catch (const StoreError &error) {
        // The notes change in one write of the library, all or none through its journal:
        // nothing is left for the next writer to finish.
        forgetIntent(library.paths().file);
        result.failure = writeFailure(error, kAssignFailed);
    }
    return result;
}

} // namespace kestrane
