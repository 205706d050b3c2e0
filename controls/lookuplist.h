#pragma once

#include "controls/criteriabuilder.h"
#include "controls/lookupdefinition.h"
#include "controls/lookuprows.h"
#include "controls/sqlfilter.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace jxc {

struct AppState;

// The lookup list's rules (the window FrmListCxDJ lays them out): the query of a lookup
// definition under a filter and an order, the criteria searches that narrow it, and the three
// pick modes. Grid rows are counted as the window shows them: 0 is the header, data rows from 1.
class LookupList : public QObject {
    Q_OBJECT
public:
    explicit LookupList(AppState &app, QObject *parent = nullptr);

    // Set by the caller before load().
    QString CXMC;        // the query name
    SqlFilter Cur_WHERE; // the filter in force; narrowed by criteria searches
    SqlFilter Old_Where; // the filter a criteria search without criteria returns to
    QString F_Order;     // ORDER BY text with its keyword, or empty
    int Int_MSelect = 1; // 1 one row, 2 marked rows, 4 BrushCx; 0 after 取消
    // "Table.Column" of a unique key of the listed rows. With it the list opens large sets
    // without reading every row, and pickedKey() names the picked record.
    QString Str_Key;

    // Results, readable after the window has closed.
    QList<int> C_FrmCol_GetIndex; // picked grid rows (modes 1 and 2)
    QString C_where;              // the condition text of the last criteria search

    const LookupDefinition &RS_Cx() const { return m_def; }
    const LookupRows &RS_SC() const { return m_rows; }

    // Form.Load: reads the definition, then runs the query unless 代销系统 is on. Returns the
    // message to show ("请选择显示项目", "无查询记录"), or an empty text.
    QString load();
    // Runs the query again under Cur_WHERE; returns the message to show, or an empty text.
    QString GridBrsh();

    int rowCount() const { return m_rows.rowCount(); }
    int columnCount() const { return int(m_def.columns.size()); }
    // The text of a cell, as the grid shows it (row and column from 1).
    QString cellText(int row, int column) const;
    bool isMarked(int row) const { return m_marked.contains(row); }

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    // A click (or double click) on a grid row. True when the window closes.
    bool click(int row);
    // 确定 and 取消.
    void ok();
    void cancel();
    // The key of the grid's current row (invalid on the header or without Str_Key).
    QVariant pickedKey() const;

    // Takes the result of a criteria search (CriteriaBuilder::build, refused results excluded)
    // and queries again. Returns the message to show, or an empty text.
    QString applyCriteria(const CriteriaResult &criteria);

signals:
    void BrushCx();
    // The rows, marks or current row changed (the grid redraws).
    void rowsChanged();

private:
    AppState &m_app;
    LookupDefinition m_def;
    LookupRows m_rows;
    QSet<int> m_marked;
    int m_currentRow = 0;
};

} // namespace jxc
