/*
 * Reads the till's settings, receipt number, payment currencies and operator rights from the
 * database, and keeps the current payment currency. settingsFrom builds a TillSettings from
 * settings rows, matching names ignoring letter case, and readSettings refreshes the rows loaded
 * at start-up before handing them on. GetLsdh forms the next receipt number through FormatBh, and
 * IniQx fills a cleared TillRights through SetQx.
 */
#include "pos/tillconfiguration.h"

#include "core/database.h"
#include "core/valuehelpers.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A size setting's value; a missing, empty or unreadable value counts as 0.
double sizeOf(const QVariant &value)
{
    return NzSng(value);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

const QStringList &TillSettings::textNames()
{
    // settingsFrom stores each receipt text under the spelling in this list, whatever letter case
    // its row uses.
    static const QStringList names = {u"分店名称"_s, u"分店地址"_s, u"分店电话"_s, u"问候语"_s,
                                      u"结束语1"_s,  u"结束语2"_s,  u"结束语3"_s,  u"结束语4"_s};
    return names;
}

TillSettings TillConfiguration::settingsFrom(const QList<PosSettingRow> &rows)
{
    TillSettings s;
    // Both sizes start at 0 rather than the defaults, so the checks after the loop can tell that
    // no positive size was read.
    s.Sng_Dykd = 0;
    s.Sng_Dycd = 0;
    for (const PosSettingRow &r : rows) {
        if (sameName(r.SYSID, u"标题"_s)) {
            // An empty text still sets the title; only a missing row leaves it unset.
            s.title = r.SYSTEXT;
        } else if (sameName(r.SYSID, u"打印宽度"_s)) {
            s.Sng_Dykd = sizeOf(r.SYSVAL);
        } else if (sameName(r.SYSID, u"打印长度"_s)) {
            s.Sng_Dycd = sizeOf(r.SYSVAL);
        } else {
            for (const QString &name : TillSettings::textNames())
                if (sameName(r.SYSID, name))
                    s.texts.insert(name, r.SYSTEXT);
        }
    }
    // The negated test also sends NaN to the default: a width read as 0, -5 or NaN becomes 100
    // (and a length 140 below).
    if (!(s.Sng_Dykd > 0))
        s.Sng_Dykd = TillSettings::DefaultWidth;
    if (!(s.Sng_Dycd > 0))
        s.Sng_Dycd = TillSettings::DefaultLength;
    return s;
}

TillSettings TillConfiguration::readSettings(const QList<PosSettingRow> &loaded) const
{
    // The rows as they stand now, by name (the name is the table's key, compared ignoring case).
    QHash<QString, PosSettingRow> now;
    for (const Row &r : m_db.select(u"SELECT SYSID, SYSVAL, SYSTEXT FROM XSPOS_Sysxx"_s)) {
        PosSettingRow row;
        row.SYSID = textOf(r.value(0));
        row.SYSVAL = r.value(1);
        row.SYSTEXT = textOf(r.value(2));
        // Names are keyed case-folded; two current rows that fold to one key keep the one read
        // last.
        now.insert(row.SYSID.toCaseFolded(), row);
    }
    QList<PosSettingRow> rows;
    rows.reserve(loaded.size());
    for (const PosSettingRow &r : loaded) {
        const auto it = now.constFind(r.SYSID.toCaseFolded());
        if (it != now.constEnd())
            rows.append(*it);
    }
    return settingsFrom(rows);
}

QString TillConfiguration::FormatBh(qint64 number, int width, bool *overflow)
{
    const QString digits = QString::number(number);
    if (overflow)
        *overflow = digits.size() > width;
    // Example: 42 at width 9 gives "000000042"; 1234567890 has ten digits, so it gives the
    // overflow text and sets the flag.
    if (digits.size() > width)
        return u"溢出编号"_s;
    return QString(width - digits.size(), u'0') + digits;
}

TillReceiptNumber TillConfiguration::GetLsdh(const QString &machine) const
{
    TillReceiptNumber out;
    out.machine = machine;
    const std::optional<Row> row = m_db.selectOne(u"SELECT LSQZ, LSDH, LSJE FROM XSPOS_SZ WHERE LSQZ = ?"_s, {machine});
    if (!row)
        return out;
    const QString code = textOf(row->value(0));
    // The stored LSDH is the last number used, so its successor is shown: LSQZ "01 " with LSDH 41
    // gives "01000000042", and the machine stays "01 " untrimmed.
    const qint64 n = row->value(1).toLongLong() + 1;
    out.number = code.trimmed() + FormatBh(n, 9, &out.overflow);
    out.machine = code;
    return out;
}

QList<PaymentCurrency> TillConfiguration::currencies() const
{
    QList<PaymentCurrency> out;
    for (const Row &r : m_db.select(u"SELECT HBDM, HBMC, HL FROM XSPOS_HB ORDER BY HBDM"_s))
        out.append({textOf(r.value(0)), textOf(r.value(1)), r.value(2).toDouble()});
    return out;
}

QString TillRights::name(TillRight right)
{
    // The order follows TillRight, so the enum's value indexes its name.
    static const std::array<QString, Count> names = {
        u"零售付款币种输入"_s, u"零售退货"_s,     u"零售折扣输入"_s, u"零售营业员输入"_s, u"零售小票打印"_s,
        u"零售贵宾卡输入"_s,   u"零售小票删除"_s, u"零售查询打印"_s, u"零售单作废"_s,
    };
    return names[int(right)];
}

void TillRights::SetQx(const QString &xtmc, int secCX)
{
    for (int i = 0; i < Count; ++i)
        if (xtmc == name(TillRight(i)))
            m_flags[i] = secCX != 0;
}

TillRights TillConfiguration::IniQx(const QString &userName) const
{
    TillRights rights;
    // Cleared first, so a right whose row was removed since the last start-up is refused.
    rights.clear();
    // The LEFT JOINs keep the user's row when there is no group or no rights row, giving a null
    // XTMC; SXH order lets a later row of one name override an earlier one.
    const Rows rows = m_db.select(u"SELECT FzUserQx.XTMC, FzUserQx.SecCX "
                                  "FROM (FZUSE LEFT JOIN FzUserGroup ON FZUSE.GroupName = FzUserGroup.GroupName) "
                                  "LEFT JOIN FzUserQx ON FzUserGroup.GroupName = FzUserQx.GroupName "
                                  "WHERE FZUSE.USENAME = ? ORDER BY FzUserQx.SXH"_s,
                                  {userName});
    // Skips those null rows, so such a user ends with every right refused.
    for (const Row &r : rows)
        if (!r.value(0).isNull())
            rights.SetQx(r.value(0).toString(), r.value(1).toInt());
    return rights;
}

void PaymentCurrencies::load(const QList<PaymentCurrency> &list)
{
    m_list = list;
    m_index = -1;
    if (!m_list.isEmpty())
        take(0);
}

void PaymentCurrencies::next()
{
    if (m_list.isEmpty())
        return;
    // Wraps: with three currencies and the third current, the first becomes current again.
    take(m_index + 1 >= m_list.size() ? 0 : m_index + 1);
}

void PaymentCurrencies::take(int index)
{
    m_index = index;
    m_name = m_list.at(index).HBMC;
    m_rate = m_list.at(index).HL;
}

} // namespace jxc
