#pragma once
// One open library: its paths, its note table sorted by title, what its file was when the
// table was read, and every change to its notes. Each change takes plain values, writes the
// file under its lock (never by a record number taken from a file that changed since the
// load) and returns what changed: the row that moved, the failure and its message. Nothing
// here reaches a window.
#include "formats/LibraryPaths.h"
#include "formats/Snapshot.h"
#include "state/Notice.h"
#include "state/RecordTable.h"
#include "store/LibraryHeader.h"

#include <memory>
#include <optional>
#include <string>

namespace kestrane {

// A note as the note window holds it when it is saved.
struct NoteEdit
{
    int record = 0; // the note's record (an added note's, when it is not in the file yet)
    std::string title; // Windows-1252; blanks at either end are not stored
    std::string body;
    bool titleChanged = false; // only a changed title is written
};

// Where a note's row went in the table (rows from 1).
struct RowChange
{
    enum class Kind {
        None, // the table's order is as it was
        Moved, // the row at `from` is now at `to`; no other row moved past another
        Inserted, // a row was inserted at `to`
        Removed, // the row at `from` is gone
        Reordered, // rows moved in other ways (the table was read again): list it afresh
    };
    Kind kind = Kind::None;
    int from = 0;
    int to = 0;
};

struct SavedNote
{
    std::optional<Notice> failure; // nothing was written; the note is still to be saved
    std::optional<Notice> notice; // written, with something the user is told
    int record = 0; // the note's record now
    RowChange row; // to: the note's row now
};

struct AddedNote
{
    std::optional<Notice> failure;
    int record = 0; // the new note's record (written at its first save)
    int row = 0; // its row: the table's last
    RowChange change; // Inserted, or Reordered when the table was read again
    bool dropped = false; // an earlier added note, never written, left the table first
};

struct DeletedNote
{
    std::optional<Notice> failure; // nothing was deleted
    std::optional<Notice> notice; // deleted, with something the user is told
    RowChange change; // Removed, or Reordered when the table was read again
    bool droppedNew = false; // an added note never written left the table too
};

struct AppendedNote
{
    std::optional<Notice> failure;
    int record = 0;
    RowChange change; // Inserted at the note's title place, or Reordered
};

// What a look at the file found when another program may have changed it.
struct ReloadedTable
{
    bool reloaded = false; // the table was read again
    int record = 0; // where the asked-for note is now (0: changed or removed there)
    bool keptAsNew = false; // its unsaved edit now waits as an added note (at `record`)
};

// The note the note window shows, as a change check needs it: its record, and whether the
// window holds unsaved text for it.
struct ShownNote
{
    int record = 0;
    bool dirty = false;
};

// The open library's file opened for one write under its exclusive lock.
struct LibraryWrite
{
    std::unique_ptr<LibraryFile> file;
    std::optional<Notice> failure; // why it could not be opened
};

class Library
{
public:
    Library() = default;
    explicit Library(LibraryPaths paths);
    Library(Library &&) noexcept = default;
    Library &operator=(Library &&) noexcept = default;

    const LibraryPaths &paths() const { return paths_; }
    const RecordTable &table() const { return table_; }
    const LibrarySnapshot &snapshot() const { return snapshot_; }
    // The last note's record: the library holds lastRecordNumber() - 1 notes.
    int lastRecordNumber() const { return lastRecordNumber_; }
    // The record of an added note not written yet, 0 when there is none.
    int newNoteRecord() const { return newNoteRecord_; }
    bool isNewNote(int record) const { return record != 0 && record == newNoteRecord_; }
    // Why it can only be read ("" when it can be written).
    const std::string &readOnlyReason() const { return readOnlyReason_; }
    // The header does not count the notes (every record the file holds is shown) or the
    // last record is cut short: nothing is written, and Save As writes a copy with a true
    // count and whole records.
    bool damaged() const { return damaged_; }
    // The row (from 1) that holds a record, 0 when none does.
    int rowOf(int record) const;

    // Opening. Reads the header: as the program's window opens a library (a new one gets
    // its header, a killed write is finished), as a command that may write opens it (a
    // killed write is finished, nothing else is written until the command writes), or only
    // reading. A killed write includes a category change a killed program left, finished
    // by both opens that may write. The table is empty until load(). Throws StoreError.
    enum class Access { Program, Command, ReadOnly };
    LibraryHeader openHeader(Access access);
    // Reads the table from the file, sorted by title. Throws StoreError (the table then
    // empty).
    void load();
    // Writes a new (or re-initialised) library: its first note, and the category list in a
    // folder made for it when it has none; then loads it. When that fails, what was made
    // is removed again and StoreError thrown.
    void create();

    // Notes.
    // Writes a changed note (a new record for an added one) and places its row by its title,
    // the other rows keeping the order a load gives them.
    SavedNote saveNote(const NoteEdit &edit);
    // An added note of this category at the end of the table, written at its first save.
    // An earlier added note never written gives way to it.
    AddedNote addNote(const std::string &category);
    // Removes the note of a record, every later record moving one place down.
    DeletedNote deleteNote(int record);
    // Writes a whole record after the last note and places its row; the record's number
    // field is the new record's. `what` heads a failure's message.
    AppendedNote appendNote(NoteRecord record, const std::string &what);
    // Sets the note's attachment folder in its record (an added note is written with it)
    // and row, after the change check (which may read the table again: `reloaded` says
    // where the note is then). Returns the failure, or nothing.
    std::optional<Notice> recordFolder(ShownNote shown, const std::string &folderName,
                                       ReloadedTable &reloaded);

    // Bodies, read from the file and checked against the load. Throws LibraryChanged when
    // another program changed the file, StoreError when it cannot be read.
    std::string body(int row) const;
    // The same for the note about to be shown: a later write over it compares its whole
    // record with what was shown.
    std::string bodyToShow(int row);

    // Another program's changes. When the file is no longer what the table was read from
    // (or always, with force), reads it again, and says where the note of `record` is now;
    // a dirty edit whose note is gone is kept as an added note. Throws StoreError.
    ReloadedTable reloadIfChanged(ShownNote shown, bool force = false);

    // Writes under the lock for the subsystems that change records themselves. A library
    // open for reading only refuses with "<what>" and why. A category change a killed
    // program left is finished first; the table is then behind the file.
    LibraryWrite beginWrite(const std::string &what);
    // Whether the locked file is still what the table was read from (records 1 and those
    // given).
    bool fileUnchanged(const LibraryFile &file, std::initializer_list<int> records) const;
    // Makes sure the table describes the locked file, reading it again when another
    // program changed it (records 1 and the shown note's compared); says where the shown
    // note is now, a dirty edit whose note is gone kept as an added note.
    ReloadedTable checkFile(const LibraryFile &file, ShownNote shown);
    // Reads the table again from the locked file, whatever the check would say; the shown
    // note is found again as checkFile finds it, and other records of the load before by
    // relocate().
    ReloadedTable reloadFrom(const LibraryFile &file, ShownNote shown);
    // Where record n of an earlier load (its snapshot) is in the file now; 0 when its note
    // was changed or removed.
    int relocate(const LibrarySnapshot &before, const LibraryFile &file, int n) const;
    // Our own write: the snapshot takes the new bytes of these records.
    void ownWrite(const LibraryFile &file, std::initializer_list<int> records);
    // The added note not written yet leaves the table; returns whether there was one.
    bool dropNewNote();
    // A row's category changed in the file (or will be written with the note).
    void setRowCategory(int row, const std::string &category);

    // Save As: copies the file and the folder to `copy`, durably, a damaged header counted
    // right and a last record cut short made whole in the copy (and a category change a
    // killed program left finished first); then the library is the copy. Throws StoreError,
    // nothing of the copy left behind.
    void copyTo(const LibraryPaths &copy);

private:
    // Finishes a category change a killed program left, when there is one and the library
    // can be written; returns whether it did.
    bool finishLeftCategoryChange();
    // Reads the table from a file held open, keeping an added note not yet written.
    void loadFrom(const LibraryFile &file);
    // The rows a sort orders: all but an added note not yet written, which stays last.
    int sortedRowCount() const;
    // Sorts the rows by title as a load does.
    void sortRows();
    // Whether a row stands in title order between its neighbours.
    bool rowInPlace(int row) const;
    // Places the row of `record` by its title after it changed, as a load would order it.
    RowChange placeRow(int record);
    // A row for a record just appended as `number`, placed by its title.
    RowChange insertRow(const NoteRecord &record, int number);
    // Removes record d from the locked file and commits; the table and snapshot follow.
    void removeRecord(LibraryFile &file, int d);
    // The slot where the note of an edit goes: its record, or the next after the last.
    SavedNote writeEdit(LibraryFile &file, const NoteEdit &edit, int record, bool isNew);

    LibraryPaths paths_;
    RecordTable table_;
    LibrarySnapshot snapshot_;
    int lastRecordNumber_ = 0;
    int newNoteRecord_ = 0;
    std::string readOnlyReason_;
    bool damaged_ = false;
    // Our own write changed notes the table does not follow: every check reads it again.
    bool tableBehindFile_ = false;
};

} // namespace kestrane
