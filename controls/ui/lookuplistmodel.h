#pragma once

#include <QAbstractTableModel>

namespace jxc {

class LookupList;

// The lookup list's rows for the grid: column 0 the (hidden) mark, then the definition's
// columns. Only the rows the grid shows are read.
class LookupListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupListModel(LookupList &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    LookupList &m_list;
};

} // namespace jxc
