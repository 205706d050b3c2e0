#include "core/database.h"

#include "core/currency.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace jxc {

namespace {

constexpr int BusyTimeoutMs = 8000;

QAtomicInteger<int> g_connectionCounter;

DbErrorKind classify(const QSqlError &error)
{
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    const QString code = error.nativeErrorCode();
    if (text.contains(QLatin1String("UNIQUE constraint failed")) || text.contains(QLatin1String("is not unique")))
        return DbErrorKind::DuplicateKey;
    if (code == QLatin1String("5") || code == QLatin1String("6") ||
        text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database table is locked")))
        return DbErrorKind::Locked;
    if (text.contains(QLatin1String("CHECK constraint failed")) || text.contains(QLatin1String("datatype mismatch")))
        return DbErrorKind::WrongType;
    return DbErrorKind::Other;
}

ColumnInfo infoFromDeclared(const QString &name, const QString &declared)
{
    ColumnInfo info;
    info.name = name;
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR"))) {
        info.kind = ColumnKind::Text;
        const auto m = width.match(t);
        if (m.hasMatch())
            info.width = m.captured(1).toInt();
    } else if (t == QLatin1String("MEMO_TEXT") || t == QLatin1String("TEXT")) {
        info.kind = ColumnKind::Memo;
    } else if (t == QLatin1String("MONEY_INT")) {
        info.kind = ColumnKind::Money;
    } else if (t == QLatin1String("REAL") || t == QLatin1String("DOUBLE") || t == QLatin1String("FLOAT")) {
        info.kind = ColumnKind::Quantity;
    } else if (t == QLatin1String("FLAG_INT")) {
        info.kind = ColumnKind::Flag;
    } else if (t == QLatin1String("DATE_TEXT")) {
        info.kind = ColumnKind::Date;
    } else if (t == QLatin1String("DATETIME_TEXT")) {
        info.kind = ColumnKind::DateTime;
    } else if (t.contains(QLatin1String("INT"))) {
        info.kind = ColumnKind::Integer;
    }
    return info;
}

} // namespace

DbError::DbError(DbErrorKind kind, const QString &text)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text)
{
}

Database::Database(const QString &path, const QString &connectionName) : m_path(path), m_connectionName(connectionName)
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            if (m_depth > 0) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Database> Database::open(const QString &path)
{
    return openWith(path, true);
}

std::unique_ptr<Database> Database::create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw DbError(DbErrorKind::Other, QStringLiteral("文件已存在：%1").arg(path));
    return openWith(path, false);
}

std::unique_ptr<Database> Database::openWith(const QString &path, bool mustExist)
{
    if (mustExist && !QFileInfo(path).isFile())
        throw DbError(DbErrorKind::NotOpen, QStringLiteral("找不到数据库文件：%1").arg(path));
    const QString name = QStringLiteral("jxc-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Database> self(new Database(QFileInfo(path).absoluteFilePath(), name));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(mustExist ? QStringLiteral("mode=rw") : QStringLiteral("mode=rwc"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        const QString text = db.lastError().text();
        throw DbError(DbErrorKind::NotOpen, QStringLiteral("不能打开数据库 %1：%2").arg(path, text));
    }
    // Reading the catalogue proves the file really is a database.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString text = q.lastError().text();
        throw DbError(DbErrorKind::NotOpen, QStringLiteral("不能打开数据库 %1：%2").arg(path, text));
    }
    q.finish();
    return self;
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QVariant Database::bindable(const QVariant &value)
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>()); // NULL
    if (value.metaType() == QMetaType::fromType<Currency>())
        return QVariant::fromValue<qlonglong>(value.value<Currency>().raw());
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate))
                                        : QVariant(QMetaType::fromType<QString>());
    case QMetaType::QDateTime:
        return value.toDateTime().isValid()
                   ? QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                   : QVariant(QMetaType::fromType<QString>());
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QString:
        if (value.toString().isNull())
            return QVariant(QStringLiteral(""));
        return value;
    default:
        return value;
    }
}

void Database::run(QSqlQuery &query, const QString &sql, const QVariantList &params) const
{
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        const QSqlError e = query.lastError();
        throw DbError(classify(e), e.text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    }
    for (const QVariant &v : params)
        query.addBindValue(bindable(v));
    if (!query.exec()) {
        const QSqlError e = query.lastError();
        throw DbError(classify(e), e.text());
    }
}

Rows Database::select(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q(connection());
    run(q, sql, params);
    Rows rows;
    while (q.next())
        rows.append(q.record());
    if (q.lastError().isValid()) {
        const QSqlError e = q.lastError();
        q.finish();
        throw DbError(classify(e), e.text());
    }
    q.finish();
    return rows;
}

std::optional<Row> Database::selectOne(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q(connection());
    run(q, sql, params);
    std::optional<Row> row;
    if (q.next())
        row = q.record();
    q.finish();
    return row;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    const auto row = selectOne(sql, params);
    return row && row->count() > 0 ? row->value(0) : QVariant();
}

int Database::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(connection());
    run(q, sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

bool Database::updateOrInsert(const QString &updateSql, const QVariantList &updateParams, const QString &insertSql,
                              const QVariantList &insertParams)
{
    if (exec(updateSql, updateParams) > 0)
        return false;
    exec(insertSql, insertParams);
    return true;
}

QStringList Database::splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (inQuote) {
            current.append(c);
            if (c == u'\'')
                inQuote = false; // a doubled quote re-enters at the next character
            continue;
        }
        if (c == u'\'') {
            inQuote = true;
            current.append(c);
        } else if (c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            while (i < script.size() && script[i] != u'\n')
                ++i;
            current.append(u'\n');
        } else if (c == u';') {
            if (!current.trimmed().isEmpty())
                out.append(current.trimmed());
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

void Database::execScript(const QString &script)
{
    for (const QString &statement : splitStatements(script)) {
        try {
            exec(statement);
        } catch (const DbError &e) {
            throw DbError(e.kind(), e.text() + QStringLiteral(" [") + statement.left(200) + QLatin1Char(']'));
        }
    }
}

bool Database::hasTable(const QString &table) const
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table})
               .toInt() > 0;
}

QList<ColumnInfo> Database::columns(const QString &table) const
{
    const QString key = table.toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return *it;
    QList<ColumnInfo> list;
    for (const Row &r : select(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table}))
        list.append(infoFromDeclared(r.value(0).toString(), r.value(1).toString()));
    if (!list.isEmpty())
        m_columns.insert(key, list);
    return list;
}

ColumnInfo Database::column(const QString &table, const QString &column) const
{
    for (const ColumnInfo &c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return ColumnInfo{column, ColumnKind::Unknown, 0};
}

Transaction::Transaction(Database &db) : m_db(db), m_level(db.m_depth)
{
    if (m_level == 0)
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        m_db.exec(QStringLiteral("SAVEPOINT sp%1").arg(m_level));
    ++m_db.m_depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        if (m_level == 0) {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_db.exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_level));
            m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
        }
    } catch (const DbError &) {
        // Nothing more can be done: SQLite has already undone a failed transaction.
    }
    --m_db.m_depth;
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_level == 0)
        m_db.exec(QStringLiteral("COMMIT"));
    else
        m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
    m_done = true;
    --m_db.m_depth;
}

} // namespace jxc
