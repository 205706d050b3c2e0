/*
 * Keeps a read's SQL, parameters and resulting rows together, so that a later save can run the
 * same read again and compare its result row by row with what was shown.
 */
#include "core/shownrows.h"

#include "core/recordchanged.h"

namespace jxc {

ShownRows::ShownRows(const Database &db, const QString &sql, const QVariantList &params)
    : m_sql(sql), m_params(params), m_rows(db.select(sql, params)), m_shown(true)
{
}

Rows ShownRows::select(const Database &db, const QString &sql, const QVariantList &params, ShownRows *keep)
{
    if (!keep)
        return db.select(sql, params);
    *keep = ShownRows(db, sql, params);
    return keep->rows();
}

bool ShownRows::changed(const Database &db) const
{
    if (!m_shown)
        return false;
    const Rows stored = db.select(m_sql, m_params);
    // Rows are compared by position, so the same rows arriving in another order count as changed.
    if (stored.size() != m_rows.size())
        return true;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (!sameRow(stored[i], m_rows[i]))
            return true;
    }
    return false;
}

void ShownRows::refuseChanged(const Database &db) const
{
    if (changed(db))
        throw RecordChanged();
}

ShownRows ShownRows::readAgain(const Database &db) const
{
    return m_shown ? ShownRows(db, m_sql, m_params) : ShownRows();
}

bool ShownRows::sameRow(const Row &a, const Row &b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        const QVariant x = a.value(i);
        const QVariant y = b.value(i);
        // Two NULLs match; a NULL and a value never do, not even 0 or an empty string; otherwise
        // QVariant equality decides.
        if (x.isNull() != y.isNull() || (!x.isNull() && x != y))
            return false;
    }
    return true;
}

} // namespace jxc
