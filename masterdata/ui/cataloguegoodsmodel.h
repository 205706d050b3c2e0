#pragma once

#include "masterdata/goodscataloguequery.h"

#include <QAbstractTableModel>
#include <QList>

namespace jxc {

// The catalogue's goods list as a table: code, name, unit, price (JG1) and available stock.
// Texts are made when a cell is drawn, so a list of every goods item opens quickly.
class CatalogueGoodsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CatalogueGoodsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setRows(const QList<CatalogueGoodsRow> *rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QList<CatalogueGoodsRow> *m_rows = nullptr;
};

} // namespace jxc
