#pragma once

#include "documents/lines/cataloguepick.h"
#include "masterdata/goodscataloguequery.h"

#include <QList>
#include <QString>

namespace jxc {

// What the goods catalogue window does with its three lists, without the window: the goods
// found by the last search, the stock by location of one goods item, and the chosen lines
// handed back to the opener. Rows and lines are counted from 0.
class GoodsCataloguePicker {
public:
    explicit GoodsCataloguePicker(const Database &db) : m_catalogue(db) {}

    const GoodsCatalogueQuery &catalogue() const { return m_catalogue; }

    // Fills the goods list again; the last row becomes current (-1 when none). The location
    // list and the chosen lines stay as they are.
    void search(const CatalogueSearch &search);
    const QList<CatalogueGoodsRow> &goods() const { return m_goods; }
    int currentGoods() const { return m_current; }

    // The arrow keys move the current row; the location list stays as it was.
    void setCurrentGoods(int row);
    // A click on a goods row: it becomes current and the location list shows its stock.
    void clickGoods(int row);
    // A double click on a goods row: a chosen line with its code and name.
    void doubleClickGoods(int row);
    // The Space key: a chosen line for the current row; then, unless it is the last row, the
    // next row becomes current and its locations are shown.
    void spaceOnGoods();

    // The goods item whose locations are shown (empty code when none) and its locations.
    const CatalogueGoodsRow &locatedGoods() const { return m_located; }
    const QList<LocationStockRow> &locations() const { return m_locations; }
    // A double click on a location row: a chosen line with the goods item shown there and that
    // location, so the line always names the goods whose stock the operator was looking at.
    void doubleClickLocation(int row);

    const QList<CatalogueLine> &lines() const { return m_lines; }
    // The quantity editor opens on a line: the cell takes its number ("" reads as 0), and that
    // text is what the editor starts with.
    QString beginQuantity(int line);
    // Every change of the editor's text: the cell takes the number the text begins with.
    void setQuantityText(int line, const QString &editorText);
    // A double click on a chosen line removes it.
    void removeLine(int line);

    // What the opener reads: Bo_OK and the chosen lines (none unless confirmed).
    CataloguePick pick(bool confirmed) const;

private:
    void showLocations(int row);
    void choose(const CatalogueGoodsRow &goods, const QString &location);

    GoodsCatalogueQuery m_catalogue;
    QList<CatalogueGoodsRow> m_goods;
    int m_current = -1;
    CatalogueGoodsRow m_located;
    QList<LocationStockRow> m_locations;
    QList<CatalogueLine> m_lines;
};

} // namespace jxc
