#include "masterdata/goodscataloguequery.h"

#include "controls/criteriabuilder.h"
#include "core/database.h"
#include "core/stockledgerreader.h"
#include "core/valuehelpers.h"

#include <QSqlQuery>

namespace jxc {

namespace {

const QString All = QStringLiteral("(全部)");

} // namespace

QStringList GoodsCatalogueQuery::categories() const
{
    QStringList out{All};
    for (const Row &r : m_db.select(QStringLiteral("SELECT SPLB FROM FZSPLB ORDER BY SPLB")))
        out.append(r.value(0).toString());
    return out;
}

QString GoodsCatalogueQuery::withTrailingWildcard(const QString &text)
{
    return text.isEmpty() ? text : text + u'*';
}

QString GoodsCatalogueQuery::likePattern(const QString &typed)
{
    // The search boxes take the same wildcards as a criteria row.
    return CriteriaBuilder::likePattern(typed);
}

QString GoodsCatalogueQuery::stockText(double stock)
{
    return PlainNumber(NzSng(stock));
}

QList<CatalogueGoodsRow> GoodsCatalogueQuery::goods(const CatalogueSearch &search) const
{
    // Terms in box order. The first "或" joins code and name, the second joins the category
    // to what stands before it; grouped from the left, so (code ∘ name) ∘ category.
    QString terms;
    QVariantList params;
    auto addTerm = [&](const QString &term, bool orJoin) {
        if (terms.isEmpty())
            terms = term;
        else
            terms = u'(' + terms + (orJoin ? QStringLiteral(") OR ") : QStringLiteral(") AND ")) + term;
    };
    if (!search.code.isEmpty()) {
        addTerm(QStringLiteral("b.PartNumber LIKE ? ESCAPE '\\'"), false);
        params.append(likePattern(search.code));
    }
    if (!search.name.isEmpty()) {
        addTerm(QStringLiteral("b.PartName LIKE ? ESCAPE '\\'"), search.orCodeName);
        params.append(likePattern(search.name));
    }
    if (!search.category.isEmpty() && search.category != All) {
        addTerm(QStringLiteral("b.SPLB = ?"), search.orCategory);
        params.append(search.category);
    }

    // One sum per listed goods item, read from the ledger's covering stock index: a goods item
    // without open-period rows gets 0, and the search terms apply to every item alike.
    const QString sql = QStringLiteral("SELECT b.PartNumber, b.PartName, b.PartUnit, b.JG1, ") +
                        StockLedgerReader::sumPerGoods(StockMeasure::Available, QStringLiteral("b.PartNumber")) +
                        QStringLiteral(" FROM BOMPM b ") +
                        (terms.isEmpty() ? QString() : QStringLiteral("WHERE (") + terms + QStringLiteral(") ")) +
                        QStringLiteral("ORDER BY b.PartNumber");

    // Read straight from the statement: the list may hold every goods item of the file.
    QList<CatalogueGoodsRow> out;
    m_db.forEachRow(sql, params, [&out](const QSqlQuery &q) {
        CatalogueGoodsRow &r = out.emplaceBack();
        r.code = q.value(0).toString();
        r.name = q.value(1).toString();
        r.unit = q.value(2).toString();
        r.price = Currency::fromDb(q.value(3));
        r.stock = NzSng(q.value(4));
    });
    return out;
}

QList<LocationStockRow> GoodsCatalogueQuery::stockByLocation(const QString &code) const
{
    QList<LocationStockRow> out;
    for (const auto &r : StockLedgerReader(m_db).stockByLocation(code, StockMeasure::Available))
        out.append({r.location, NzSng(r.stock)});
    return out;
}

} // namespace jxc
