#pragma once
// Changing a library's categories together with its notes: deleting one with its uses in
// notes, renaming one, and assigning notes to them.
#include "categories/CategoryList.h"
#include "store/Library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// What a change to the notes' categories came to.
struct NotesChanged
{
    std::optional<Notice> failure; // nothing was written
    std::optional<Notice> notice; // written, with something the user is told
    ReloadedTable reloaded; // the change check read the table again
};

// A change to the list, then to the notes, both under the library's lock: an intent
// (formats/CategoryIntent) is written before either changes and removed after both, so that
// a change cut off between them is finished by the next writer. The notes are found by
// what the file holds then, and the table follows; a note not in the file yet takes the new
// category when it is written.
struct CategoryChange
{
    CategoryListEdit list;
    NotesChanged notes;
    bool done() const { return list.outcome == CategoryEdit::Written && !notes.failure; }
};

// Removes the category and clears it from every note whose category is exactly name (also
// when another program removed the category from the list already). A library or a list
// that could not be written leaves the notes as they were; notes that could not be written
// after the list was are cleared by the next writer.
CategoryChange deleteCategory(Library &library, ShownNote shown, int16_t position,
                              const std::string &name);

// Moves the category to the end of the list under its new name and gives every note whose
// category is exactly oldName the new one, the list in one write and the notes in another
// (finished by the next writer when only the list was written). Nothing changes when the
// list no longer holds the category, or the library cannot be written.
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
// user is told). An added note not written yet has no record to write. The records and
// their categories are the intent of this change.
NotesChanged assignCategories(Library &library, ShownNote shown,
                              const std::vector<Assignment> &assignments);

} // namespace kestrane
