#pragma once
// Libraries written on purpose for tests, straight through the record format.
#include "Fakes.h"

#include <string>
#include <vector>

namespace kestrane::test {

struct NoteSpec
{
    std::string title;
    std::string body;
    std::string category = {};
};

// Writes a library file holding the notes in records 2.., header count included.
void writeLibraryFile(const std::string &path, const std::vector<NoteSpec> &notes);

// Writes <root>/<name>.dvk and its folder with a category file holding "All Records",
// then opens it in the session. Returns the library's path.
std::string openNewLibrary(TestSession &t, const std::string &name,
                           const std::vector<NoteSpec> &notes);

// Points the session at a library file and opens it as start-up does.
void openPath(TestSession &t, const std::string &path);

// The decoded title of record n of a library file.
std::string storedTitle(const std::string &path, int number);
std::string storedBody(const std::string &path, int number);
int storedHeaderCount(const std::string &path);

} // namespace kestrane::test
