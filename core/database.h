#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

namespace jxc {

// What went wrong, in the terms callers act on.
enum class DbErrorKind {
    DuplicateKey, // a unique key would be duplicated
    Locked,       // another workstation holds the file and the wait ran out
    WrongType,    // a value of the wrong type for its column ("12a" in a number)
    NotOpen,      // the file is missing or is not a database
    Other,
};

class DbError : public std::runtime_error {
public:
    DbError(DbErrorKind kind, const QString &text);
    DbErrorKind kind() const { return m_kind; }
    QString text() const { return m_text; }

private:
    DbErrorKind m_kind;
    QString m_text;
};

enum class ColumnKind { Text, Memo, Money, Quantity, Integer, Flag, Date, DateTime, Unknown };

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Unknown;
    int width = 0; // declared width of a text column; 0 when none
};

using Row = QSqlRecord;
using Rows = QList<QSqlRecord>;

// One open SQLite file, shared with other processes. Every statement binds its values; every
// read is run to the end and finished at once so that no lock outlives the call.
//
// Binding: QDate is bound as "YYYY-MM-DD", QDateTime as "YYYY-MM-DD HH:MM:SS", Currency as its
// INTEGER ten-thousandths, bool as 0/1, a null QString as '' and an invalid QVariant as NULL.
class Database {
public:
    // Opens an existing database file; a missing file is an error and is never created.
    static std::unique_ptr<Database> open(const QString &path);
    // Creates a new empty database file (for the installer and test fixtures).
    static std::unique_ptr<Database> create(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return m_path; }
    QSqlDatabase connection() const;

    Rows select(const QString &sql, const QVariantList &params = {}) const;
    std::optional<Row> selectOne(const QString &sql, const QVariantList &params = {}) const;
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    // Runs one statement and returns the number of rows it changed.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs the update; when it touched no row, runs the insert. Returns true when it inserted.
    bool updateOrInsert(const QString &updateSql, const QVariantList &updateParams, const QString &insertSql,
                        const QVariantList &insertParams);
    // Runs a script of statements, each ending with ';'. Quotes and "--" comments are honoured.
    void execScript(const QString &script);
    static QStringList splitStatements(const QString &script);

    bool inTransaction() const { return m_depth > 0; }
    bool hasTable(const QString &table) const;
    // A column's kind and width, read from its declared type; Unknown for a missing column.
    ColumnInfo column(const QString &table, const QString &column) const;
    QList<ColumnInfo> columns(const QString &table) const;

    static QVariant bindable(const QVariant &value);

private:
    friend class Transaction;
    Database(const QString &path, const QString &connectionName);
    static std::unique_ptr<Database> openWith(const QString &path, bool mustExist);
    void run(class QSqlQuery &query, const QString &sql, const QVariantList &params) const;

    QString m_path;
    QString m_connectionName;
    int m_depth = 0;
    mutable QHash<QString, QList<ColumnInfo>> m_columns;
};

// A write transaction. The outermost guard begins with BEGIN IMMEDIATE, so the write lock is
// taken at the start (waiting up to the busy timeout) and never upgraded half-way; a guard
// inside another becomes a savepoint. Without commit() the destructor rolls back.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    int m_level;
    bool m_done = false;
};

} // namespace jxc
