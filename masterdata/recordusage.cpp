/*
 * Lists, for each master file, the tables and columns that name its codes, and checks whether a
 * code appears in any of them. The delete guard in RecordFile uses this check. Voucher rows hold
 * customers and suppliers in one column, so a side column and value tell them apart.
 */
#include "masterdata/recordusage.h"

#include "core/database.h"

namespace jxc {

namespace recorduses {

QList<RecordUse> goods()
{
    return {{QStringLiteral("Xs_xsdmx"), QStringLiteral("SPBH"), {}, {}},
            {QStringLiteral("Cg_jhdmx"), QStringLiteral("SPBH"), {}, {}},
            {QStringLiteral("Kc_kczz"), QStringLiteral("SPBH"), {}, {}}};
}

QList<RecordUse> customers()
{
    return {{QStringLiteral("Xs_xsd"), QStringLiteral("KHBH"), {}, {}},
            {QStringLiteral("FzCw_Pzk"), QStringLiteral("KHBH"), QStringLiteral("PZXZ"), QStringLiteral("应收凭证")}};
}

QList<RecordUse> suppliers()
{
    return {{QStringLiteral("Cg_jhd"), QStringLiteral("CSBH"), {}, {}},
            {QStringLiteral("FzCw_Pzk"), QStringLiteral("KHBH"), QStringLiteral("PZXZ"), QStringLiteral("应付凭证")}};
}

QList<RecordUse> staff()
{
    return {{QStringLiteral("Xs_xsd"), QStringLiteral("GZBH"), {}, {}},
            {QStringLiteral("Cg_jhd"), QStringLiteral("GZBH"), {}, {}},
            {QStringLiteral("FzCw_Pzk"), QStringLiteral("GZBH"), {}, {}}};
}

} // namespace recorduses

bool isRecordInUse(const Database &db, const QList<RecordUse> &uses, const QVariant &code)
{
    for (const RecordUse &use : uses) {
        // A database made before a document table existed has no documents of that kind.
        if (!db.hasTable(use.table))
            continue;
        // Table and column names come from the fixed lists above; only values are bound.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + use.table + QStringLiteral(" WHERE ") + use.column +
                      QStringLiteral(" = ?");
        QVariantList params{code};
        // Only voucher entries give a side, e.g. PZXZ = 应收凭证 for customers.
        if (!use.sideColumn.isEmpty()) {
            sql += QStringLiteral(" AND ") + use.sideColumn + QStringLiteral(" = ?");
            params.append(use.sideValue);
        }
        // The first table with a matching row ends the search.
        if (db.scalar(sql, params).toInt() > 0)
            return true;
    }
    return false;
}

} // namespace jxc
