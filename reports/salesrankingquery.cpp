#include "reports/salesrankingquery.h"

#include "controls/criteriabuilder.h"
#include "core/database.h"
#include "core/sqldialect.h"
#include "core/stockledgerreader.h"
#include "core/valuehelpers.h"
#include "reports/linesentry.h"
#include "reports/reportfamily.h"

#include <QSqlQuery>

namespace jxc {

namespace {

// Each line joins its header; the goods, customer and stock rows are joined to the lines only
// where the condition, the group key or the order reads them (each is found by a unique key, so
// the joins never change which lines count). Names and stock shown come from one join per group.
// The bills and their lines are joined as the entry chosen for the condition says (LinesEntry):
// the period's bills first, found through the date index, each one's lines looked up by its
// number; or the named goods' lines first, each line's bill looked up by its number. The file's
// planner keeps the tables in that order. Without it, and without statistics (the program's own
// files have none), it would walk every line of the file in goods order, to spare the sort of the
// goods groups, whenever the stock is summed per line or the lines' location is a criterion; a
// server's planner would read every line of the book and hash it against the period's bills.
const QString GoodsJoin = QStringLiteral(" LEFT JOIN BOMPM ON Xs_xsdmx.SPBH = BOMPM.PartNumber");
const QString CustomerJoin = QStringLiteral(" LEFT JOIN JcxxKH ON Xs_xsd.KHBH = JcxxKH.KHBH");
const QString StockJoin = QStringLiteral(" LEFT JOIN onhand ON Xs_xsdmx.SPBH = onhand.SPBH");

// The stock on hand per goods code, `onhand` to the statement it begins: the open period's ledger
// rows at the location (at every one for "(全部)"), summed as the ledger's one stock reader sums
// them. The location's pattern goes into `params`.
QString onHand(const QString &location, QVariantList &params)
{
    QString sql = QStringLiteral("WITH onhand (SPBH, KCSL) AS (SELECT SPBH, ") +
                  StockLedgerReader::sumOf(StockMeasure::OnHand, QString()) +
                  QStringLiteral(" FROM Kc_kczz WHERE QJ = 0");
    if (location != QStringLiteral("(全部)")) {
        sql += QStringLiteral(" AND HWMC LIKE ? ESCAPE '\\'");
        params.append(CriteriaBuilder::likePattern(location));
    }
    return sql + QStringLiteral(" GROUP BY SPBH) ");
}

// A sum with the lines of returns negated, as the sales reports count them.
QString signedSum(const QString &expression)
{
    return ReportFamily::sales().signedSum(expression);
}

// The sums every dimension shows; averages as sum and count so they divide exactly. Quantities,
// amounts, costs and margins of returns count negative; the averaged prices are as stored.
QString measures()
{
    return signedSum(QStringLiteral("Xs_xsdmx.SL")) +
           QStringLiteral(" AS SL, SUM(Xs_xsdmx.DJ) AS DJSUM,"
                          " COUNT(Xs_xsdmx.DJ) AS DJN, ") +
           signedSum(QStringLiteral("Xs_xsdmx.JE")) +
           QStringLiteral(" AS JE, SUM(Xs_xsdmx.CBDJ) AS CBDJSUM, COUNT(Xs_xsdmx.CBDJ) AS CBDJN, ") +
           signedSum(QStringLiteral("Xs_xsdmx.CBJE")) + QStringLiteral(" AS CBJE, ") +
           signedSum(QStringLiteral("Xs_xsdmx.JE - Xs_xsdmx.CBJE")) +
           QStringLiteral(" AS ML, MIN(Xs_xsdmx.SPBH) AS firstCode");
}

QString measureTerm(RankingOrder order)
{
    switch (order) {
    case RankingOrder::Price:
        return QStringLiteral("AVG(Xs_xsdmx.DJ)");
    case RankingOrder::Amount:
        return signedSum(QStringLiteral("Xs_xsdmx.JE"));
    default:
        return signedSum(QStringLiteral("Xs_xsdmx.SL"));
    }
}

// How each dimension groups, and what orders it while 库存数量 is chosen.
struct DimensionSql {
    QString key = {};                               // the grouping expression(s), selected as code (and name or date)
    QString select = {};                            // the group's key columns
    bool showsStock = false;                        // the stock of the group's first goods code is shown
    QString stockOrder = {};                        // order term while 库存数量 is chosen; empty: by key, ascending
    QString shownCode = QStringLiteral("grp.code"); // the code shown, read in the outer statement
    bool byDateFirst = false;
    QStringList keyOrder = {QStringLiteral("grp.code"), QStringLiteral("grp.name")}; // ties, and the order by key
};

DimensionSql dimensionSql(RankingDimension d, bool BO_FL)
{
    switch (d) {
    case RankingDimension::Goods: {
        // A line whose goods have no record or no prefix length has no prefix: such lines form
        // one group with an empty code. Prefixes compare without letter case, as codes do.
        const QString key =
            BO_FL ? QStringLiteral("COALESCE(") +
                        SqlDialect::codePrefix(QStringLiteral("Xs_xsdmx.SPBH"), QStringLiteral("BOMPM.PartBz")) +
                        QStringLiteral(", '')")
                  : QStringLiteral("Xs_xsdmx.SPBH");
        // A prefix group shows the prefix as its first code spells it.
        return {.key = key,
                .select = key + QStringLiteral(" AS code, NULL AS name, NULL AS day"),
                .showsStock = true,
                .stockOrder = QStringLiteral("SUM(onhand.KCSL)"),
                .shownCode = BO_FL ? QStringLiteral("COALESCE(substr(grp.firstCode, 1, f.PartBz), '')")
                                   : QStringLiteral("grp.code")};
    }
    case RankingDimension::Customer:
        return {.key = QStringLiteral("JcxxKH.KHBH"),
                .select = QStringLiteral("JcxxKH.KHBH AS code, MIN(JcxxKH.KHMC) AS name, NULL AS day")};
    case RankingDimension::Category:
        return {.key = QStringLiteral("BOMPM.SPLB"),
                .select = QStringLiteral("BOMPM.SPLB AS code, NULL AS name, NULL AS day")};
    case RankingDimension::Salesperson:
        return {.key = QStringLiteral("Xs_xsd.XSRY"),
                .select = QStringLiteral("MIN(Xs_xsd.GZBH) AS code, Xs_xsd.XSRY AS name, NULL AS day"),
                .keyOrder = {QStringLiteral("grp.name"), QStringLiteral("grp.code")}};
    case RankingDimension::Location:
        return {.key = QStringLiteral("Xs_xsd.KPRQ, Xs_xsdmx.HWMC"),
                .select = QStringLiteral("NULL AS code, Xs_xsdmx.HWMC AS name, Xs_xsd.KPRQ AS day"),
                .showsStock = true,
                .stockOrder = QStringLiteral("SUM(onhand.KCSL)"),
                .byDateFirst = true};
    }
    return {};
}

Currency average(const QVariant &sum, const QVariant &count)
{
    const qlonglong n = count.toLongLong();
    return n > 0 ? Currency::fromDb(sum).dividedBy(double(n)) : Currency();
}

} // namespace

QString SalesRankingQuery::statement(const Database &db, RankingDimension dimension, const RankingCondition &condition,
                                     bool BO_FL, RankingOrder order, bool ascending, QVariantList &params,
                                     const std::optional<LinesEntry> &given)
{
    const DimensionSql d = dimensionSql(dimension, BO_FL);
    const SqlFilter &filter = condition.filter;
    const bool stockOrder = order == RankingOrder::Stock;
    // With 库存数量 the category, customer and salesperson rankings list their groups by key,
    // ascending whatever the direction; the others order by the stock summed over the lines.
    QString orderTerm;
    if (stockOrder && d.stockOrder.isEmpty())
        orderTerm = QStringLiteral("NULL");
    else
        orderTerm = stockOrder ? d.stockOrder : measureTerm(order);
    const auto reads = [&](QLatin1String table) {
        return d.key.contains(table) || d.select.contains(table) || filter.sql.contains(table);
    };
    params.clear();
    const QString with = d.showsStock ? onHand(condition.stockLocation, params) : QString();
    const LinesEntry entry = given ? *given
                                   : LinesEntry::choose(db, ReportFamily::sales(), condition.bills, condition.goods,
                                                        dimension == RankingDimension::Goods && !BO_FL);
    const auto [tables, tableParams, lines] = entry.sql(ReportFamily::sales(), filter);
    params += tableParams;
    params += lines.params;
    const QString inner = QStringLiteral("SELECT ") + d.select + QStringLiteral(", ") + measures() +
                          QStringLiteral(", ") + orderTerm + QStringLiteral(" AS ord FROM ") + tables +
                          (reads(QLatin1String("BOMPM.")) ? GoodsJoin : QString()) +
                          (reads(QLatin1String("JcxxKH.")) ? CustomerJoin : QString()) +
                          (orderTerm.contains(QLatin1String("onhand.")) ? StockJoin : QString()) + u' ' + lines.sql +
                          QStringLiteral(" GROUP BY ") + d.key;
    // Goods without stock, lines without a location: missing values order as the file orders
    // them, below every value, on either engine.
    QStringList terms;
    if (d.byDateFirst)
        terms.append(SqlDialect::orderTerm(QStringLiteral("grp.day")));
    if (!(stockOrder && d.stockOrder.isEmpty()))
        terms.append(SqlDialect::orderTerm(QStringLiteral("grp.ord"), !ascending));
    for (const QString &key : d.keyOrder)
        terms.append(SqlDialect::orderTerm(key));
    const QString orderBy = QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    return with + QStringLiteral("SELECT ") + d.shownCode +
           QStringLiteral(", grp.name, grp.day, grp.SL, grp.DJSUM, grp.DJN, grp.JE,"
                          " grp.CBDJSUM, grp.CBDJN, grp.CBJE, grp.ML, f.PartName, f.PartUnit, ") +
           (d.showsStock ? QStringLiteral("s.KCSL") : QStringLiteral("NULL")) + QStringLiteral(" FROM (") + inner +
           QStringLiteral(") grp LEFT JOIN BOMPM f ON f.PartNumber = grp.firstCode") +
           (d.showsStock ? QStringLiteral(" LEFT JOIN onhand s ON s.SPBH = grp.firstCode") : QString()) + orderBy;
}

QList<RankingRow> SalesRankingQuery::rows(RankingDimension dimension, const RankingCondition &condition, bool BO_FL,
                                          RankingOrder order, bool ascending) const
{
    QList<RankingRow> out;
    QVariantList params;
    const QString sql = statement(m_db, dimension, condition, BO_FL, order, ascending, params);
    m_db.forEachRow(sql, params, [&](const QSqlQuery &r) {
        RankingRow row;
        row.code = r.value(0).toString();
        row.name = r.value(1).toString();
        row.date = storedDate(r.value(2));
        row.SL = r.value(3).toDouble();
        row.DJ = average(r.value(4), r.value(5));
        row.JE = Currency::fromDb(r.value(6));
        row.CBDJ = average(r.value(7), r.value(8));
        row.CBJE = Currency::fromDb(r.value(9));
        row.ML = Currency::fromDb(r.value(10));
        if (dimension == RankingDimension::Goods) {
            row.name = r.value(11).toString();
            row.unit = r.value(12).toString();
        }
        row.KCSL = r.value(13).toDouble();
        out.append(row);
    });
    return out;
}

} // namespace jxc
