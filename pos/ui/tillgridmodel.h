#pragma once

#include <QAbstractTableModel>

namespace jxc {

class TillReceipt;

// The receipt lines as the till's grid shows them: one row per line (row r is line r + 1),
// columns 0 to 8 as the receipt's cells, red text on a return.
class TillGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TillGridModel(const TillReceipt &receipt, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_receipt(receipt)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The receipt changed: every row is read again.
    void reload();

private:
    const TillReceipt &m_receipt;
};

} // namespace jxc
