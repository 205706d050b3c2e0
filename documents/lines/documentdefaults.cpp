/*
 * Turns the SysFzCs rows 单价 and 折扣 into grid defaults and into the dialog's texts, and turns those
 * texts back into values. Rows are matched by CSMC, and a later row of the same name overwrites an
 * earlier one.
 */
#include "documents/lines/documentdefaults.h"

#include "core/valuehelpers.h"
#include "documents/lines/linepricing.h"

namespace jxc {

namespace {
const QString PriceRow = QStringLiteral("单价");
const QString DiscountRow = QStringLiteral("折扣");
} // namespace

DocumentDefaults DocumentDefaultsRules::fromRows(const QList<DocumentDefaultsRow> &rows, const QStringList &locations)
{
    DocumentDefaults d;
    for (const DocumentDefaultsRow &row : rows) {
        if (row.CSMC == PriceRow) {
            d.priceLevel = row.CsInt;
            d.taxRate = row.CsSing;
            d.pricesIncludeTax = row.CsBo;
        } else if (row.CSMC == DiscountRow) {
            d.discount = row.CsSing;
            // Only a location that exists becomes the default; " " (none) never does.
            const QString location = row.CsStr.toString();
            if (locations.contains(location, Qt::CaseSensitive))
                d.location = location;
        }
    }
    return d;
}

QStringList DocumentDefaultsForm::priceLevelTexts()
{
    // A text's index in this list is its level: 0 is (无缺省), 1 to 6 are 价格1 to 价格6, so at() and
    // indexOf() map level and text directly.
    QStringList texts{noDefault()};
    for (int level = 1; level <= 6; ++level)
        texts << QStringLiteral("价格%1").arg(level);
    return texts;
}

DocumentDefaultsForm DocumentDefaultsForm::load(const QList<DocumentDefaultsRow> &rows)
{
    DocumentDefaultsForm form;
    form.location = noDefault();
    form.priceLevel = noDefault();
    // Held back until every row is read; a stored location of only spaces, such as " ", leaves
    // (无缺省).
    QString location;
    for (const DocumentDefaultsRow &row : rows) {
        if (row.CSMC == PriceRow) {
            // A stored level outside 1 to 6, such as 0 or 7, shows as (无缺省).
            form.priceLevel = row.CsInt >= 1 && row.CsInt <= 6 ? priceLevelTexts().at(row.CsInt) : noDefault();
            form.taxRate = LinePricing::plainNumber(row.CsSing);
            form.includeTax = row.CsBo;
        } else if (row.CSMC == DiscountRow) {
            form.discount = LinePricing::plainNumber(row.CsSing);
            location = NzStr(row.CsStr);
        }
    }
    // A stored location that no longer exists is still shown as it was stored.
    if (!location.trimmed().isEmpty())
        form.location = location;
    return form;
}

DocumentDefaults DocumentDefaultsForm::values() const
{
    DocumentDefaults d;
    const int level = priceLevelTexts().indexOf(priceLevel);
    // indexOf gives -1 for an unknown text and 0 for (无缺省), and both become level 0; "价格3" gives
    // 3.
    d.priceLevel = level >= 1 ? level : 0;
    d.taxRate = ValNumber(taxRate);
    d.discount = ValNumber(discount);
    d.pricesIncludeTax = includeTax;
    d.location = location == noDefault() ? QString() : location;
    return d;
}

} // namespace jxc
