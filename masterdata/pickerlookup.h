#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

namespace jxc {

class Database;

enum class PickerKind { Customer, Supplier, Goods };

// What the customer, supplier and goods pickers differ in.
struct PickerSpec {
    PickerKind kind;
    QString table;      // JcxxKH, JcxxCS, BOMPM
    QString keyField;   // KHBH, CSBH, PartNumber
    QString lookupName; // the lookup definition the browse button lists
    QString order;      // the list's order
    // Customers and suppliers look a typed code up when the box loses the focus; goods do not.
    bool looksUpTypedCode = false;
    QString notFoundMessage;

    // "Table.Column" of the key, as the lookup list takes it.
    QString qualifiedKey() const { return table + u'.' + keyField; }

    static const PickerSpec &of(PickerKind kind);
};

// One row of the staff list: code, name and department.
struct StaffListRow {
    QString GZBH;
    QString ZYXM;
    QString BMMC;

    friend bool operator==(const StaffListRow &, const StaffListRow &) = default;
};

// The reads behind the pickers.
class PickerLookup {
public:
    explicit PickerLookup(const Database &db) : m_db(db) {}

    // The whole row of the partner or goods item with this code (the database compares codes
    // without regard to letter case); nullopt when none is on file.
    std::optional<QSqlRecord> find(const PickerSpec &spec, const QVariant &code) const;

    // Every member of staff in code order; a NULL text reads as an empty one.
    QList<StaffListRow> staffList() const;

private:
    const Database &m_db;
};

} // namespace jxc
