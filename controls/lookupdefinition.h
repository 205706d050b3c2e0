#pragma once

#include "core/database.h"

#include <QList>
#include <QString>

namespace jxc {

// Field type codes of the lookup definitions.
enum LookupFieldType {
    FieldTypeFlag = 1,
    FieldTypeCurrency = 5,
    FieldTypeDouble = 7,
    FieldTypeDate = 8,
    FieldTypeText = 10
};

// One listed column of a lookup definition (a SYS_BBCX4 row with Selected > 0).
struct LookupColumn {
    QString FieldName;
    QString CfieldName;
    QString TableName;
    QString CTableName;
    int FieldType = FieldTypeText;
    // How the database stores the column (money in ten-thousandths, dates as text …); Unknown
    // for a column the schema does not declare.
    ColumnKind kind = ColumnKind::Unknown;

    // As the criteria builder shows it: 商品档案.货品编号.
    QString caption() const { return CTableName + QLatin1Char('.') + CfieldName; }
    // As it goes into a statement: BOMPM.PartNumber.
    QString sqlName() const { return TableName + QLatin1Char('.') + FieldName; }
};

// A lookup definition: the FROM text of its SYS_BBCX1 row and its listed columns in SX order.
// The FROM text is a seed row and trusted as it is; table and field names must be plain
// identifiers, or the definition is refused.
struct LookupDefinition {
    QString BbcxName;
    QString JoinStr; // empty when SYS_BBCX1 has no row of the name
    QList<LookupColumn> columns;

    static LookupDefinition load(const Database &db, const QString &name);

    // The first column whose caption is `caption`; -1 when none.
    int indexOfCaption(const QString &caption) const;
};

} // namespace jxc
