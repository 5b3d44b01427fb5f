#pragma once
// Changing a library's categories together with its notes: removing one from the category
// file, deleting one with its uses in notes, renaming one, and assigning notes to them.
#include "categories/CategoryList.h"
#include "store/Library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Removes the category named so, found at a position (from 1) or, when another program
// changed the list since, nearest to it; the ones behind it move up. Unchanged when the
// list holds no such category.
CategoryListEdit removeCategoryAt(const std::string &path, int16_t position,
                                  const std::string &name);

// What a change to the notes' categories came to.
struct NotesChanged
{
    std::optional<Notice> failure; // nothing was written
    std::optional<Notice> notice; // written, with something the user is told
    ReloadedTable reloaded; // the change check read the table again
};

// Gives every note whose category is exactly `from` the category `to`, under the library's
// lock and all or none; the records are found by what the file holds then, and the table
// follows. A note not in the file yet takes the new category when it is written.
NotesChanged recategorizeNotes(Library &library, ShownNote shown, const std::string &from,
                               const std::string &to);

// A change to the list, then to the notes.
struct CategoryChange
{
    CategoryListEdit list;
    NotesChanged notes;
    bool done() const { return list.outcome == CategoryEdit::Written && !notes.failure; }
};

// Removes the category and clears it from every note whose category is exactly name (also
// when another program removed the category from the list already). A list that could not
// be written leaves the notes as they were.
CategoryChange deleteCategory(Library &library, ShownNote shown, int16_t position,
                              const std::string &name);

// Moves the category to the end of the list under its new name and gives every note whose
// category is exactly oldName the new one, the list in one write and the notes in another.
// Nothing changes when the list no longer holds the category.
CategoryChange renameCategory(Library &library, ShownNote shown, int16_t position,
                              const std::string &oldName, const std::string &newName);

// A note to go to a category.
struct Assignment
{
    int16_t recordNumber = 0;
    std::string category;
};

// Writes the categories of the notes, the last assignment of a note winning. Another
// program may have changed or moved the notes since they were listed: then the table is
// read again and each is found by its bytes; those that are gone are not written (the
// user is told). An added note not written yet has no record to write.
NotesChanged assignCategories(Library &library, ShownNote shown,
                              const std::vector<Assignment> &assignments);

} // namespace kestrane
