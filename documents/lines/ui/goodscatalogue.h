#pragma once

#include "documents/lines/cataloguepick.h"
#include "documents/lines/linepricing.h"

#include <QDialog>
#include <QList>

#include <functional>

class QTableWidget;

namespace jxc {

// How the line grid opens the goods catalogue: a modal window that hands back the chosen lines.
// The grid holds one such function; the program sets the full catalogue window (searching, stock
// by location) once it exists, and the grid falls back to SimpleGoodsCatalogue meanwhile.
using GoodsCatalogue = std::function<CataloguePick(QWidget *parent)>;

// A plain "货品目录": the goods list of the grid; a double-click adds a goods item to the chosen
// lines, 确定 hands them back.
class SimpleGoodsCatalogue : public QDialog {
    Q_OBJECT
public:
    SimpleGoodsCatalogue(const QList<GoodsRecord> &goods, QWidget *parent = nullptr);

    bool Bo_OK = false;
    CataloguePick pick() const;

    QTableWidget *goodsList() const { return MSFlexGrid1; }
    QTableWidget *chosenLines() const { return MSFlexGrid3; }

    static CataloguePick run(const QList<GoodsRecord> &goods, QWidget *parent);

private:
    void choose(int row);

    QTableWidget *MSFlexGrid1;
    QTableWidget *MSFlexGrid3;
};

} // namespace jxc
