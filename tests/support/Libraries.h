#pragma once
// Libraries written on purpose for tests, straight through the record format, and
// readers of the bytes the operations leave behind.
#include "Fakes.h"
#include "store/Library.h"

#include <string>
#include <vector>

namespace kestrane::test {

// One note of a library written for a test.
struct NoteSpec
{
    std::string title;
    std::string body = {};
    std::string category = {};
    std::string folder = {}; // attachment folder name, "" for none
};

// Writes a library file holding the notes in records 2.., header count included.
void writeLibraryFile(const std::string &path, const std::vector<NoteSpec> &notes);

// Puts a password into a library's header as older files keep it: in the clear, only
// shifted; and its reminder.
void writeClearPassword(const std::string &path, const std::string &password,
                        const std::string &reminder = "");

// Gives a library's header a count that says nothing (negative): the library then opens
// for reading only.
void damageHeaderCount(const std::string &path);

// Writes <folder>/<name>.dvk with the notes in records 2.., and its library folder with a
// category file holding "All Records". Returns the library's path.
std::string writeLibrary(const std::string &folder, const std::string &name,
                         const std::vector<NoteSpec> &notes);

// The library at path as the program opens it: its header read (a new library set up) and
// its table loaded.
Library openModel(const std::string &path);

// The record of the note with this title in a library's table (0 when none has it).
int recordTitled(const Library &library, const std::string &title);

// Writes <root>/<name>.dvk with the notes in records 2.., and its folder with a category
// file holding "All Records", then opens it as start-up does. Returns the library's path.
std::string openNewLibrary(TestSession &t, const std::string &name,
                           const std::vector<NoteSpec> &notes);

// Points the session at a library file and opens it as start-up does.
void openPath(TestSession &t, const std::string &path);

// Appends categories to the open library's category file, in order.
void addCategories(TestSession &t, const std::vector<std::string> &names);

// The fields of record n of a library file, decoded, as the file holds them.
std::string storedTitle(const std::string &path, int number);
std::string storedBody(const std::string &path, int number);
std::string storedCategory(const std::string &path, int number);
int storedHeaderCount(const std::string &path);

} // namespace kestrane::test
