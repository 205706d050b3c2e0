// How a server compares text without letter case, measured over 100,000 goods: the ways a
// PostgreSQL table can match the file's COLLATE NOCASE (keys unique without letter case, LIKE
// without letter case), side by side with the file itself, each read through the program's own
// Database (kept prepared statements, as the windows read).
//
//   file     the SQLite file's VARCHAR(n) COLLATE NOCASE columns
//   citext   the program's server columns (the schema translated as jxc-initdb translates it:
//            citext domains) with a plain unique key
//   lower    plain text columns, unique key and name index on lower(), every statement written
//            with lower() on both sides
//   icu      text columns under an ICU collation that ignores letter case (nondeterministic)
//
// The server is the one PGHOST (PGPORT, PGUSER) names, or else a throwaway one this program
// starts with scripts/pg-server.sh and stops at the end. Each benchmark reports counters: rows
// (what the statement found, checked against what it must find) and index (1 when the engine's
// plan reaches the rows through an index, 0 when it reads the whole table). Times are wall
// clock: the server's work is not this program's CPU time.

#include "core/database.h"
#include "core/serversettings.h"
#include "core/sqldialect.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace jxc;

namespace {

constexpr int Goods = 100000;

// The file's goods columns, in the schema's own terms; the citext variant translates them.
const QString FileTable = QStringLiteral("CREATE TABLE Goods (Code VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY, "
                                         "Name VARCHAR(30) COLLATE NOCASE, Unit VARCHAR(10) COLLATE NOCASE, "
                                         "Price MONEY_INT NOT NULL DEFAULT 0)");

// 100,000 goods G000000 …; one in a hundred is named "ABC饼干…" and one in a hundred "饼干abc…",
// so a search for "abc" in another letter case finds 2,000 (anywhere) or 1,000 (at the start).
const QString FileRows = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
    "INSERT INTO Goods (Code, Name, Unit, Price) SELECT printf('G%06d', i), "
    "CASE i % 100 WHEN 7 THEN 'ABC饼干' || i WHEN 8 THEN '饼干abc' || i ELSE '商品' || i END, '个', 10000 + i FROM n");
const QString ServerRows =
    QStringLiteral("INSERT INTO %1 (Code, Name, Unit, Price) SELECT 'G' || lpad(i::text, 6, '0'), "
                   "CASE i % 100 WHEN 7 THEN 'ABC饼干' || i WHEN 8 THEN '饼干abc' || i ELSE '商品' || i END, '个', "
                   "10000 + i FROM generate_series(0, %2) AS i");

// One way of comparing without letter case: its table and the statements written for it.
struct Variant {
    QString name;
    Database *db = nullptr;
    QString table;
    QString lookup;   // one goods item by its code (the line grid)
    QString search;   // the catalogue's search on the name, in code order
    QString codeFrom; // the catalogue's search on the code's first characters, in code order
    QString page;     // the first 50 goods in code order
    QString insert;
    QString refusal; // why the server refuses LIKE here, when it does
};

Variant keyedByColumn(const QString &name, Database &db, const QString &table)
{
    Variant v;
    v.name = name;
    v.db = &db;
    v.table = table;
    v.lookup = QStringLiteral("SELECT Code, Name, Unit, Price FROM %1 WHERE Code = ?").arg(table);
    v.search = QStringLiteral("SELECT Code, Name FROM %1 WHERE Name LIKE ? ESCAPE '\\' ORDER BY Code").arg(table);
    v.codeFrom = QStringLiteral("SELECT Code, Name FROM %1 WHERE Code LIKE ? ESCAPE '\\' ORDER BY Code").arg(table);
    v.page = QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code LIMIT 50").arg(table);
    v.insert = QStringLiteral("INSERT INTO %1 (Code, Name, Unit, Price) VALUES (?, ?, '新', 0)").arg(table);
    return v;
}

Variant keyedByLower(Database &db)
{
    Variant v;
    v.name = QStringLiteral("lower");
    v.db = &db;
    v.table = QStringLiteral("goods_lower");
    v.lookup = QStringLiteral("SELECT Code, Name, Unit, Price FROM goods_lower WHERE lower(Code) = lower(?)");
    v.search = QStringLiteral(
        "SELECT Code, Name FROM goods_lower WHERE lower(Name) LIKE lower(?) ESCAPE '\\' ORDER BY lower(Code)");
    v.codeFrom = QStringLiteral(
        "SELECT Code, Name FROM goods_lower WHERE lower(Code) LIKE lower(?) ESCAPE '\\' ORDER BY lower(Code)");
    v.page = QStringLiteral("SELECT Code, Name FROM goods_lower ORDER BY lower(Code) LIMIT 50");
    v.insert = QStringLiteral("INSERT INTO goods_lower (Code, Name, Unit, Price) VALUES (?, ?, '新', 0)");
    return v;
}

QString literal(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Whether the engine reaches the rows through an index (a key, a range of one, or the first
// rows of one in order) rather than reading the whole table. With JXC_BENCH_PLANS set, the
// plan goes to the error output.
bool readsIndex(Database &db, const QString &sql, const QString &value)
{
    QString inlined = sql;
    if (!value.isNull())
        inlined.replace(u'?', literal(value));
    const bool server = db.engine() == DbEngine::PostgreSQL;
    QString plan;
    for (const Row &r :
         db.select((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + inlined))
        plan += r.value(server ? 0 : 3).toString() + u'\n';
    if (!qEnvironmentVariableIsEmpty("JXC_BENCH_PLANS"))
        fprintf(stderr, "%s\n%s\n", qPrintable(inlined), qPrintable(plan));
    const bool firstRows = sql.contains(QStringLiteral(" LIMIT "));
    if (server)
        return plan.contains(QStringLiteral("Index Cond")) ||
               (firstRows && plan.contains(QStringLiteral("Index Scan")));
    return plan.contains(QStringLiteral("SEARCH")) || (firstRows && plan.contains(QStringLiteral("INDEX")));
}

// Runs `sql` with `value` once per iteration, checking that it finds `expected` rows.
void runQuery(benchmark::State &state, const Variant &v, const QString &sql, const std::function<QString(int)> &value,
              int expected)
{
    if (!v.refusal.isEmpty() && sql.contains(QStringLiteral(" LIKE "))) {
        state.SkipWithError(v.refusal.toStdString().c_str());
        return;
    }
    int round = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        const QString x = value(round++);
        found = x.isNull() ? v.db->select(sql).size() : v.db->select(sql, {x}).size();
        if (found != expected) {
            state.SkipWithError(QStringLiteral("%1 rows instead of %2").arg(found).arg(expected).toStdString().c_str());
            return;
        }
    }
    state.counters["rows"] = double(found);
    state.counters["index"] = readsIndex(*v.db, sql, value(0)) ? 1 : 0;
}

// A benchmark's body; a database failure ends that benchmark with the engine's words.
std::function<void(benchmark::State &)> guarded(std::function<void(benchmark::State &)> body)
{
    return [body](benchmark::State &state) {
        try {
            body(state);
        } catch (const DbError &e) {
            state.SkipWithError(e.text().toStdString().c_str());
        }
    };
}

void registerVariant(const Variant &v)
{
    const std::string name = v.name.toStdString();
    auto add = [&](const char *what, std::function<void(benchmark::State &)> body) {
        benchmark::RegisterBenchmark((std::string(what) + '/' + name).c_str(), guarded(std::move(body)))
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    };
    // A code typed in lower case finds the goods item keyed in upper case.
    add("lookup_other_case", [v](benchmark::State &s) {
        runQuery(
            s, v, v.lookup,
            [](int i) { return QStringLiteral("g%1").arg((i * 7919) % Goods, 6, 10, QLatin1Char('0')); }, 1);
    });
    add("name_contains_abc", [v](benchmark::State &s) {
        runQuery(
            s, v, v.search, [](int) { return QStringLiteral("%abc%"); }, 2 * Goods / 100);
    });
    add("name_starts_abc", [v](benchmark::State &s) {
        runQuery(
            s, v, v.search, [](int) { return QStringLiteral("abc%"); }, Goods / 100);
    });
    add("code_starts_g0123", [v](benchmark::State &s) {
        runQuery(
            s, v, v.codeFrom, [](int) { return QStringLiteral("g0123%"); }, 100);
    });
    add("first_page_by_code", [v](benchmark::State &s) {
        runQuery(
            s, v, v.page, [](int) { return QString(); }, 50);
    });
    // 1,000 goods written one by one in one transaction, as a window saves them; the unique key
    // must also refuse a code that differs from one of them only in letter case.
    add("insert_1000", [v](benchmark::State &s) {
        int round = 0;
        for (auto _ : s) {
            const QString prefix = QStringLiteral("N%1-").arg(round++);
            Transaction tx(*v.db);
            for (int i = 0; i < 1000; ++i)
                v.db->exec(v.insert, {prefix + QString::number(i), QStringLiteral("新品%1").arg(i)});
            tx.commit();
            s.PauseTiming();
            bool refused = false;
            try {
                v.db->exec(v.insert, {prefix.toLower() + u'0', QStringLiteral("重复")});
            } catch (const DbError &e) {
                refused = e.kind() == DbErrorKind::DuplicateKey;
            }
            v.db->exec(QStringLiteral("DELETE FROM %1 WHERE Unit = '新'").arg(v.table));
            s.ResumeTiming();
            if (!refused) {
                s.SkipWithError("a code differing only in letter case was not refused");
                return;
            }
        }
    });
}

// The server to measure on: PGHOST's, or a throwaway one started here and stopped with this.
class Server {
public:
    Server()
    {
        if (!qEnvironmentVariableIsEmpty("PGHOST"))
            return;
        try {
            m_own = std::make_unique<test::OwnServer>();
        } catch (const std::exception &e) {
            m_error = QString::fromLocal8Bit(e.what());
        }
    }
    // Why there is no server, empty when there is one.
    QString error() const { return m_error; }
    ServerSettings database(const QString &name) const
    {
        if (m_own)
            return m_own->settings(name);
        ServerSettings s;
        s.host = QString::fromLocal8Bit(qgetenv("PGHOST"));
        if (const int port = qEnvironmentVariableIntValue("PGPORT"); port > 0)
            s.port = port;
        s.user = QString::fromLocal8Bit(qgetenv("PGUSER"));
        s.database = name;
        return s;
    }

private:
    std::unique_ptr<test::OwnServer> m_own;
    QString m_error;
};

// The three server tables, loaded with the same rows.
void loadServer(Database &db)
{
    Transaction tx(db);
    for (const QString &s : SqlDialect::serverPreamble({FileTable}))
        db.exec(s);
    db.exec(SqlDialect::toServer(FileTable));
    db.exec(ServerRows.arg(QStringLiteral("Goods")).arg(Goods - 1));
    // Byte order (ucs_basic is the server's "C"), as the file orders and as LIKE 'x%' needs to
    // read an index.
    db.exec(
        QStringLiteral("CREATE TABLE goods_lower (Code TEXT COLLATE ucs_basic NOT NULL, Name TEXT COLLATE ucs_basic, "
                       "Unit TEXT COLLATE ucs_basic, Price BIGINT NOT NULL DEFAULT 0)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX goods_lower_code ON goods_lower (lower(Code))"));
    db.exec(QStringLiteral("CREATE INDEX goods_lower_name ON goods_lower (lower(Name))"));
    db.exec(ServerRows.arg(QStringLiteral("goods_lower")).arg(Goods - 1));
    db.exec(QStringLiteral("CREATE COLLATION jxc_nocase (provider = icu, locale = 'und-u-ks-level2', "
                           "deterministic = false)"));
    db.exec(QStringLiteral("CREATE TABLE goods_icu (Code TEXT COLLATE jxc_nocase NOT NULL PRIMARY KEY, "
                           "Name TEXT COLLATE jxc_nocase, Unit TEXT COLLATE jxc_nocase, Price BIGINT NOT NULL "
                           "DEFAULT 0)"));
    db.exec(ServerRows.arg(QStringLiteral("goods_icu")).arg(Goods - 1));
    tx.commit();
    for (const char *t : {"Goods", "goods_lower", "goods_icu"})
        db.exec(QStringLiteral("ANALYZE %1").arg(QLatin1String(t)));
}

// What the server says when asked for LIKE on the ICU table, empty when it runs it.
QString likeRefusal(Database &db)
{
    try {
        db.select(QStringLiteral("SELECT count(*) FROM goods_icu WHERE Name LIKE ?"), {QStringLiteral("%abc%")});
    } catch (const DbError &e) {
        return e.detail().section(u'\n', 0, 0);
    }
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Whatever fails, the throwaway server is stopped on the way out.
    Server server;
    const QString name = QStringLiteral("jxc_textcase_%1").arg(QCoreApplication::applicationPid());
    bool made = false;
    int result = 0;
    try {
        QTemporaryDir dir;
        auto file = Database::create(dir.filePath(QStringLiteral("goods.db")));
        {
            Transaction tx(*file);
            file->exec(FileTable);
            file->exec(FileRows, {Goods - 1});
            tx.commit();
        }
        file->exec(QStringLiteral("ANALYZE"));
        registerVariant(keyedByColumn(QStringLiteral("file"), *file, QStringLiteral("Goods")));

        std::unique_ptr<Database> db;
        if (server.error().isEmpty()) {
            Database::openServer(server.database(QStringLiteral("postgres")))
                ->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
            made = true;
            db = Database::openServer(server.database(name));
            loadServer(*db);
            registerVariant(keyedByColumn(QStringLiteral("citext"), *db, QStringLiteral("Goods")));
            registerVariant(keyedByLower(*db));
            Variant icu = keyedByColumn(QStringLiteral("icu"), *db, QStringLiteral("goods_icu"));
            icu.refusal = likeRefusal(*db);
            registerVariant(icu);
        } else {
            const std::string why = server.error().toStdString();
            benchmark::RegisterBenchmark("server", [why](benchmark::State &s) {
                s.SkipWithError(("no PostgreSQL server: " + why).c_str());
                for (auto _ : s) {
                }
            });
        }
        benchmark::RunSpecifiedBenchmarks();
    } catch (const DbError &e) {
        fprintf(stderr, "%s\n", qPrintable(e.text()));
        result = 1;
    }
    if (made) {
        try {
            Database::openServer(server.database(QStringLiteral("postgres")))
                ->exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
        } catch (const DbError &) {
        }
    }
    benchmark::Shutdown();
    return result;
}
