/*
 * Shows a LookupList as a table model: whenever the list emits rowsChanged the whole model resets,
 * and each cell is read straight from the list on demand. Grid rows are 0-based and the list's
 * rows 1-based, so view row 0 reads list row 1.
 */
#include "controls/ui/lookuplistmodel.h"

#include "controls/lookuplist.h"

#include <QBrush>
#include <QColor>

namespace jxc {

LookupListModel::LookupListModel(LookupList &list, QObject *parent) : QAbstractTableModel(parent), m_list(list)
{
    connect(&list, &LookupList::rowsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int LookupListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.rowCount();
}

int LookupListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.columnCount() + 1;
}

QVariant LookupListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return m_list.isMarked(row) ? QStringLiteral("S") : QString();
        // Model column n passes unchanged to cellText, so the list's columns count from 1,
        // matching headerData's columns[section − 1].
        return m_list.cellText(row, index.column());
    case Qt::BackgroundRole:
        // Marked rows light cyan, the others white.
        return QBrush(m_list.isMarked(row) ? QColor(0x80, 0xFF, 0xFF) : QColor(Qt::white));
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    default:
        return QVariant();
    }
}

QVariant LookupListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::DisplayRole && section >= 1 && section <= m_list.columnCount())
        return m_list.RS_Cx().columns[section - 1].CfieldName;
    return QVariant();
}

} // namespace jxc
