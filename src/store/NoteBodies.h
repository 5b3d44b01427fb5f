#pragma once
// Where every reader of a note's body gets it: showing a note, searching, exporting,
// printing and the command-line tool. The note table holds what the list, sort and filters
// need; a body is read from the library file when it is needed, and only from the file the
// table was loaded from.
#include "formats/LibraryFile.h"
#include "formats/StoreError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// The file is no longer what the table was loaded from: load it again first.
class LibraryChanged : public StoreError
{
public:
    LibraryChanged()
        : StoreError("Another program changed this library.")
    { }
};

class Library;

// The bodies of the open library's notes, read from its file (under its shared lock while
// this object lives). Throws StoreError when the file cannot be read, LibraryChanged when
// it changed since the load.
class NoteBodies
{
public:
    explicit NoteBodies(const Library &library);
    ~NoteBodies();

    // The body of the note in table row `row` (from 1); an added note not yet in the file
    // has none.
    std::string body(int row) const;
    // The same, with the hash of its record's bytes (for the note about to be shown).
    std::string body(int row, std::optional<uint64_t> &slotHash) const;
    // The same, appended to out.
    void appendBody(int row, std::string &out) const;

    // Calls visit(row, stored) for every row, with the body's bytes as the file stores
    // them (shifted and padded: see LibraryFile), in file order; rows whose note the file
    // does not hold come last, with no bytes.
    void forEachStored(const std::function<void(int row, std::string_view stored)> &visit) const;

private:
    // Reads the record of the note in row into slot; false when the file has none for it.
    bool readSlot(int row, char *slot) const;

    const Library &library_;
    std::unique_ptr<LibraryFile> file_;
};

} // namespace kestrane
