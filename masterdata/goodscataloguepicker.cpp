/*
 * Keeps the catalogue window's state without the window: the last search's goods with a current
 * row, the goods whose locations are shown with those locations, and the chosen lines. Clicks and
 * keys move the current row or fill the location list. Double clicks and Space append chosen
 * lines, and pick hands them back. Public methods ignore rows out of range; showLocations expects
 * a valid row.
 */
#include "masterdata/goodscataloguepicker.h"

#include "core/valuehelpers.h"

namespace jxc {

void GoodsCataloguePicker::search(const CatalogueSearch &search)
{
    m_goods = m_catalogue.goods(search);
    // An empty result gives -1; five goods give 4.
    m_current = int(m_goods.size()) - 1;
}

void GoodsCataloguePicker::showLocations(int row)
{
    // m_located is a copy, so it still names this goods item after a later search replaces
    // m_goods.
    m_located = m_goods.at(row);
    m_locations = m_catalogue.stockByLocation(m_located.code);
}

void GoodsCataloguePicker::setCurrentGoods(int row)
{
    if (row >= 0 && row < m_goods.size())
        m_current = row;
}

void GoodsCataloguePicker::clickGoods(int row)
{
    if (row < 0 || row >= m_goods.size())
        return;
    m_current = row;
    showLocations(row);
}

void GoodsCataloguePicker::choose(const CatalogueGoodsRow &goods, const QString &location)
{
    // Duplicates are allowed: choosing the same goods twice gives two lines, each with an empty
    // quantity.
    m_lines.append({goods.code, goods.name, location, QString()});
}

void GoodsCataloguePicker::doubleClickGoods(int row)
{
    if (row < 0 || row >= m_goods.size())
        return;
    choose(m_goods.at(row), QString());
}

void GoodsCataloguePicker::spaceOnGoods()
{
    if (m_current < 0 || m_current >= m_goods.size())
        return;
    choose(m_goods.at(m_current), QString());
    // On the last row the current row stays put, so pressing Space again adds that goods item
    // again.
    if (m_current < m_goods.size() - 1) {
        ++m_current;
        showLocations(m_current);
    }
}

void GoodsCataloguePicker::doubleClickLocation(int row)
{
    if (row < 0 || row >= m_locations.size() || m_located.code.isEmpty())
        return;
    choose(m_located, m_locations.at(row).location);
}

QString GoodsCataloguePicker::beginQuantity(int line)
{
    if (line < 0 || line >= m_lines.size())
        return QString();
    const double start = ValNumber(m_lines[line].quantity);
    // The cell is rewritten before the editor opens, so cell and editor start with the same text.
    m_lines[line].quantity = PlainNumber(start);
    return m_lines[line].quantity;
}

void GoodsCataloguePicker::setQuantityText(int line, const QString &editorText)
{
    if (line < 0 || line >= m_lines.size())
        return;
    m_lines[line].quantity = PlainNumber(ValNumber(editorText));
}

void GoodsCataloguePicker::removeLine(int line)
{
    if (line >= 0 && line < m_lines.size())
        m_lines.removeAt(line);
}

CataloguePick GoodsCataloguePicker::pick(bool confirmed) const
{
    CataloguePick out;
    out.Bo_OK = confirmed;
    if (confirmed)
        out.lines = m_lines;
    return out;
}

} // namespace jxc
