#include "pos/tilllookups.h"

#include "core/database.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::optional<TillGoods> TillLookups::goods(const QString &column, const QString &value) const
{
    // `column` is one of the two names below, never typed text. Of several goods with one bar
    // code the first entered is taken (rowid: the order the rows were written in), on either
    // engine.
    const QString sql =
        u"SELECT PartNumber, SPTM, PartName, PartRate, JG1, PartUnit FROM BOMPM WHERE %1 = ? ORDER BY rowid"_s.arg(
            column);
    const std::optional<Row> r = m_db.selectOne(sql, {value});
    if (!r)
        return std::nullopt;
    TillGoods g;
    g.PartNumber = textOf(r->value(0));
    g.SPTM = textOf(r->value(1));
    g.PartName = textOf(r->value(2));
    g.PartRate = r->value(3).isNull() ? QVariant() : QVariant(r->value(3).toDouble());
    g.JG1 = r->value(4).isNull() ? QVariant() : QVariant::fromValue(Currency::fromDb(r->value(4)));
    g.PartUnit = textOf(r->value(5));
    return g;
}

std::optional<TillGoods> TillLookups::goodsByBarCode(const QString &barCode) const
{
    return goods(u"SPTM"_s, barCode);
}

std::optional<TillGoods> TillLookups::goodsByCode(const QString &code) const
{
    return goods(u"PartNumber"_s, code);
}

std::optional<TillStaff> TillLookups::OpenZyRs(const QString &number) const
{
    const std::optional<Row> r =
        m_db.selectOne(u"SELECT GZBH, ZYXM FROM JcxxZy WHERE GZBH = ? ORDER BY GZBH"_s, {number});
    if (!r)
        return std::nullopt;
    return TillStaff{textOf(r->value(0)), textOf(r->value(1))};
}

std::optional<TillCustomer> TillLookups::customerByCard(const QString &card) const
{
    const std::optional<Row> r = m_db.selectOne(u"SELECT KHBH, KHMC FROM JcxxKH WHERE KHBH = ?"_s, {card});
    if (!r)
        return std::nullopt;
    return TillCustomer{textOf(r->value(0)), textOf(r->value(1))};
}

} // namespace jxc
