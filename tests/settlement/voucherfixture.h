#pragma once

// What the receipt and payment tests share: a voucher file over a record bar on a fresh database
// with one customer and one supplier, and the voucher rows as stored.

#include "settlement/voucherfile.h"
#include "support/recordfilefixture.h"

#include <QString>
#include <QTest>

#include <optional>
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

struct VoucherParts : RecordFileParts<VoucherFile> {
    explicit VoucherParts(VoucherKind kind = VoucherKind::Receipt) : RecordFileParts<VoucherFile>(kind)
    {
        db().exec(q("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K01', '华联商厦'), ('K02', '')"));
        db().exec(q("INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('K01', '精工五金厂')"));
    }

    Database &db() { return app.db(); }
    const VoucherSpec &spec() const { return file.spec(); }

    // 添加, the partner and amount (and whatever `more` sets), 保存; the number shown after.
    template <typename More> QString addVoucher(const QString &amount, More &&more)
    {
        add([&](VoucherForm &f) {
            f.KHBH = q("K01");
            f.Tjsje = amount;
            more(f);
        });
        return file.form.lblDH;
    }
    QString addVoucher(const QString &amount = q("100"))
    {
        return addVoucher(amount, [](VoucherForm &) {});
    }

    // A voucher of this window's type written straight into the table.
    void storeVoucher(const QString &number, bool approved = false)
    {
        db().exec(q("INSERT INTO FzCw_Pzk (SYH, PZLX, PZXZ, RQ, KHBH, SH, PZZY, JFHJ, DFHJ, SRY) "
                    "VALUES (?, ?, ?, '2026-12-01', 'K01', ?, '旧摘要', 10000, 10000, '张三')"),
                  {number, spec().PZLX, spec().PZXZ, approved});
    }

    std::optional<Row> voucher(const QString &number)
    {
        return db().selectOne(q("SELECT * FROM FzCw_Pzk WHERE SYH = ?"), {number});
    }
    // The stored row as text, every column but those named.
    QString rowText(const QString &number, const QStringList &except = {})
    {
        const auto found = voucher(number);
        if (!found)
            return {};
        // A server gives the names back in lower case.
        const Row row = withoutRowNumber(*found);
        QStringList parts;
        for (int i = 0; i < row.count(); ++i) {
            if (!except.contains(row.fieldName(i), Qt::CaseInsensitive))
                parts << row.fieldName(i) + u'=' + row.value(i).toString();
        }
        return parts.join(u';');
    }
    int counter() { return numberingCounter(spec().numberingKey).toInt(); }
    QString lastMessage() const { return fileMessages.isEmpty() ? QString() : fileMessages.last(); }
};

} // namespace jxc::test
