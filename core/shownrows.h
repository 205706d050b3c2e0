#pragma once

#include "core/database.h"

namespace jxc {

// The rows a window showed, as one read gave them, with that read: a save over them can tell
// whether another workstation stored a change since. Inside the save's transaction, under the
// write lock, the read runs again and every row and value must still be as shown; otherwise the
// save writes nothing (refuseChanged throws RecordChanged) and the window shows what is stored.
//
// The read holds what the save would overwrite, in a fixed order: a column the save leaves alone
// may change elsewhere without refusing it.
//
// Usage: the store's read keeps its rows for the window (ShownRows::select with `keep`), the
// window holds on to them while it shows them, and the store's save is handed them back.
class ShownRows {
public:
    // Nothing shown: a save handed this compares nothing.
    ShownRows() = default;
    // Runs the read now.
    ShownRows(const Database &db, const QString &sql, const QVariantList &params = {});

    // Runs the read and returns its rows; when `keep` is given it keeps them, with the read.
    static Rows select(const Database &db, const QString &sql, const QVariantList &params, ShownRows *keep);

    const Rows &rows() const { return m_rows; }
    // Whether a read was kept.
    bool isShown() const { return m_shown; }

    // Whether the rows as stored now differ from those shown: a row more or fewer, or any value.
    // False when nothing was shown.
    bool changed(const Database &db) const;
    // Throws RecordChanged when changed(): for a save, inside its transaction, before it writes.
    void refuseChanged(const Database &db) const;
    // The same read run again: for a save whose window goes on showing the rows, inside its
    // transaction once it has written, to be kept when it commits. Nothing when nothing was shown.
    ShownRows readAgain(const Database &db) const;

    // Whether two rows hold the same values column by column; NULL equals only NULL. Both come
    // from the same engine and columns, so equal values arrive alike.
    static bool sameRow(const Row &a, const Row &b);

private:
    QString m_sql;
    QVariantList m_params;
    Rows m_rows;
    bool m_shown = false;
};

} // namespace jxc
