/*
 * Keeps a keyed cursor over one table. open() reads only the keys of the matching rows. The
 * current row's fields are read on first access, together with the written table's own columns, so
 * a save can detect a change made by another workstation. AddNew and Edit start collecting pending
 * values through setValue, setMemo and put, and Update writes them as an INSERT or an UPDATE and
 * refreshes the key list. Moves only change the position and call invalidate, so the next read
 * fetches afresh; saveState and restoreState copy the cursor with its pending edits.
 */
#include "controls/recordset.h"

#include "controls/keyreader.h"
#include "core/database.h"
#include "core/shownrows.h"
#include "core/valuehelpers.h"

#include <QStringList>

namespace jxc {

RecordSet::RecordSet(Database &db) : m_db(db) {}

void RecordSet::open(const QString &selectFrom, const SqlFilter &where, const QString &order, const QString &keyField)
{
    // All checks run before any read, so a refused key, statement or table leaves the open set as
    // it was.
    const auto key = sqltext::splitQualified(keyField);
    if (!key.isValid())
        throw DbError(DbErrorKind::Other, QStringLiteral("记录集的关键字段无效：%1").arg(keyField));
    const auto parts = sqltext::splitSelectFrom(selectFrom);
    if (!parts.isValid())
        throw DbError(DbErrorKind::Other, QStringLiteral("记录集的查询语句无效：%1").arg(selectFrom));
    if (m_db.columns(key.table).isEmpty())
        throw DbError(DbErrorKind::Other, QStringLiteral("没有数据表：%1").arg(key.table));

    const QString sql = QStringLiteral("SELECT ") + key.text() + u' ' + parts.from + where.sql + u' ' + order;
    QVariantList keys = readFirstColumn(m_db, sql, where.params);

    // State is replaced only after the keys are read, so a query that throws keeps the previous
    // set.
    m_parts = parts;
    m_key = key;
    m_keys = std::move(keys);
    // -1 marks an empty set; otherwise the cursor starts on the first key.
    m_pos = m_keys.isEmpty() ? -1 : 0;
    m_editMode = EditMode::None;
    m_pending.clear();
    m_open = true;
    invalidate();
}

void RecordSet::MoveFirst()
{
    m_pos = m_keys.isEmpty() ? -1 : 0;
    invalidate();
}

void RecordSet::MoveLast()
{
    m_pos = m_keys.isEmpty() ? -1 : int(m_keys.size()) - 1;
    invalidate();
}

void RecordSet::MoveNext()
{
    // The position can reach the key count, one past the last key; MovePrevious can likewise reach
    // -1.
    if (m_pos < m_keys.size())
        ++m_pos;
    invalidate();
}

void RecordSet::MovePrevious()
{
    if (m_pos >= 0)
        --m_pos;
    invalidate();
}

int RecordSet::AbsolutePosition() const
{
    return (IsBOF() || IsEOF()) ? -1 : m_pos;
}

void RecordSet::setAbsolutePosition(int position)
{
    // A position out of range is ignored, and the cursor stays where it was.
    if (position >= 0 && position < m_keys.size()) {
        m_pos = position;
        invalidate();
    }
}

int RecordSet::indexOfKey(const QVariant &key) const
{
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key)
            return int(i);
    return -1;
}

bool RecordSet::FindKey(const QVariant &key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        return false;
    m_pos = i;
    invalidate();
    return true;
}

QVariant RecordSet::key() const
{
    return (IsBOF() || IsEOF()) ? QVariant() : m_keys[m_pos];
}

QString RecordSet::bareName(const QString &field) const
{
    const qsizetype dot = field.lastIndexOf(u'.');
    // Both "BOMPM.PartNumber" and " PartNumber " give "PartNumber".
    return (dot >= 0 ? field.mid(dot + 1) : field).trimmed();
}

QString RecordSet::ownColumns() const
{
    QStringList names;
    // Lists every column of the key's table, each qualified by the table name, in schema order.
    for (const ColumnInfo &c : m_db.columns(m_key.table))
        names.append(m_key.table + u'.' + c.name);
    return names.join(QStringLiteral(", "));
}

const QSqlRecord *RecordSet::currentRecord() const
{
    if (IsBOF() || IsEOF())
        return nullptr;
    if (!m_current) {
        // The written table's own row rides along at the end, in the same read: what a save
        // compares with is exactly what was shown.
        const int own = int(m_db.columns(m_key.table).size());
        const QString sql = QStringLiteral("SELECT ") + m_parts.selectList + QStringLiteral(", ") + ownColumns() +
                            u' ' + m_parts.from + QStringLiteral(" WHERE ") + m_key.text() + QStringLiteral(" = ?");
        std::optional<QSqlRecord> row = m_db.selectOne(sql, {m_keys[m_pos]});
        m_shown.reset();
        if (row) {
            QSqlRecord shown = *row;
            // For example, with 5 listed and 8 own fields, the shown copy drops the first 5 fields
            // and the record drops the last 8.
            while (shown.count() > own)
                shown.remove(0);
            m_shown = std::move(shown);
            for (int i = 0; i < own; ++i)
                row->remove(row->count() - 1);
        }
        // A row deleted by another workstation since the set was opened shows empty fields.
        m_current = row.value_or(QSqlRecord());
    }
    return &*m_current;
}

bool RecordSet::changedSinceShown() const
{
    if (!m_shown || IsBOF() || IsEOF())
        return false;
    const auto stored =
        m_db.selectOne(QStringLiteral("SELECT ") + ownColumns() + QStringLiteral(" FROM ") + m_key.table +
                           QStringLiteral(" WHERE ") + m_key.text() + QStringLiteral(" = ?"),
                       {m_keys[m_pos]});
    // A missing stored row counts as unchanged here; only a row that still exists and differs
    // returns true.
    return stored && !ShownRows::sameRow(*stored, *m_shown);
}

QVariant RecordSet::value(const QString &field) const
{
    const QString name = bareName(field);
    // While editing, pending values win; in AddNew a field not yet set reads as null, not as the
    // current row's value.
    if (m_editMode != EditMode::None) {
        // Pending entries are keyed by the lower-case name, so the lookup ignores case.
        const auto it = m_pending.constFind(name.toLower());
        if (it != m_pending.constEnd())
            return it->second;
        if (m_editMode == EditMode::AddNew)
            return QVariant();
    }
    const QSqlRecord *rec = currentRecord();
    if (!rec)
        return QVariant();
    const int i = rec->indexOf(name);
    return i < 0 ? QVariant() : rec->value(i);
}

QDate RecordSet::date(const QString &field) const
{
    const QVariant v = value(field);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    // A text date is read from its first ten characters in ISO form, so "2004-09-23 08:00" gives
    // 23 Sep 2004; any other text gives an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QSqlRecord RecordSet::record() const
{
    const QSqlRecord *rec = currentRecord();
    return rec ? *rec : QSqlRecord();
}

void RecordSet::AddNew()
{
    m_pending.clear();
    m_editMode = EditMode::AddNew;
}

void RecordSet::Edit()
{
    if (IsBOF() || IsEOF())
        throw DbError(DbErrorKind::Other, QStringLiteral("没有当前记录"));
    // The current row is read now, so the shown copy that changedSinceShown compares with is in
    // place before editing starts.
    currentRecord();
    m_pending.clear();
    m_editMode = EditMode::Edit;
}

void RecordSet::setValue(const QString &field, const QVariant &value)
{
    // Every text a record bar writes comes from a box: control characters are dropped (line
    // breaks kept, as a box of several lines holds them), so the row is stored the same on both
    // engines and never fails on them after its number was taken.
    put(field, value.metaType().id() == QMetaType::QString
                   ? QVariant(withoutControlCharacters(value.toString(), ControlsKept::LineBreaks))
                   : value);
}

void RecordSet::setMemo(const QString &field, const QString &text)
{
    // Memo text keeps tabs as well as line breaks.
    put(field, withoutControlCharacters(text, ControlsKept::LineBreaksAndTabs));
}

void RecordSet::put(const QString &field, const QVariant &stored)
{
    if (m_editMode == EditMode::None)
        throw DbError(DbErrorKind::Other, QStringLiteral("记录不在编辑状态：%1").arg(field));
    const QString name = bareName(field);
    // Only columns of the key's table are accepted. The entry keeps the schema spelling for the
    // statements, and setting a field twice replaces its earlier value.
    for (const ColumnInfo &c : m_db.columns(m_key.table)) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_pending.insert(c.name.toLower(), {c.name, stored});
            return;
        }
    }
    throw DbError(DbErrorKind::Other, QStringLiteral("表 %1 没有字段 %2").arg(m_key.table, field));
}

int RecordSet::fieldWidth(const QString &field) const
{
    return m_db.column(m_key.table, bareName(field)).width;
}

void RecordSet::Update()
{
    if (m_editMode == EditMode::None)
        return;
    QStringList names;
    QVariantList values;
    // Names and values are built in the same pass, so each ? lines up with its column.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        names.append(it->first);
        values.append(it->second);
    }
    const QString keyCol = m_key.column;

    if (m_editMode == EditMode::AddNew) {
        QString sql;
        if (names.isEmpty()) {
            // With nothing set, the new row takes every column's default.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_key.table);
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks.append(QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_key.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        m_db.exec(sql, values);
        // The key exactly as stored (the table's own type), read back from the row just added.
        const QVariant newKey =
            m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = last_insert_rowid()").arg(keyCol, m_key.table));
        // The new row's key is appended and becomes the current position.
        m_keys.append(newKey);
        m_pos = int(m_keys.size()) - 1;
    } else {
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString &n : names)
                sets.append(n + QStringLiteral(" = ?"));
            // The key value goes last, to match the final ? in the WHERE clause.
            values.append(m_keys[m_pos]);
            const int n = m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                        .arg(m_key.table, sets.join(QStringLiteral(", ")), keyCol),
                                    values);
            // Zero changed rows means the row is gone; the throw comes before the clearing below,
            // so the pending edits and the edit mode remain.
            if (n == 0)
                throw DbError(DbErrorKind::Other, QStringLiteral("记录已不存在，可能已被其他工作站删除"));
            // When the key column itself was changed, its stored value is read back, so later
            // reads find the row under the new key.
            const auto keyIt = m_pending.constFind(keyCol.toLower());
            if (keyIt != m_pending.constEnd())
                m_keys[m_pos] = m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(keyCol, m_key.table),
                                            {keyIt->second});
        }
    }
    m_pending.clear();
    m_editMode = EditMode::None;
    invalidate();
}

void RecordSet::CancelUpdate()
{
    m_pending.clear();
    m_editMode = EditMode::None;
}

// Appends the key of a row stored by other code and makes it current, without reading the
// database.
void RecordSet::addStored(const QVariant &key)
{
    m_keys.append(key);
    m_pos = int(m_keys.size()) - 1;
    invalidate();
}

void RecordSet::Delete()
{
    if (IsBOF() || IsEOF())
        throw DbError(DbErrorKind::Other, QStringLiteral("没有当前记录"));
    // The position steps back one, to -1 when the first row was deleted, so MoveNext lands on the
    // row that followed the deleted one.
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_key.table, m_key.column), {m_keys[m_pos]});
    m_keys.removeAt(m_pos);
    --m_pos;
    invalidate();
}

RecordSet::State RecordSet::saveState() const
{
    // The snapshot holds the key list, position, edit state and cached rows, but not the statement
    // parts or the key field.
    return State{m_keys, m_pos, m_editMode, m_pending, m_current, m_shown};
}

void RecordSet::restoreState(const State &state)
{
    m_keys = state.keys;
    m_pos = state.pos;
    m_editMode = state.editMode;
    m_pending = state.pending;
    m_current = state.current;
    m_shown = state.shown;
}

} // namespace jxc
