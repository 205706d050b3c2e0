#pragma once

#include "core/appstate.h"
#include "core/settingscache.h"
#include "pos/tillsession.h"
#include "support/testsupport.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace jxc::test {

inline QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One goods row of BOMPM; price in currency text ("12.50").
inline void addGoods(Database &db, const QString &code, const QString &barCode, const QString &price, double rate = 100,
                     const QString &name = QString(), const QString &unit = QStringLiteral("个"))
{
    db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, SPTM, PartName, PartUnit, JG1, PartRate) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {code, barCode.isNull() ? QVariant() : QVariant(barCode),
             name.isEmpty() ? code + QStringLiteral("名") : name, unit, Currency::parse(price)->toDb(), rate});
}

// Sets (or with -1 removes) the operator's till right.
inline void setRight(Database &db, const QString &xtmc, int secCX)
{
    if (secCX < 0)
        db.exec(QStringLiteral("DELETE FROM FzUserQx WHERE XTMC = ?"), {xtmc});
    else
        db.exec(QStringLiteral("UPDATE FzUserQx SET SecCX = ? WHERE XTMC = ?"), {secCX, xtmc});
}

// A table taken away for as long as this lives, on either engine, so that every read of it
// fails as a read of a lost server or a damaged file would; put back by restore() or at the end.
class MissingTable {
public:
    MissingTable(Database &db, const QString &table) : m_db(db), m_table(table)
    {
        m_db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(m_table));
    }
    ~MissingTable()
    {
        try {
            restore();
        } catch (const DbError &) {
            // The fixture's database is going too.
        }
    }
    MissingTable(const MissingTable &) = delete;
    MissingTable &operator=(const MissingTable &) = delete;
    void restore()
    {
        if (!m_missing)
            return;
        m_missing = false;
        m_db.exec(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(m_table));
    }

private:
    Database &m_db;
    QString m_table;
    bool m_missing = true;
};

// The tables the till's start-up reads: rights, settings, currencies, the receipt number.
inline const QStringList &tillStartUpTables()
{
    static const QStringList tables{QStringLiteral("FzUserQx"), QStringLiteral("XSPOS_Sysxx"),
                                    QStringLiteral("XSPOS_HB"), QStringLiteral("XSPOS_SZ")};
    return tables;
}

// The till's windows and messages, recorded: messages as "text|icon", questions answered by
// `answer`, the catalogue answered by `pick`.
class RecordingHost : public TillHost {
public:
    QStringList messages;
    QStringList questions;
    bool answer = true;
    CataloguePick pick;
    QList<TillPayTexts> payments;
    int helps = 0;
    int logins = 0;
    // How often the till changed without a key.
    int changes = 0;
    // Receipts printed (as their texts), and what the printer answers.
    QList<QList<ReceiptText>> printed;
    QString printProblem;
    // Runs while a receipt prints (and may throw, as a printer that failed would).
    std::function<void()> whilePrinting;

    void message(const QString &text, MessageIcon icon) override
    {
        messages.append(text + QStringLiteral("|") + QString::number(int(icon)));
    }
    bool askYesNo(const QString &text) override
    {
        questions.append(text);
        return answer;
    }
    CataloguePick chooseGoods() override { return pick; }
    void showKeyHelp() override { ++helps; }
    void cashierLogin() override { ++logins; }
    void pay(const TillPayTexts &texts) override { payments.append(texts); }
    void tillChanged() override { ++changes; }
    QString printReceipt(const TillReceiptPage &page) override
    {
        printed.append(page.texts());
        if (whilePrinting)
            whilePrinting();
        return printProblem;
    }
};

inline QString msg(const QString &text, MessageIcon icon)
{
    return text + QStringLiteral("|") + QString::number(int(icon));
}

// A till over a fresh database, started as the program starts it: the till settings read,
// then the window's start-up with the machine code "LS".
class TillFixture : public ::testing::Test {
protected:
    void SetUp() override { Ini_PosSys(app.state()); }
    Database &db() { return app.db(); }
    void start()
    {
        till.JQBH = QStringLiteral("LS");
        till.Form_Load();
    }
    // Types `text` and releases `key`; returns what the input line holds afterwards.
    QString key(TillKey k, const QString &text = QString())
    {
        QString input = text;
        till.KeyUp(k, input);
        return input;
    }
    const TillReceipt &receipt() const { return till.receipt(); }

    TempApp app;
    RecordingHost host;
    TillSession till{app.state(), host};
};

} // namespace jxc::test
