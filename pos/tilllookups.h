#pragma once

#include "pos/tillreceipt.h"

#include <QString>

#include <optional>

namespace jxc {

class Database;

// A staff row found by its number (JcxxZy).
struct TillStaff {
    QString GZBH;
    QString ZYXM; // a missing name shows empty
};

// A customer row found by its card number (JcxxKH).
struct TillCustomer {
    QString KHBH;
    QString KHMC;
};

// The till's look-ups. Every typed text is a bound value, compared as typed (untrimmed).
class TillLookups {
public:
    explicit TillLookups(const Database &db) : m_db(db) {}

    // The goods row with that bar code (SPTM); of several, the first entered.
    std::optional<TillGoods> goodsByBarCode(const QString &barCode) const;
    // The goods row of that code (PartNumber).
    std::optional<TillGoods> goodsByCode(const QString &code) const;
    // OpenZyRs: the staff row of that number, first by GZBH.
    std::optional<TillStaff> OpenZyRs(const QString &number) const;
    // The customer row of that card number (KHBH).
    std::optional<TillCustomer> customerByCard(const QString &card) const;

private:
    std::optional<TillGoods> goods(const QString &column, const QString &value) const;

    const Database &m_db;
};

} // namespace jxc
