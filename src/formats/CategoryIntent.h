#pragma once
// The record of a change to a library's categories that touches both its category list and
// its notes: renaming or deleting a category, assigning notes to categories. It is written
// and flushed in a hidden file beside the library file (".<name>-categories") before
// either file changes, and removed once both have; a program killed in between leaves it,
// and the next writer finishes the change from it (roll forward: the change was asked for
// and the record says all of it). A torn record (cut off while it was written, so neither
// file had changed yet) and one made for another library file are ignored. The file is
// never opened through a symbolic link, so nothing outside the library's folder is written.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kestrane {

struct CategoryIntent
{
    enum class Kind : uint8_t { Rename = 1, Delete = 2, Assign = 3 };
    Kind kind = Kind::Rename;
    // Rename and delete: the category (Windows-1252, trimmed), where it stood in the list
    // (from 1) and how many categories of that name the list held before the change.
    std::string oldName;
    int position = 0;
    int listed = 0;
    std::string newName; // rename
    std::vector<std::pair<int, std::string>> assignments; // assign: each record and category

    bool operator==(const CategoryIntent &) const = default;
};

// Where the record of a change to the library at libraryPath lies.
std::string categoryIntentPath(const std::string &libraryPath);
// Whether anything lies there.
bool categoryIntentLeft(const std::string &libraryPath);

// Writes the record for the library file with this inode and flushes it and its folder.
// Throws StoreError (a symbolic link there is refused).
void writeCategoryIntent(const std::string &libraryPath, const CategoryIntent &intent,
                         ino_t libraryInode);
// The record left beside the library file with this inode; nothing when there is none, or
// it is torn, made for another file, or not a plain file. Throws StoreError when it cannot
// be read.
std::optional<CategoryIntent> readCategoryIntent(const std::string &libraryPath,
                                                 ino_t libraryInode);
// Removes whatever lies at the record's path (a link itself, not what it names) and
// flushes the folder. Throws StoreError.
void removeCategoryIntent(const std::string &libraryPath);

} // namespace kestrane
