#include "reports/stockledgerquery.h"

#include "controls/criteriabuilder.h"
#include "core/database.h"
#include "core/openperiod.h"
#include "core/sqldialect.h"
#include "core/stockledgerreader.h"

#include <QSqlQuery>

namespace jxc {

namespace {

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::optional<int> StockLedgerQuery::periodCode(const QString &kjq, const QString &openYear, int openPeriod)
{
    // The field gives the year box's text followed by exactly two period digits (or more for a
    // period of 100 and above, which no period field offers: they stay with the year, as the
    // code's digits would read).
    if (kjq.size() < 3)
        return std::nullopt;
    const QString yearText = kjq.chopped(2).trimmed();
    const QString periodText = kjq.right(2);
    if (!allDigits(yearText) || !allDigits(periodText) || yearText.size() > 7)
        return std::nullopt;
    const int year = yearText.toInt();
    const int period = periodText.toInt();
    if (year < 1 || year > 9999)
        return std::nullopt;
    if (year == openYear.trimmed().toInt() && period == openPeriod)
        return 0;
    return year * 100 + period;
}

std::optional<int> StockLedgerQuery::storedPeriodCode(AppState &app, const QString &kjq)
{
    const OpenPeriod open = storedOpenPeriod(app);
    return periodCode(kjq, open.year, open.number);
}

QString StockLedgerQuery::statement(const StockLedgerCriteria &c, int qj, QVariantList &params)
{
    // First the ledger rows of the period summed per goods code (the ledger's key begins with
    // QJ and SPBH, so this reads in key order), then, with 分类, those sums summed per prefix;
    // the goods record of each group's first code gives name, unit and prices.
    QString where = QStringLiteral(" WHERE k.QJ = ?");
    params.append(qj);
    bool needsGoods = false;
    if (c.location != QStringLiteral("(总仓)")) {
        where += QStringLiteral(" AND k.HWMC = ?");
        params.append(c.location);
    }
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
    if (!c.goodsCode.isEmpty()) {
        where += QStringLiteral(" AND k.SPBH") + like;
        params.append(CriteriaBuilder::likePattern(c.goodsCode));
    }
    if (!c.goodsName.isEmpty()) {
        where += QStringLiteral(" AND b.PartName") + like;
        params.append(CriteriaBuilder::likePattern(c.goodsName));
        needsGoods = true;
    }
    if (c.category != QStringLiteral("(全部)")) {
        where += QStringLiteral(" AND b.SPLB") + like;
        params.append(CriteriaBuilder::likePattern(c.category));
        needsGoods = true;
    }
    const QString perGoods =
        QStringLiteral("SELECT k.SPBH AS SPBH, SUM(k.QCSL) AS QCSL, SUM(k.LRSL) AS LRSL, SUM(k.LCSL) AS LCSL, ") +
        StockLedgerReader::sumOf(StockMeasure::OnHand, QStringLiteral("k")) +
        QStringLiteral(" AS JYSL, SUM(k.QCJE) AS QCJE, SUM(k.LRJE) AS LRJE,"
                       " SUM(k.LCJE) AS LCJE, SUM(k.QCJE + k.LRJE - k.LCJE) AS JYJE FROM Kc_kczz k") +
        (needsGoods ? QStringLiteral(" LEFT JOIN BOMPM b ON b.PartNumber = k.SPBH") : QString()) + where +
        QStringLiteral(" GROUP BY k.SPBH");

    QString sql;
    if (c.BO_FL) {
        // A code without a goods record, or goods without a prefix length, has no prefix: such
        // rows form one group with an empty code. Prefixes compare without letter case, as
        // codes do, and a group shows the prefix as its first code spells it.
        const QString key = QStringLiteral("COALESCE(") +
                            SqlDialect::codePrefix(QStringLiteral("g.SPBH"), QStringLiteral("b.PartBz")) +
                            QStringLiteral(", '')");
        const QString groups =
            QStringLiteral("SELECT ") + key +
            QStringLiteral(" AS SPBH, MIN(g.SPBH) AS firstCode, SUM(g.QCSL) AS QCSL, SUM(g.LRSL) AS LRSL,"
                           " SUM(g.LCSL) AS LCSL, SUM(g.JYSL) AS JYSL, SUM(g.QCJE) AS QCJE, SUM(g.LRJE) AS LRJE,"
                           " SUM(g.LCJE) AS LCJE, SUM(g.JYJE) AS JYJE FROM (") +
            perGoods + QStringLiteral(") g LEFT JOIN BOMPM b ON b.PartNumber = g.SPBH GROUP BY ") + key;
        sql = QStringLiteral("SELECT COALESCE(substr(grp.firstCode, 1, f.PartBz), ''), f.PartNumber, f.PartName, "
                             "f.PartUnit, f.JG1, f.JG2, grp.QCSL, grp.LRSL,"
                             " grp.LCSL, grp.JYSL, grp.QCJE, grp.LRJE, grp.LCJE, grp.JYJE FROM (") +
              groups + QStringLiteral(") grp LEFT JOIN BOMPM f ON f.PartNumber = grp.firstCode ORDER BY grp.SPBH");
    } else {
        sql = QStringLiteral("SELECT g.SPBH, f.PartNumber, f.PartName, f.PartUnit, f.JG1, f.JG2, g.QCSL, g.LRSL,"
                             " g.LCSL, g.JYSL, g.QCJE, g.LRJE, g.LCJE, g.JYJE FROM (") +
              perGoods + QStringLiteral(") g LEFT JOIN BOMPM f ON f.PartNumber = g.SPBH ORDER BY g.SPBH");
    }
    return sql;
}

QList<StockLedgerRow> StockLedgerQuery::rows(const StockLedgerCriteria &c, int qj) const
{
    QVariantList params;
    const QString sql = statement(c, qj, params);
    QList<StockLedgerRow> out;
    m_db.forEachRow(sql, params, [&out](const QSqlQuery &r) {
        StockLedgerRow row;
        row.SPBH = r.value(0).toString();
        row.hasGoods = !r.value(1).isNull();
        row.PartName = r.value(2).toString();
        row.PartUnit = r.value(3).toString();
        row.JG1 = Currency::fromDb(r.value(4));
        row.JG2 = Currency::fromDb(r.value(5));
        row.QCSL = r.value(6).toDouble();
        row.LRSL = r.value(7).toDouble();
        row.LCSL = r.value(8).toDouble();
        row.JYSL = r.value(9).toDouble();
        row.QCJE = Currency::fromDb(r.value(10));
        row.LRJE = Currency::fromDb(r.value(11));
        row.LCJE = Currency::fromDb(r.value(12));
        row.JYJE = Currency::fromDb(r.value(13));
        out.append(row);
    });
    return out;
}

} // namespace jxc
