#pragma once
// Where every reader of a note's body gets it: showing a note, searching, exporting,
// printing and the command-line tool. The note table holds what the list, sort and filters
// need; a body is read for the moment it is needed.
#include "state/AppState.h"

#include <string>

namespace kestrane {

// The bodies of the open library's notes, as the table was loaded. Throws StoreError when
// the library cannot be read.
class NoteBodies
{
public:
    explicit NoteBodies(const AppState &state);

    // The body of the note in table row `row` (from 1).
    std::string body(int row) const;

private:
    const AppState &state_;
};

// One note's body, for a caller that needs a single one.
std::string noteBody(const AppState &state, int row);

} // namespace kestrane
