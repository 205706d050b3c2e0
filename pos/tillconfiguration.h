#pragma once

#include "core/appstate.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace jxc {

class Database;

// What the till takes from the settings rows of XSPOS_Sysxx: the title, the receipt texts and
// the receipt paper size in millimetres.
struct TillSettings {
    // The "标题" text; none keeps the window's own caption.
    std::optional<QString> title;
    // The receipt texts by their row name ("分店名称", "分店地址", "分店电话", "问候语",
    // "结束语1" to "结束语4"), exactly as stored; a missing row leaves its text empty.
    QHash<QString, QString> texts;
    double Sng_Dykd = 100; // paper width
    double Sng_Dycd = 140; // paper length

    QString text(const QString &name) const { return texts.value(name); }

    static constexpr double DefaultWidth = 100;
    static constexpr double DefaultLength = 140;
    // The names of the receipt texts, in the order above.
    static const QStringList &textNames();
};

// One payment currency of XSPOS_HB.
struct PaymentCurrency {
    QString HBDM;
    QString HBMC;
    double HL = 0;
};

// The nine till rights, in the order the rights window lists them.
enum class TillRight {
    Currency,     // 零售付款币种输入: F12
    Return,       // 零售退货: F11
    Discount,     // 零售折扣输入: F9, F10
    Salesperson,  // 零售营业员输入: the keypad /
    PrintReceipt, // 零售小票打印: the receipt after a settled sale
    Card,         // 零售贵宾卡输入: guards nothing
    DeleteLine,   // 零售小票删除: guards nothing
    QueryPrint,   // 零售查询打印: guards nothing
    Void,         // 零售单作废: guards nothing
};

// The flags of the nine till rights; a flag never set is refused.
class TillRights {
public:
    static constexpr int Count = 9;
    // The function name (FzUserQx.XTMC) of a right.
    static QString name(TillRight right);

    bool granted(TillRight right) const { return m_flags[int(right)]; }
    void clear() { m_flags.fill(false); }
    // SetQx: a row of one of the nine names grants (SecCX not 0) or refuses (0) its right; any
    // other name changes nothing.
    void SetQx(const QString &xtmc, int secCX);

private:
    std::array<bool, Count> m_flags{};
};

// The display receipt number of a machine, as GetLsdh gives it.
struct TillReceiptNumber {
    QString number;        // empty when the machine has no row
    QString machine;       // the machine code to use from now on (LSQZ as stored)
    bool overflow = false; // the successor had more than 9 digits: show "编号溢出"
};

// The till's reads of its tables. Nothing here writes: the till tables are kept outside the
// program, but for the receipt counter LSDH, which settling a sale advances.
class TillConfiguration {
public:
    explicit TillConfiguration(const Database &db) : m_db(db) {}

    // The settings walk over the rows loaded when the program started, in their order, each
    // with the values it holds in the database now (a row removed since is skipped, a row
    // added since is not among them). Names are compared ignoring letter case; a later row of
    // one name wins.
    TillSettings readSettings(const QList<PosSettingRow> &loaded) const;
    // The same walk over rows as they are given.
    static TillSettings settingsFrom(const QList<PosSettingRow> &rows);

    // GetLsdh: the machine's XSPOS_SZ row gives its trimmed code followed by LSDH + 1 in 9
    // digits. Without a row the number is empty and the machine code stays.
    TillReceiptNumber GetLsdh(const QString &machine) const;
    // FormatBh: the number zero-padded to the width; more digits than the width give
    // "溢出编号" (and `overflow`).
    static QString FormatBh(qint64 number, int width, bool *overflow = nullptr);

    // The payment currencies in HBDM order.
    QList<PaymentCurrency> currencies() const;

    // IniQx: the nine flags cleared, then set from the rights rows of the operator's group in
    // SXH order (a later row of one name wins).
    TillRights IniQx(const QString &userName) const;

private:
    const Database &m_db;
};

// The current payment currency: the first one after a load, F12 steps on and wraps around.
// Without currencies the name and rate stay as they were (empty and 0 at first).
class PaymentCurrencies {
public:
    // IniPosGrid's part: the currencies read again, the first made current.
    void load(const QList<PaymentCurrency> &list);
    // NextHb.
    void next();

    QString Str_Hbmc() const { return m_name; }
    double Sng_Hl() const { return m_rate; }

private:
    void take(int index);

    QList<PaymentCurrency> m_list;
    int m_index = -1;
    QString m_name;
    double m_rate = 0;
};

} // namespace jxc
