#pragma once

#include "documents/lines/cataloguepick.h"
#include "masterdata/goodscataloguepicker.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace jxc {

struct AppState;
class CatalogueGoodsModel;

// The goods catalogue "货品目录": search the goods file, see each goods item's available stock
// of the open period in total and per location, and collect chosen lines for the opener.
//
//     FrmListSp w(app, parent);
//     w.exec();
//     if (w.Bo_OK) … w.pick().lines …
//
// or in one call, as the document line grid and the till take it:
//     grid->setGoodsCatalogue([&app](QWidget *p) { return FrmListSp::run(app, p); });
class FrmListSp : public QDialog {
    Q_OBJECT
public:
    explicit FrmListSp(AppState &app, QWidget *parent = nullptr);
    ~FrmListSp() override;

    // False from loading on, True after "确定 (&O)", False after "取消 (&C)" or the close box.
    bool Bo_OK = false;
    // Bo_OK and the chosen lines (none unless confirmed).
    CataloguePick pick() const;

    // A new window shown modally; what was chosen once it has gone.
    static CataloguePick run(AppState &app, QWidget *parent);

    // FillSpGrid: fills the goods list again with the search terms as they stand.
    void FillSpGrid();

    QTableView *MSFlexGrid1 = nullptr;   // goods
    QTableWidget *MSFlexGrid2 = nullptr; // stock by location of one goods item
    QTableWidget *MSFlexGrid3 = nullptr; // chosen lines
    QLineEdit *Text1 = nullptr;          // 存货编号
    QLineEdit *Text2 = nullptr;          // 存货名称
    QLineEdit *Text3 = nullptr;          // the quantity editor over a chosen line
    QCheckBox *Check1 = nullptr;         // 或 between code and name
    QCheckBox *Check2 = nullptr;         // 或 before the category
    QComboBox *Combo1 = nullptr;         // 类别
    QPushButton *Command1 = nullptr;     // 搜索 (&S)
    QPushButton *Command2 = nullptr;     // 取消 (&C)
    QPushButton *Command3 = nullptr;     // 确定 (&O)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectGoodsRow(int row);
    void fillLocations();
    void fillChosen();
    void chosenClicked(int row, int column);
    void hideQuantityEditor();

    AppState &m_app;
    GoodsCataloguePicker m_picker;
    CatalogueGoodsModel *m_goodsModel = nullptr;
    int m_editedLine = -1;
};

} // namespace jxc
