/*
 * Loads a lookup definition: its listed columns in SX order from SYS_BBCX4 and its FROM text from
 * SYS_BBCX1. It also finds a column by the caption the criteria builder shows.
 */
#include "controls/lookupdefinition.h"

#include "controls/sqltext.h"

namespace jxc {

LookupDefinition LookupDefinition::load(const Database &db, const QString &name)
{
    LookupDefinition def;
    def.BbcxName = name;
    const Rows rows = db.select(QStringLiteral("SELECT FieldName, CfieldName, TableName, CTableName, FieldType "
                                               "FROM SYS_BBCX4 WHERE BbcxName = ? AND Selected > 0 ORDER BY SX"),
                                {name});
    for (const Row &r : rows) {
        LookupColumn c;
        // Table and field names are trimmed before the identifier check, so padded stored names
        // pass; the Chinese names are kept as stored and go into caption() unchanged.
        c.FieldName = r.value(0).toString().trimmed();
        c.CfieldName = r.value(1).toString();
        c.TableName = r.value(2).toString().trimmed();
        c.CTableName = r.value(3).toString();
        c.FieldType = r.value(4).toInt();
        // One bad name refuses the whole definition, because the names are later joined into
        // statements as text.
        if (!sqltext::isIdentifier(c.FieldName) || !sqltext::isIdentifier(c.TableName))
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("查询定义 %1 的字段名无效：%2.%3").arg(name, c.TableName, c.FieldName));
        // The storage kind is taken from the schema here, so cell formatting can use it later
        // without asking the schema again.
        c.kind = db.column(c.TableName, c.FieldName).kind;
        def.columns.append(c);
    }
    // With an empty name no FROM text is read, and JoinStr stays empty.
    if (!name.isEmpty())
        def.JoinStr = db.scalar(QStringLiteral("SELECT JoinStr FROM SYS_BBCX1 WHERE BbcxName = ?"), {name}).toString();
    return def;
}

int LookupDefinition::indexOfCaption(const QString &caption) const
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].caption() == caption)
            return int(i);
    return -1;
}

} // namespace jxc
