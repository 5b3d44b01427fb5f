#pragma once
// Writing imported notes as the records of a library file. Each record is written whole:
// its number, the title and body, its category and attachment folder (blank and none for
// a line of text), so no note inherits what a slot held before.
#include "exchange/DelimitedText.h"
#include "exchange/ExchangeFile.h"
#include "formats/LibraryFile.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// Lays out a library's records, the header first, in blocks handed to a writer in order
// from the file's start.
class SlotWriter
{
public:
    using Write = std::function<void(std::string_view)>;

    // Lays out the header, counting noteCount notes; it is written with the first block.
    SlotWriter(HeaderRecord header, size_t noteCount, Write write);
    // Lays out the notes as the next records. Throws StoreError at a note beyond noteCount:
    // the text it comes from changed since it was counted.
    void add(std::span<const ImportedNote> notes);
    // Writes what is laid out. Returns how many notes were added.
    size_t finish();

private:
    void flush();

    Write write_;
    std::string block_;
    size_t noteCount_;
    size_t laidOut_ = 0; // records in block_
    size_t added_ = 0;
};

// Writes a new library file at path from the notes of a surveyed text file: a header
// counting its lines, then the notes as records 2, 3, .... It is written beside its place
// and renamed there once flushed, over a file of that name only when replaceExisting.
// Throws StoreError with the reason, also when the text changed while it was read.
void writeImportedLibrary(const std::string &path, ExchangeFile &text, bool replaceExisting);

// Replaces the open (locked) library file whole with its header, counting the notes, and
// the notes; the header's password and reminder stay. Throws StoreError with the reason.
void refillLibrary(LibraryFile &file, const std::vector<ImportedNote> &notes);

} // namespace kestrane
