#pragma once
// Reading a library's note table: every note's fields but its body, with the hashes that
// later tell whether another program changed a note.
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "state/RecordTable.h"

namespace kestrane {

// Fills table with the rows of records 2 to notes + 1, in file order, in place of what it
// held, and snapshot with what the file was. Throws StoreError, the table then empty.
void readNoteTable(const LibraryFile &file, int notes, RecordTable &table,
                   LibrarySnapshot &snapshot);

// The row a load makes of a record it reads as record `number`.
RecordRow noteRow(const NoteRecord &record, int number);

// The notes of records 2 to notes + 1 of a library open for reading, as a load reads
// them, in file order. Throws StoreError.
RecordTable readNoteRows(const LibraryFile &file, int notes);

} // namespace kestrane
