/*
 * Reads rows straight from the receipt it references and keeps no copy of its own, so reload()
 * after any change is the only notice the view gets.
 */
#include "pos/ui/tillgridmodel.h"

#include "pos/tillreceipt.h"

#include <QColor>

namespace jxc {

int TillGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_receipt.count();
}

int TillGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TillReceipt::Columns;
}

QVariant TillGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_receipt.count())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_receipt.lines().at(index.row()).cell(index.column());
    case Qt::ForegroundRole:
        // The colour follows the whole receipt, not the single line.
        return m_receipt.isReturn() ? QColor(255, 0, 0) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        // Columns 5 and above are right-aligned, the rest left-aligned, and all are centred
        // vertically.
        return int(Qt::AlignVCenter | (index.column() >= 5 ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return QVariant();
    }
}

void TillGridModel::reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace jxc
