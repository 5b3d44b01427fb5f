#pragma once
// Brings a deleted note the library kept back as a new note at the end of the library.
#include "store/Library.h"

#include <cstdint>

namespace kestrane {

// Appends the kept note of that id: its title and body, its category when the library
// still has it, its attachment folder when that is still there and no other note uses it.
// The note is then no longer kept. A kill between the two leaves it kept and restored,
// never neither.
AppendedNote restoreKeptNote(Library &library, uint32_t id);

} // namespace kestrane
