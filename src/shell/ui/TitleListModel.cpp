#include "shell/ui/TitleListModel.h"

#include "platform/Cp1252Text.h"

#include <utility>

namespace kestrane {

void TitleListModel::setTitles(std::vector<std::string> titles)
{
    beginResetModel();
    titles_ = std::move(titles);
    endResetModel();
}

int TitleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(titles_.size())
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return fromCp1252(titles_[size_t(index.row())]);
}

} // namespace kestrane
