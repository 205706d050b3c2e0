#pragma once

#include "core/appstate.h"
#include "documents/lines/linegridmodel.h"
#include "documents/lines/ui/goodscatalogue.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableView;

namespace jxc {

class LineGridView;

// The document line grid of the four trade documents ("XS", "XT", "JH", "JT").
//
// Host protocol, in the host's own events:
//  1. On load: setC_DB_UC(&app.db()), setC_Str_DJLX(code), IniFlexGrid().
//  2. On switching between the unapproved and the approved list: setC_DB_UC and IniFlexGrid()
//     again.
//  3. Showing a document: setGridRs(DocumentLineRepository::loadLines(code, number)), GridBrsh(),
//     JSRowHJ().
//  4. A blank document: setGridRs({}), GridBank().
//  5. Entering and leaving add or edit: setGridedit(true) / setGridedit(false).
//  6. The partner picked: setStr_Khbh(code).
//  7. Saving the header: JsAllRowJe() (the pending cell completed, every line's amounts and the
//     totals computed again), refuse with ValidateLines() when it is not empty, then take
//     C_JsJe(), C_JsSe(), C_JsJs() and setStr_Hwmc("仓库").
//  8. Saving the lines: SaveGridRec() returns the lines without document key; the host appends
//     them under its number (DocumentLineRepository::appendLines) in its save transaction.
//  9. On TotalsChanged: show C_JsJe(), C_JsSe(), C_JsJs() and C_JsSL().
// 10. Tool bar keys "LM" and "CS": LM() and CS().
// 11. Approving and reversing: C_Str_DJLX() to the posting; a document whose GridRs() is empty
//     has no lines.
class UC_FlexGrid_Xsd : public QWidget {
    Q_OBJECT
public:
    explicit UC_FlexGrid_Xsd(AppState &app, QWidget *parent = nullptr);
    ~UC_FlexGrid_Xsd() override;

    // Column set-up dialog; the columns are laid out again after 确定.
    void LM();
    // Document defaults dialog; the defaults are read again after 确定.
    void CS();
    void IniFlexGrid();
    void IniGridBank();
    void IniColumns();
    void IniCs();
    QList<DocumentLine> SaveGridRec();
    void GridBrsh();
    void GridBank();
    void JSRowHJ();
    void JsAllRowJe();
    QString ValidateLines() const { return m_model->ValidateLines(); }

    const QList<DocumentLine> &GridRs() const { return m_model->GridRs(); }
    void setGridRs(const QList<DocumentLine> &lines) { m_model->setGridRs(lines); }
    bool gridedit() const { return m_model->gridedit(); }
    void setGridedit(bool on);
    Database *C_DB_UC() const { return m_model->C_DB_UC(); }
    void setC_DB_UC(Database *db) { m_model->setC_DB_UC(db); }
    QString C_Str_DJLX() const { return m_model->C_Str_DJLX(); }
    void setC_Str_DJLX(const QString &code) { m_model->setC_Str_DJLX(code); }
    QString Str_Hwmc() const { return m_model->Str_Hwmc(); }
    void setStr_Hwmc(const QString &location) { m_model->setStr_Hwmc(location); }
    QString Str_Khbh() const { return m_model->Str_Khbh(); }
    void setStr_Khbh(const QString &partner) { m_model->setStr_Khbh(partner); }

    Currency C_JsJe() const { return m_model->C_JsJe(); }
    Currency C_JsSe() const { return m_model->C_JsSe(); }
    Currency C_JsJs() const { return m_model->C_JsJs(); }
    int C_JsZr() const { return m_model->C_JsZr(); }
    double C_JsSL() const { return m_model->C_JsSL(); }
    Currency C_JsCb() const { return m_model->C_JsCb(); }
    Currency C_JsMl() const { return m_model->C_JsMl(); }

    // The goods catalogue opened by a double-click on a goods code: FrmListSp unless another is
    // set.
    void setGoodsCatalogue(GoodsCatalogue catalogue) { m_catalogue = std::move(catalogue); }

    QTableView *Msflexgrid() const;
    LineGridModel *model() const { return m_model; }
    QLineEdit *Text1() const { return m_text1; }
    QComboBox *Combo1() const { return m_combo1; }
    QComboBox *Combo3() const { return m_combo3; }

signals:
    void TotalsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Calls into the model that may move the current cell or change the lines; the view follows.
    template <typename F> void modelCall(F f, bool scroll = true);
    void syncCurrent(bool scroll = true);
    void applyColumns();
    void fillLists();
    // Places the cell editor or a list over the current cell (a click on the grid does this).
    void place();
    void loadEditor(const QString &text);
    void hideEditors();
    void enterNext();
    bool editorKey(QKeyEvent *key);
    bool listKey(QKeyEvent *key);
    void pickFromCatalogue();
    void gridScrolled();
    void viewCurrentChanged(const QModelIndex &current);
    int px(int twips) const;

    AppState &m_app;
    LineGridModel *m_model;
    LineGridView *m_grid;
    QLineEdit *m_text1;
    QComboBox *m_combo1; // locations, column 19
    QComboBox *m_combo3; // packing, column 17
    GoodsCatalogue m_catalogue;
    bool m_scrollHide = false; // a scroll hides the editor only while true
    bool m_placing = false;
    int m_busy = 0; // inside a model call: the view follows the model, not the reverse
};

} // namespace jxc
