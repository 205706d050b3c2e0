#pragma once

#include "controls/criteriabuilder.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace jxc {

// The condition grid of the criteria builder: column 0 empty, then 字段名, 运算符, 值, 连接符.
class CriteriaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CriteriaModel(CriteriaBuilder &builder, QObject *parent = nullptr);

    CriteriaBuilder &builder() { return m_builder; }
    // IniBank of the builder, with the grid told.
    void IniBank(const LookupDefinition &definition);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CriteriaBuilder &m_builder;
};

// The editors opened over a cell: the field, operator and connector lists (only listed
// entries), and a borderless value box whose every change goes into the cell at once.
class CriteriaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CriteriaDelegate(CriteriaModel &model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    CriteriaModel &m_model;
};

} // namespace jxc
