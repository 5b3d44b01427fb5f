/*
 * Holds note titles as stored byte strings and turns a row into text only when a view asks for it.
 * Each change is wrapped in the matching begin/end reset, move, insert or remove call, so attached
 * views keep their rows in step.
 */
#include "shell/ui/TitleListModel.h"

#include "platform/StoredQString.h"

#include <utility>

namespace kestrane {

void TitleListModel::setTitles(std::vector<std::string> titles)
{
    beginResetModel();
    titles_ = std::move(titles);
    endResetModel();
}

void TitleListModel::moveTitle(int from, int to, const std::string &title)
{
    // Moving row 2 to row 5 tells Qt 6. Equal rows skip the move, which Qt refuses, and only the
    // title is replaced.
    if (from != to) {
        // Qt names the place before which the row lands, counted before it leaves.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        std::string moved = std::move(titles_[size_t(from)]);
        titles_.erase(titles_.begin() + from);
        titles_.insert(titles_.begin() + to, std::move(moved));
        endMoveRows();
    }
    // The new title lands on the row's final place; only that row is repainted.
    titles_[size_t(to)] = title;
    emit dataChanged(index(to), index(to));
}

void TitleListModel::insertTitle(int row, const std::string &title)
{
    beginInsertRows({}, row, row);
    titles_.insert(titles_.begin() + row, title);
    endInsertRows();
}

void TitleListModel::removeTitle(int row)
{
    beginRemoveRows({}, row, row);
    titles_.erase(titles_.begin() + row);
    endRemoveRows();
}

int TitleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end and other roles yield an empty QVariant.
    if (!index.isValid() || index.row() >= int(titles_.size())
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return fromStored(titles_[size_t(index.row())]);
}

} // namespace kestrane
