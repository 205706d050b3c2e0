/*
 * Shows a goods list that the caller owns, held only as a pointer, as a five-column read-only
 * table. setRows swaps the list inside a model reset, while rowCount and data read it in place, so
 * the list must outlive the model or be replaced first. Price and stock texts are formatted per
 * cell as they are asked for.
 */
#include "masterdata/ui/cataloguegoodsmodel.h"

#include "core/valuehelpers.h"

namespace jxc {

void CatalogueGoodsModel::setRows(const QList<CatalogueGoodsRow> *rows)
{
    // The reset makes every attached view drop its cached rows and ask for the count again;
    // without it a view could keep reading rows of the old list.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int CatalogueGoodsModel::rowCount(const QModelIndex &parent) const
{
    // A null list gives an empty table, and a child index gives no rows, so the table stays flat.
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

int CatalogueGoodsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant CatalogueGoodsModel::data(const QModelIndex &index, int role) const
{
    // A row past the end of the list gives nothing rather than reading out of range.
    if (!m_rows || !index.isValid() || index.row() >= m_rows->size())
        return QVariant();
    const CatalogueGoodsRow &r = m_rows->at(index.row());
    // The price and stock columns (3 and 4) are right-aligned; code, name and unit are
    // left-aligned.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // A tooltip gets the same text as the cell, so a clipped name can still be read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    switch (index.column()) {
    case 0:
        return r.code;
    case 1:
        return r.name;
    case 2:
        return r.unit;
    case 3:
        return FmtMoney4(QVariant::fromValue(r.price));
    case 4:
        return GoodsCatalogueQuery::stockText(r.stock);
    default:
        return QVariant();
    }
}

QVariant CatalogueGoodsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Titles are in column order, indexed by section.
    static const char16_t *titles[] = {u"货品编号", u"货品名称", u"单位", u"单价", u"库存总量"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
        return QString::fromUtf16(titles[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace jxc
