/*
 * Checks a report template against the database catalogue and turns it into SQL that reads only
 * the columns the template uses. plan() walks the template's source and then every field in every
 * band through a Checker. Any unknown or misused name throws ReportError. The walk builds one
 * QueryPlan for the main record, one for its lines and one for each first-row table, plus the kind
 * of each column a field uses. ReportDataReader::check runs plan() only for these errors; read
 * runs it again, reads the first-row tables, and then, for each selected record, runs the lines
 * statement with that record's key. ReportRecord stores every value under a lower-cased
 * "table.column" key.
 */
#include "reportdata.h"

#include "reporterror.h"

#include "core/sqldialect.h"
#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace jxc {

namespace {

// Both parts are lower-cased, so names written in any case meet: ("Xs_xsd", "XSDH") and ("xs_xsd",
// "xsdh") both give "xs_xsd.xsdh".
QString keyOf(const QString &table, const QString &column)
{
    return table.toLower() + u'.' + column.toLower();
}

// Names reach this function after they have matched the identifier pattern and the catalogue, in
// Checker or in read().
QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// The tables of one statement: the main table as t0 and its lookups as t1, t2 …, each with the
// columns the template uses.
struct QueryPlan {
    // tables[0] is the main table and leaves both join fields empty; each later entry is a lookup
    // joined to it.
    struct Table {
        QString name;
        QString joinColumn; // lookups: their key column
        QString fromColumn; // lookups: the main table's column holding the key
        QStringList columns;
    };
    // Each table's position gives its alias tN and fixes the order in which record() reads the
    // result columns.
    QList<Table> tables;

    // Adds the column once, compared without case, to the named table. A table that is not in the
    // plan is ignored, so every caller first makes sure the table is there.
    void need(const QString &table, const QString &column)
    {
        for (Table &t : tables)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
                if (!t.columns.contains(column, Qt::CaseInsensitive))
                    t.columns.append(column);
                return;
            }
    }
    bool has(const QString &table) const
    {
        for (const Table &t : tables)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // SELECT t0."A", t1."B" FROM "T" t0 LEFT JOIN "L" t1 ON t1."K" = t0."F" WHERE t0."W" = ? ORDER BY t0."O"
    QString sql(const QString &whereColumn, const QString &orderColumn) const
    {
        QStringList select;
        QString from = quoted(tables[0].name) + QStringLiteral(" t0");
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const Table &t = tables[i];
            // A lookup that the template never reads gets neither SELECT terms nor a join.
            // record() skips it the same way, so the column positions stay aligned.
            if (i > 0 && t.columns.isEmpty())
                continue;
            const QString alias = QStringLiteral("t%1").arg(i);
            for (const QString &c : t.columns)
                select.append(alias + u'.' + quoted(c));
            if (i > 0)
                from += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = t0.%4")
                            .arg(quoted(t.name), alias, quoted(t.joinColumn), quoted(t.fromColumn));
        }
        // The WHERE value is bound through the "?" placeholder. The order term is built by
        // SqlDialect::orderTerm from t0's order column.
        return QStringLiteral("SELECT %1 FROM %2 WHERE t0.%3 = ? ORDER BY %4")
            .arg(select.join(QStringLiteral(", ")), from, quoted(whereColumn),
                 SqlDialect::orderTerm(QStringLiteral("t0.") + quoted(orderColumn)));
    }

    // Reads a result row back by the same walk as sql().
    ReportRecord record(const Row &row) const
    {
        ReportRecord r;
        // i counts result columns across the tables in the order sql() wrote them. With t0
        // selecting A and B and t1 selecting C, row values 0, 1 and 2 go to A, B and C.
        int i = 0;
        for (qsizetype t = 0; t < tables.size(); ++t) {
            if (t > 0 && tables[t].columns.isEmpty())
                continue;
            for (const QString &c : tables[t].columns)
                r.set(tables[t].name, c, row.value(i++));
        }
        return r;
    }
};

// Every failed check throws ReportError naming the template file. A name must also be a plain
// identifier, which is what lets it be quoted straight into a statement.
class Checker {
public:
    Checker(const Database &db, const ReportTemplate &tpl) : m_db(db), m_tpl(tpl) {}

    [[noreturn]] void fail(const QString &what) const
    {
        throw ReportError(
            QStringLiteral("报表模板文件 %1 有误：%2").arg(QDir::toNativeSeparators(m_tpl.fileName), what));
    }

    void table(const QString &name) const
    {
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // Because of the short-circuit, a name that fails the pattern is rejected before the
        // catalogue is asked about it.
        if (!re.match(name).hasMatch() || !m_db.hasTable(name))
            fail(QStringLiteral("数据库中没有表“%1”").arg(name));
    }

    ColumnKind column(const QString &table, const QString &column) const
    {
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        const ColumnInfo info = m_db.column(table, column);
        // An Unknown kind means the catalogue has no such column. The returned kind is used for
        // the format check and stored for formatting later.
        if (!re.match(column).hasMatch() || info.kind == ColumnKind::Unknown)
            fail(QStringLiteral("表“%1”中没有字段“%2”").arg(table, column));
        return info.kind;
    }

private:
    const Database &m_db;
    const ReportTemplate &m_tpl;
};

// Decides whether a field's format suits its column kind; sum is true for {sum} fields. Automatic
// and text formats accept any column unless it is summed, and then only money, quantity and
// integer columns. Date and flag formats never accept a sum. The money, quantity and integer
// formats do accept one on a column of a matching kind.
bool formatFits(FieldFormat format, ColumnKind kind, bool sum)
{
    switch (format) {
    case FieldFormat::Auto:
    case FieldFormat::Text:
        return !sum || kind == ColumnKind::Money || kind == ColumnKind::Quantity || kind == ColumnKind::Integer;
    case FieldFormat::Money:
    case FieldFormat::Money4:
    case FieldFormat::Capital:
        return kind == ColumnKind::Money;
    case FieldFormat::Quantity:
        return kind == ColumnKind::Quantity || kind == ColumnKind::Integer;
    case FieldFormat::Integer:
        return kind == ColumnKind::Integer || kind == ColumnKind::Flag;
    case FieldFormat::Date:
        return !sum && (kind == ColumnKind::Date || kind == ColumnKind::DateTime);
    case FieldFormat::Flag:
        return !sum && (kind == ColumnKind::Flag || kind == ColumnKind::Integer);
    }
    // Reached only by a format value that none of the listed cases covers, which is refused.
    return false;
}

// The statements' plans, built while checking, so that reading selects exactly what is used.
struct Plans {
    // Statement for the selected record together with its lookups.
    QueryPlan record;
    // Statement for the record's lines; it stays without tables when the template has no lines
    // table.
    QueryPlan lines;
    // One single-table plan per first-row table. These are read with no WHERE clause.
    QList<QueryPlan> firstRows;
    // The kind of each column a field uses, keyed as keyOf builds keys, handed on to ReportData
    // for formatting.
    QHash<QString, ColumnKind> kinds;
};

// Checks run in this order: main table and key, record lookups, lines table with its link and
// order columns, line lookups, first-row tables, and then every field in every band. The first
// failure throws.
Plans plan(const Database &db, const ReportTemplate &tpl)
{
    const Checker check(db, tpl);
    const ReportSource &s = tpl.source;
    Plans p;

    // A lookup must be a table not yet in this plan. Its key column must exist in the lookup table
    // and its from column in the main table. The from column is added to the main table's selected
    // columns.
    auto addLookups = [&](QueryPlan &plan, const QString &mainTable, const QList<ReportLookup> &lookups) {
        for (const ReportLookup &l : lookups) {
            check.table(l.table);
            if (plan.has(l.table))
                check.fail(QStringLiteral("表“%1”在同一处用了两次").arg(l.table));
            check.column(l.table, l.column);
            check.column(mainTable, l.from);
            plan.tables.append({l.table, l.column, l.from, {}});
            plan.need(mainTable, l.from);
        }
    };

    check.table(s.table);
    check.column(s.table, s.key);
    // The key is always selected, because read() uses its value to fetch the record's lines.
    p.record.tables.append({s.table, {}, {}, {s.key}});
    addLookups(p.record, s.table, s.lookups);
    if (!s.linesTable.isEmpty()) {
        check.table(s.linesTable);
        check.column(s.linesTable, s.linesLink);
        check.column(s.linesTable, s.linesOrder);
        // The lines plan starts with no columns. Fields add theirs, and the link column is added
        // after the bands.
        p.lines.tables.append({s.linesTable, {}, {}, {}});
        addLookups(p.lines, s.linesTable, s.lineLookups);
    }
    for (const QString &t : s.firstRowTables) {
        check.table(t);
        // A first-row table may not also appear in the record or lines plans, so each table
        // belongs to exactly one plan.
        if (p.record.has(t) || p.lines.has(t))
            check.fail(QStringLiteral("表“%1”在同一处用了两次").arg(t));
        QueryPlan single;
        single.tables.append({t, {}, {}, {}});
        p.firstRows.append(single);
    }

    // Gives the plan when it holds the table and null otherwise, so the search below can chain on
    // !target.
    auto inPlan = [](QueryPlan &plan, const QString &table) { return plan.has(table) ? &plan : nullptr; };
    const QList<std::pair<const ReportBand *, QString>> bands{{&tpl.pageHeader, QStringLiteral("pageHeader")},
                                                              {&tpl.columnHeader, QStringLiteral("columnHeader")},
                                                              {&tpl.detail, QStringLiteral("detail")},
                                                              {&tpl.summary, QStringLiteral("summary")},
                                                              {&tpl.pageFooter, QStringLiteral("pageFooter")}};
    for (const auto &[band, bandName] : bands) {
        const bool isDetail = band == &tpl.detail;
        for (const ReportItem &item : band->items)
            for (const TextPart &part : item.parts) {
                if (!part.field)
                    continue;
                const FieldRef &f = *part.field;
                const QString shown = QStringLiteral("{%1}").arg(f.spec);
                // {LineNo} is refused outside the detail band. Page, pages, today and user fields
                // need no data and skip the remaining checks.
                if (f.source == FieldRef::Source::LineNo && !isDetail)
                    check.fail(QStringLiteral("%1 只能用在明细行（%2）").arg(shown, bandName));
                if (f.source != FieldRef::Source::Column && f.source != FieldRef::Source::Sum)
                    continue;
                check.table(f.table);
                const ColumnKind kind = check.column(f.table, f.column);
                QueryPlan *target = nullptr;
                // A sum may only total a column of the lines table itself, never a column of a
                // lookup table.
                if (f.source == FieldRef::Source::Sum) {
                    if (s.linesTable.compare(f.table, Qt::CaseInsensitive) != 0)
                        check.fail(QStringLiteral("%1 只能合计明细表“%2”的字段").arg(shown, s.linesTable));
                    target = &p.lines;
                } else {
                    // The search looks first in the record plan, then in the lines plan (detail
                    // band only), then in the first-row tables. A lines-table column placed in the
                    // page header is therefore not found and fails.
                    target = inPlan(p.record, f.table);
                    if (!target && isDetail)
                        target = inPlan(p.lines, f.table);
                    if (!target)
                        for (QueryPlan &single : p.firstRows)
                            if (single.has(f.table))
                                target = &single;
                    if (!target)
                        check.fail(
                            QStringLiteral("%1 用的表“%2”不在这张报表的数据中（%3）").arg(shown, f.table, bandName));
                }
                if (!formatFits(f.format, kind, f.source == FieldRef::Source::Sum))
                    check.fail(QStringLiteral("%1 的格式与字段类型不符").arg(shown));
                // This call is what puts the column into a statement; a column no field reaches is
                // never selected.
                target->need(f.table, f.column);
                p.kinds.insert(keyOf(f.table, f.column), kind);
            }
    }
    // The link column is always selected into each line record, whether or not a field shows it.
    if (!s.linesTable.isEmpty())
        p.lines.need(s.linesTable, s.linesLink);
    return p;
}

} // namespace

QVariant ReportRecord::value(const QString &table, const QString &column) const
{
    // A pair that was never set yields an invalid QVariant, which formatValue prints as empty
    // text.
    return m_values.value(keyOf(table, column));
}

void ReportRecord::set(const QString &table, const QString &column, const QVariant &value)
{
    m_values.insert(keyOf(table, column), value);
}

ColumnKind ReportData::kind(const QString &table, const QString &column) const
{
    // Columns that no field uses report Unknown.
    return kinds.value(keyOf(table, column), ColumnKind::Unknown);
}

void ReportDataReader::check(const ReportTemplate &tpl) const
{
    // The plans are built only for their checks, and the result is dropped.
    plan(m_db, tpl);
}

ReportData ReportDataReader::read(const ReportTemplate &tpl, const RecordSelection &selection) const
{
    const Plans p = plan(m_db, tpl);
    const QString shown = QDir::toNativeSeparators(tpl.fileName);
    // The selection must name the template's main table (compared without case), because the
    // record statement is built over that table.
    if (selection.table.compare(tpl.source.table, Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("报表模板文件 %1 打印的是表“%2”的记录，不能打印表“%3”的记录")
                              .arg(shown, tpl.source.table, selection.table));
    // The selection column is not part of the template, so it is checked here against the pattern
    // and the catalogue before it goes into the WHERE clause.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(selection.column).hasMatch() ||
        m_db.column(selection.table, selection.column).kind == ColumnKind::Unknown)
        throw ReportError(QStringLiteral("表“%1”中没有字段“%2”").arg(selection.table, selection.column));

    ReportData data;
    data.kinds = p.kinds;
    for (const QueryPlan &single : p.firstRows) {
        // A first-row table whose columns no field reads is not queried.
        if (single.tables[0].columns.isEmpty())
            continue;
        QStringList cols;
        for (const QString &c : single.tables[0].columns)
            cols.append(quoted(c));
        // The first row entered, as the program reads the company row elsewhere.
        const auto row = m_db.selectOne(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                            .arg(cols.join(QStringLiteral(", ")), quoted(single.tables[0].name)));
        // When the table has no row, its values stay unset and its fields print empty.
        if (row)
            for (qsizetype i = 0; i < single.tables[0].columns.size(); ++i)
                data.firstRows.set(single.tables[0].name, single.tables[0].columns[i], row->value(int(i)));
    }

    // Records are filtered on the selection's column but ordered by the template's key, so several
    // matches come in key order.
    const QString recordSql = p.record.sql(selection.column, tpl.source.key);
    const QString linesSql =
        tpl.source.linesTable.isEmpty() ? QString() : p.lines.sql(tpl.source.linesLink, tpl.source.linesOrder);
    // Each matching main row becomes one entry. Its lines are fetched by binding that row's key
    // value to the lines' link column, which runs one statement per entry.
    for (const Row &row : m_db.select(recordSql, {selection.value})) {
        ReportEntry entry;
        entry.record = p.record.record(row);
        if (!linesSql.isEmpty()) {
            const QVariant link = entry.record.value(tpl.source.table, tpl.source.key);
            for (const Row &line : m_db.select(linesSql, {link}))
                entry.lines.append(p.lines.record(line));
        }
        data.entries.append(entry);
    }
    // A selection that finds no record is an error, not an empty document.
    if (data.entries.isEmpty())
        throw ReportError(
            QStringLiteral("没有找到要打印的记录（%1 为“%2”）").arg(selection.column, selection.value.toString()));
    return data;
}

} // namespace jxc
