#pragma once
// What the navigator's list, its sort and its filters need of the open library's notes,
// one row per note, sorted by title. The bodies stay in the file (store/NoteBodies.h).
#include "state/RowText.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrane {

struct RecordRow
{
    int16_t recordNumber = 0; // the note's position in the file, not its stored number
    int16_t folderFlag = 0;
    RowText title;
    RowText category;
    RowText folderName;
};

// The rows, counted from 1 at the operations' boundary: row r is element r - 1. Rows that
// a load made keep their texts in the table's own store.
class RecordTable
{
public:
    using iterator = std::vector<RecordRow>::iterator;
    using const_iterator = std::vector<RecordRow>::const_iterator;

    RecordTable() = default;
    RecordTable(const RecordTable &other)
        : rows_(other.rows_)
    { }
    RecordTable(RecordTable &&other) noexcept = default;
    RecordTable &operator=(const RecordTable &other)
    {
        RecordTable copy(other);
        return *this = std::move(copy);
    }
    RecordTable &operator=(RecordTable &&other) noexcept = default;

    size_t size() const noexcept { return rows_.size(); }
    bool empty() const noexcept { return rows_.empty(); }
    RecordRow &operator[](size_t i) { return rows_[i]; }
    const RecordRow &operator[](size_t i) const { return rows_[i]; }
    RecordRow &front() { return rows_.front(); }
    const RecordRow &front() const { return rows_.front(); }
    RecordRow &back() { return rows_.back(); }
    const RecordRow &back() const { return rows_.back(); }
    iterator begin() noexcept { return rows_.begin(); }
    iterator end() noexcept { return rows_.end(); }
    const_iterator begin() const noexcept { return rows_.begin(); }
    const_iterator end() const noexcept { return rows_.end(); }

    void push_back(const RecordRow &row) { rows_.push_back(row); }
    void push_back(RecordRow &&row) { rows_.push_back(std::move(row)); }
    iterator erase(const_iterator at) { return rows_.erase(at); }
    iterator insert(const_iterator at, RecordRow &&row) { return rows_.insert(at, std::move(row)); }
    void resize(size_t rows) { rows_.resize(rows); }
    // Every row gone, and the texts they kept (the store keeps its largest block for the
    // next load).
    void clear() noexcept
    {
        rows_.clear();
        texts_.clear();
    }

    // Where rows made in bulk keep their texts, which live as long as the table.
    RowTextStore &texts() noexcept { return texts_; }
    // Texts kept in another store, for rows made beside this table and placed in it.
    void adoptTexts(RowTextStore &&other) { texts_.adopt(std::move(other)); }

private:
    std::vector<RecordRow> rows_;
    RowTextStore texts_;
};

// Sorts rows first..last (counted from 1) by title, by byte value, with the
// quicksort whose pivot rule decides where equal titles land.
void sortRecordTable(RecordTable &table, int first, int last);

} // namespace kestrane
