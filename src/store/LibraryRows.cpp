// The order of the table's rows: by title as a load sorts them, an added note not written
// yet standing last, and a changed row placed without reading the file again.
#include "store/Library.h"

#include "formats/StoredText.h"
#include "formats/Text.h"
#include "store/NoteRows.h"

#include <algorithm>
#include <vector>

namespace kestrane {
namespace {

// The rows in the table's order, without the one of `record`.
std::vector<int16_t> othersInOrder(const RecordTable &table, int record)
{
    std::vector<int16_t> records;
    records.reserve(table.size());
    for (const RecordRow &row : table)
        if (row.recordNumber != record)
            records.push_back(row.recordNumber);
    return records;
}

} // namespace

int Library::sortedRowCount() const
{
    const bool pendingLast
        = newNoteRecord_ != 0 && !table_.empty() && table_.back().recordNumber == newNoteRecord_;
    return int(table_.size()) - (pendingLast ? 1 : 0);
}

void Library::sortRows()
{
    const int rows = sortedRowCount();
    // From file order, as a load sorts: equal titles then land where a load puts them.
    std::sort(table_.begin(), table_.begin() + rows, [](const RecordRow &a, const RecordRow &b) {
        return a.recordNumber < b.recordNumber;
    });
    sortRecordTable(table_, 1, rows);
}

bool Library::rowInPlace(int row) const
{
    const int rows = sortedRowCount();
    if (row < 1 || row > rows)
        return false;
    const std::string_view title = table_[size_t(row - 1)].title;
    return (row == 1 || compareStored(table_[size_t(row - 2)].title, title) <= 0)
        && (row == rows || compareStored(title, table_[size_t(row)].title) <= 0);
}

RowChange Library::placeRow(int record)
{
    const int from = rowOf(record);
    const std::vector<int16_t> before = othersInOrder(table_, record);
    sortRows();
    const int to = rowOf(record);
    if (othersInOrder(table_, record) != before)
        return { RowChange::Kind::Reordered, from, to };
    return { from == to ? RowChange::Kind::None : RowChange::Kind::Moved, from, to };
}

RowChange Library::insertRow(const NoteRecord &record, int number)
{
    // The row goes before an added note not written yet, which moves past the new record.
    if (newNoteRecord_ != 0 && newNoteRecord_ <= number) {
        const int row = rowOf(newNoteRecord_);
        newNoteRecord_ = std::min(number + 1, MAX_RECORD_NUMBER);
        if (row != 0)
            table_[size_t(row - 1)].recordNumber = static_cast<int16_t>(newNoteRecord_);
    }
    const int at = sortedRowCount();
    table_.insert(table_.begin() + at, noteRow(record, number));
    lastRecordNumber_ = std::max(number, newNoteRecord_);
    const RowChange placed = placeRow(number);
    if (placed.kind == RowChange::Kind::Reordered)
        return placed;
    return { RowChange::Kind::Inserted, 0, placed.to };
}

} // namespace kestrane
