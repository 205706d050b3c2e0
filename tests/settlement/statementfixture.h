#pragma once

// What the statement tests share: a fresh database in the December 2026 period, partners of both
// sides and vouchers written as posting and the receipt and payment windows write them.

#include "core/currency.h"
#include "core/settingscache.h"
#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "settlement/accountstatement.h"
#include "settlement/statementcriteria.h"
#include "support/testsupport.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

namespace jxc::test {

inline QString q(const char *text)
{
    return QString::fromUtf8(text);
}

inline QDate day(int d, int month = 12)
{
    return QDate(2026, month, d);
}

// One voucher row. The amount goes where its type keeps it: goods vouchers of the customer side
// and payments in DFHJ, purchases and receipts in JFHJ.
struct Voucher {
    QString SYH;
    QString PZLX;
    QDate RQ;
    QString KHBH;
    QString amount;
    QString JSFS{};
    bool SH = true;
    QString PZZY{};
    QString GZBH{};
    QString PZXZ{}; // empty: the side the type belongs to
};

class StatementData {
public:
    StatementData()
    {
        Ini_SysXx(app.state());
        db().exec(q("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K01', '华联商厦'), ('K02', '张三商店'), "
                    "('K03', ''), ('10', '十号客户'), ('9', '九号客户'), ('A01', 'Alpha')"));
        db().exec(q("INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('C01', '精工五金厂'), ('C02', '张记批发')"));
    }

    Database &db() { return app.db(); }

    static bool isPayable(const QString &type)
    {
        return type == q("进货单") || type == q("进退单") || type == q("付款单");
    }
    static QString amountColumn(const QString &type)
    {
        const QString t = type.trimmed();
        return (t == q("销售单") || t == q("销退单") || t == q("付款单")) ? q("DFHJ") : q("JFHJ");
    }

    void add(const Voucher &v)
    {
        const QString side = !v.PZXZ.isEmpty() ? v.PZXZ : isPayable(v.PZLX.trimmed()) ? q("应付凭证") : q("应收凭证");
        const Currency amount = *Currency::parse(v.amount);
        const QString column = amountColumn(v.PZLX);
        db().exec(q("INSERT INTO FzCw_Pzk (SYH, PZLX, PZXZ, RQ, KHBH, JSFS, SH, PZZY, GZBH, ") + column +
                      q(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {v.SYH, v.PZLX, side, v.RQ, v.KHBH.isNull() ? QVariant() : QVariant(v.KHBH), v.JSFS, v.SH, v.PZZY,
                   v.GZBH, QVariant::fromValue(amount)});
    }
    void add(std::initializer_list<Voucher> vouchers)
    {
        for (const Voucher &v : vouchers)
            add(v);
    }

    // The statement over the December period with only the date bound, or the given criteria.
    StatementQuery query(StatementSide side, QDate from = day(1), QDate to = day(31), StatementCriteria c = {})
    {
        c.Date_Qm = to;
        return {.Date_Qc = from, .Date_Qm = to, .where = c.GetWhere(StatementSpec::of(side)).filter};
    }

    // Grid rows as "cell|cell|…" over columns 1 to the last, from row 1.
    static QStringList rowsOf(const ReportGrid &g, int fromCol = 1)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = fromCol; c < g.cols(); ++c)
                cells << g.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

    TempApp app;
};

} // namespace jxc::test
