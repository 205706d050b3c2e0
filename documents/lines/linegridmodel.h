#pragma once

#include "core/appstate.h"
#include "core/currency.h"
#include "core/shownrows.h"
#include "documents/lines/cataloguepick.h"
#include "documents/lines/documentdefaults.h"
#include "documents/lines/documentline.h"
#include "documents/lines/gridcolumns.h"
#include "documents/lines/linepricing.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

#include <optional>
#include <stdexcept>

namespace jxc {

// A line amount or total does not fit the money range: the lines cannot be saved.
class LineAmountOutOfRange : public std::runtime_error {
public:
    LineAmountOutOfRange() : std::runtime_error("line amount out of range") {}
    static QString message() { return QStringLiteral("金额超出范围"); }
};

// The document line grid without its widgets: the lines as cell texts in the 23 fixed columns,
// the column layout and document defaults of the document type, goods entry, pricing, the
// current cell with its leave and enter reactions, and the totals.
//
// Rows and columns are counted as the grid shows them: row 0 is the header, lines are rows 1 to
// Rows() - 1; column 0 is the hidden fixed column and the line columns are 1 to 23. As a Qt
// model, line r is model row r - 1 and grid column c is model column c.
class LineGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LineGridModel(AppState &app, QObject *parent = nullptr);

    // ---- Set-up ---------------------------------------------------------------------------
    Database *C_DB_UC() const { return m_db; }
    void setC_DB_UC(Database *db) { m_db = db; }
    QString C_Str_DJLX() const { return m_code; }
    void setC_Str_DJLX(const QString &code) { m_code = code; }

    // Reads locations, packing methods, layout and defaults for the document type, forgets the
    // goods looked up so far and reduces the grid to its header row. Requires C_DB_UC and
    // C_Str_DJLX.
    void IniFlexGrid();
    void IniGridBank();
    void IniColumns();
    void IniCs();
    // While kept, showing a record or a blank one uses the defaults the set-up has just read
    // instead of reading them again (a set-up followed at once by its first record).
    void keepDefaults(bool keep) { m_keepDefaults = keep; }

    const QList<ColumnLayout> &layout() const { return m_layout; }
    const QStringList &locations() const { return m_locations; }
    const QStringList &packings() const { return m_packings; }
    const DocumentDefaults &defaults() const { return m_defaults; }
    // The defaults rows of the type as stored now (for the defaults dialog). With `shown` they
    // are kept as read, for saveDefaults.
    QList<DocumentDefaultsRow> defaultsRows(ShownRows *shown = nullptr) const;
    // Column width in twips as laid out; 0 for a hidden column.
    int columnWidth(int col) const;
    QString headerTitle(int col) const;

    // Stores the column dialog's marks and lays the columns out again. Throws RecordChanged, and
    // stores nothing, when the type's layout is no longer as the set-up read it: the columns are
    // then laid out as stored.
    void saveLayout(const QList<ColumnLayout> &layout);
    // Stores the defaults dialog's values into the type's rows and reads the defaults again.
    // Throws RecordChanged, and stores nothing, when the rows are no longer as `shown`
    // (defaultsRows) read them.
    DefaultsSaveResult saveDefaults(const DocumentDefaults &values, const ShownRows &shown);

    // ---- Lines and totals -----------------------------------------------------------------
    const QList<DocumentLine> &GridRs() const { return m_gridRs; }
    void setGridRs(const QList<DocumentLine> &lines) { m_gridRs = lines; }
    // Shows the lines of GridRs (one blank line when there are none). Raises no TotalsChanged.
    void GridBrsh();
    // One blank line, the defaults read again, Str_Khbh emptied. Raises no TotalsChanged.
    void GridBank();
    // The lines to store: every line with a goods code and a quantity other than 0, FLH its
    // grid row, amounts computed again, no document key. GridRs becomes these lines. Throws
    // LineAmountOutOfRange (and stores nothing) when an amount does not fit.
    QList<DocumentLine> SaveGridRec();
    // Recomputes the totals over the lines that will be stored, then raises TotalsChanged once.
    void JSRowHJ();
    // Before a header takes the totals: every line's amounts computed again, then the totals
    // over the lines that will be stored, then TotalsChanged once.
    void JsAllRowJe();
    // Empty when the lines can be stored, else the message that refuses the save.
    QString ValidateLines() const;

    bool gridedit() const { return m_gridedit; }
    void setGridedit(bool on) { m_gridedit = on; }
    QString Str_Hwmc() const { return m_hwmc; }
    void setStr_Hwmc(const QString &location) { m_hwmc = location; }
    QString Str_Khbh() const { return m_khbh; }
    void setStr_Khbh(const QString &partner) { m_khbh = partner; }

    Currency C_JsJe() const { return m_jsJe; }
    Currency C_JsSe() const { return m_jsSe; }
    Currency C_JsJs() const { return m_jsJs; }
    int C_JsZr() const { return m_jsZr; } // the number of batch changes
    double C_JsSL() const { return m_jsSL; }
    Currency C_JsCb() const { return m_jsCb; }
    Currency C_JsMl() const { return m_jsMl; }

    // ---- Cells and the current cell ----------------------------------------------------------
    int Rows() const { return int(m_lines.size()) + 1; }
    int Cols() const { return m_cols; }
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    const LineCells &line(int row) const { return m_lines.at(row - 1); }
    int currentRow() const { return m_row; }
    int currentCol() const { return m_col; }
    QString Str_CellOld() const { return m_cellOld; }
    bool Bo_LeaveOn() const { return m_leaveOn; }

    // Makes another cell current: the leave reaction for the old cell, then the new cell's text
    // becomes Str_CellOld. Nothing happens when the cell is already current.
    void moveTo(int row, int col);
    // The reaction on leaving the current cell, chosen by its column. Runs only on a line, in
    // edit mode, while Bo_LeaveOn.
    void leaveReaction();

    // ---- Cell editor protocol ---------------------------------------------------------------
    // The text the editor shows when placed on a cell of the column of the current line.
    QString editorTextFor(int col) const;
    // Every change of the editor's text: the current cell takes it, in money form in the columns
    // 7 to 14.
    void editorChanged(const QString &text);
    // The editor took the focus over the current cell.
    void editorGotFocus();

    enum class EnterResult { Moved, CodeRejected };
    // Enter in the editor. CodeRejected: the code in column 1 was not taken; the caller empties
    // the editor and stays.
    EnterResult EnterNext();
    void moveUp();
    void moveDown();
    void PrevCol();
    void NextCol();
    void DelRow();
    void ClearRow();
    // Puts the goods chosen in the catalogue on lines, from the current line on.
    void SpListPick(const CataloguePick &pick);

    // The two lists: column 17 (packing) and 19 (location), each headed by one blank item.
    QStringList comboItems(int col) const;
    // Selects the item equal to the current cell's text, else the blank item; returns it.
    int comboSync(int col);
    int comboIndex(int col) const { return col == GridCol::BZFS ? m_combo3 : m_combo1; }
    void setComboIndex(int col, int index);

    // ---- Goods entry, exposed for the tests ----------------------------------------------------
    bool SpFindEnter(const QString &text);
    bool SpFind(const QString &text);
    bool SpMergeRow(const QString &typed);
    void JsRowJe();
    void JsRowJeAt(int row);

    // ---- QAbstractTableModel ---------------------------------------------------------------------
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Raised at the end of every JSRowHJ.
    void TotalsChanged();
    // The current cell was moved (by the operator or by the grid itself).
    void currentCellChanged(int row, int col);
    // The columns were laid out again (widths or titles changed).
    void columnsLaidOut();
    // A value past the money range was typed into the cell just left; the cell now shows 0.00.
    void valueOutOfRange();

private:
    PricingSettings pricingSettings() const;
    Database &gridDb() const;
    // The defaults for the record about to be shown: read again unless kept.
    void defaultsForRecord();
    // The goods of a typed code: read by its key on first use, then kept until the next set-up.
    std::optional<GoodsRecord> findGoods(const QString &text);
    // The fill and, when switched on, the price memory; true when a remembered price was used.
    bool fillFromGoods(const GoodsRecord &goods);
    bool changedSinceEnter(int col) const;
    int NextEntrCol(int n, int *row);
    void appendLine();
    void setCurrentQuietly(int row, int col);
    void lineChanged(int row);
    void resetLines(QVector<LineCells> lines);
    // The totals over the lines that will be stored (a row without a goods code or quantity is
    // not): the boxes show what the header stores.
    void computeTotals();
    bool isStoredLine(const LineCells &c) const;
    DocumentLine recordOf(int row) const;

    AppState &m_app;
    Database *m_db = nullptr;
    QString m_code;

    QStringList m_locations;
    QStringList m_packings;
    QList<ColumnLayout> m_layout;
    // The layout rows as read for m_layout: what the column dialog shows, for its save.
    ShownRows m_layoutShown;
    QVector<int> m_widths; // per grid column, twips
    QStringList m_titles;  // per grid column
    int m_cols = 1;
    DocumentDefaults m_defaults;
    QHash<QString, GoodsRecord> m_goods; // the goods looked up since the set-up, by exact code

    QVector<LineCells> m_lines;
    QList<DocumentLine> m_gridRs;
    int m_row = 0;
    int m_col = 1;
    QString m_cellOld;
    bool m_leaveOn = false;
    bool m_gridedit = false;
    bool m_editorOverflow = false;
    bool m_keepDefaults = false;
    int m_combo3 = 0;
    int m_combo1 = 0;

    QString m_hwmc;
    QString m_khbh;

    Currency m_jsJe, m_jsSe, m_jsJs, m_jsCb, m_jsMl;
    int m_jsZr = 0;
    double m_jsSL = 0;
};

} // namespace jxc
