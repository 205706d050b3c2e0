/*
 * Drives a lookup window. load() reads the definition and, unless Bo_SysDx is set, runs GridBrsh.
 * GridBrsh resets the marks and the current row, then reopens the rows under Cur_WHERE. Cells are
 * formatted by column type. click() and ok() append picked rows to C_FrmCol_GetIndex according to
 * Int_MSelect, and applyCriteria changes the filter and then queries again.
 */
#include "controls/lookuplist.h"

#include "core/appstate.h"
#include "core/valuehelpers.h"

#include <QLocale>
#include <QStringList>

namespace jxc {

LookupList::LookupList(AppState &app, QObject *parent) : QObject(parent), m_app(app), m_rows(app.db()) {}

QString LookupList::load()
{
    m_def = LookupDefinition::load(m_app.db(), CXMC);
    if (m_app.Bo_SysDx)
        return QString();
    return GridBrsh();
}

QString LookupList::GridBrsh()
{
    m_rows.clear();
    m_marked.clear();
    m_currentRow = 0;
    // This is emitted before the query, so the grid drops its old rows even when open() throws.
    emit rowsChanged();
    if (m_def.columns.isEmpty())
        return QStringLiteral("请选择显示项目");
    QStringList names;
    for (const LookupColumn &c : m_def.columns)
        names.append(c.sqlName());
    // Without a query name no FROM text is added, and the statement is the select list alone.
    const QString from = CXMC.isEmpty() ? QString() : QStringLiteral(" From ") + m_def.JoinStr + u' ';
    m_rows.open(names.join(QStringLiteral(", ")), from, Cur_WHERE, F_Order, Str_Key);
    emit rowsChanged();
    if (m_rows.rowCount() == 0)
        return QStringLiteral("无查询记录");
    return QString();
}

QString LookupList::cellText(int row, int column) const
{
    // Rows and columns count from 1, so row 0 (the header) or column 0 gives an empty text.
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount())
        return QString();
    const QVariant v = m_rows.record(row - 1).value(column - 1);
    if (v.isNull() || !v.isValid() || v.toString().isEmpty())
        return QString();
    const LookupColumn &c = m_def.columns[column - 1];
    // A column named XB, in any letter case, shows 男 for a nonzero value and 女 for zero.
    if (c.FieldName.compare(QLatin1String("XB"), Qt::CaseInsensitive) == 0)
        return v.toInt() != 0 ? QStringLiteral("男") : QStringLiteral("女");
    if (c.FieldType == FieldTypeDate || c.kind == ColumnKind::Date || c.kind == ColumnKind::DateTime) {
        // Only the first ten characters are parsed, so "2004-09-23 10:00" shows as a date; text
        // that does not parse is shown as stored.
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? DateText(d) : v.toString();
    }
    if (c.FieldType == FieldTypeCurrency) {
        // Money columns hold stored units and go through Currency::fromDb; other currency-type
        // columns are read as plain values by NzCur.
        const Currency amount = c.kind == ColumnKind::Money ? Currency::fromDb(v) : NzCur(v);
        return FmtMoney4(QVariant::fromValue(amount));
    }
    if (v.metaType().id() == QMetaType::Double)
        return PlainNumber(v.toDouble());
    return v.toString();
}

void LookupList::setCurrentRow(int row)
{
    // Row 0 is allowed: it puts the current row on the header, and pickedKey() then returns an
    // invalid value.
    if (row >= 0 && row <= rowCount())
        m_currentRow = row;
}

bool LookupList::click(int row)
{
    if (row < 1 || row > rowCount())
        return false;
    m_currentRow = row;
    switch (Int_MSelect) {
    case 2:
        // In mode 2 a click toggles the mark. remove() fails for an unmarked row, which is then
        // marked, and the window stays open.
        if (!m_marked.remove(row))
            m_marked.insert(row);
        emit rowsChanged();
        return false;
    case 1:
        C_FrmCol_GetIndex.append(row);
        return true;
    case 4:
        emit BrushCx();
        return true;
    default:
        return false;
    }
}

void LookupList::ok()
{
    switch (Int_MSelect) {
    case 2:
        // Marked rows are appended in grid order, from 1 up, not in the order they were marked.
        for (int r = 1; r <= rowCount(); ++r)
            if (m_marked.contains(r))
                C_FrmCol_GetIndex.append(r);
        break;
    case 1:
        if (m_currentRow > 0)
            C_FrmCol_GetIndex.append(m_currentRow);
        break;
    case 4:
        emit BrushCx();
        break;
    default:
        break;
    }
}

void LookupList::cancel()
{
    // Mode 0 tells the caller that nothing was picked; entries already in C_FrmCol_GetIndex are
    // left as they are.
    Int_MSelect = 0;
}

QVariant LookupList::pickedKey() const
{
    return m_currentRow > 0 ? m_rows.key(m_currentRow - 1) : QVariant();
}

QString LookupList::applyCriteria(const CriteriaResult &criteria)
{
    C_where = criteria.text;
    // A search with SQL narrows the filter already in force, so successive searches stack. A
    // search without SQL returns to Old_Where, unless no filter is in force at all.
    if (!criteria.sql.isEmpty())
        Cur_WHERE = Cur_WHERE.narrowedBy(criteria.sql, criteria.params);
    else if (!Cur_WHERE.isEmpty())
        Cur_WHERE = Old_Where;
    return GridBrsh();
}

} // namespace jxc
