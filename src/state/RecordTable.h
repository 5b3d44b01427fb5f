#pragma once
// What the navigator's list, its sort and its filters need of the open library's notes,
// one row per note, sorted by title. The bodies stay in the file (store/NoteBodies.h).
#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

struct RecordRow
{
    int16_t recordNumber = 0; // the note's position in the file, not its stored number
    std::string title;
    std::string category;
    int16_t folderFlag = 0;
    std::string folderName;
};

// Rows are counted from 1 at the operations' boundary: row r is element r - 1.
using RecordTable = std::vector<RecordRow>;

// Sorts rows first..last (counted from 1) by title, by byte value, with the
// quicksort whose pivot rule decides where equal titles land.
void sortRecordTable(RecordTable &table, int first, int last);

} // namespace kestrane
