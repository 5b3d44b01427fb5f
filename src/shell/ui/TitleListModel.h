#pragma once
// The titles of a note list as the library holds them (Windows-1252), turned into text
// only for the rows the list asks for: the largest library lists 32766 of them.
#include <QAbstractListModel>

#include <string>
#include <vector>

namespace kestrane {

class TitleListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setTitles(std::vector<std::string> titles);
    // One row follows the table: moved from one place to another with its (new) title,
    // inserted, or removed. Views keep their selection on the row it was on.
    void moveTitle(int from, int to, const std::string &title);
    void insertTitle(int row, const std::string &title);
    void removeTitle(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> titles_;
};

} // namespace kestrane
