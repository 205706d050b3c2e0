#include "testsupport.h"

#include "core/schemainstaller.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <stdexcept>
#include <vector>

namespace jxc::test {

namespace {

// Made once per test program; every fixture copies it.
QString templateDatabase()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("template.db"));
        // A fixed open period keeps fixtures independent of the day the tests run.
        SchemaInstaller::createDatabase(path, QString(), QDate(2026, 12, 1));
    }
    return path;
}

QString copyTemplate(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("JxcDb.db"));
    if (!QFile::copy(templateDatabase(), path))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

TempDb::TempDb()
{
    m_path = copyTemplate(m_dir);
    m_db = Database::open(m_path);
}

std::unique_ptr<Database> TempDb::openAnother() const
{
    return Database::open(m_path);
}

TempApp::TempApp()
{
    m_state.Str_DbPath = copyTemplate(m_dir);
    m_state.programDir = m_dir.path();
    m_state.Db_Jxc = Database::open(m_state.Str_DbPath);
    m_state.Str_UserName = QStringLiteral("System");
    m_state.Str_UserGroup = QStringLiteral("系统管理员组");
}

TempApp::TempApp(const QString &sameFile)
{
    m_state.Str_DbPath = sameFile;
    m_state.programDir = QFileInfo(sameFile).absolutePath();
    m_state.Db_Jxc = Database::open(sameFile);
    m_state.Str_UserName = QStringLiteral("System");
    m_state.Str_UserGroup = QStringLiteral("系统管理员组");
}

QString binDir()
{
    const QByteArray env = qgetenv("JXC_BIN_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath();
}

QList<WorkerReport> runApprovalWorkers(const QString &path, int count, int seconds)
{
    const QString program = QDir(binDir()).filePath(QStringLiteral("test_approval_worker"));
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < count; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->start(program, {path, QString::number(seconds), QString::number(1000 + i)});
    }
    QList<WorkerReport> out;
    for (auto &p : workers) {
        WorkerReport r;
        if (p->waitForFinished((seconds + 60) * 1000) && p->exitStatus() == QProcess::NormalExit)
            r.exitCode = p->exitCode();
        else
            p->kill();
        r.errors = QString::fromUtf8(p->readAllStandardError());
        for (const QString &line : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(u'#')) {
                r.numbers << line;
                continue;
            }
            const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
            for (int k = 1; k + 1 < f.size(); k += 2) {
                const qint64 v = f[k + 1].toLongLong();
                if (f[k] == u"longest-wait-ms")
                    r.longestWaitMs = v;
                else if (f[k] == u"approvals")
                    r.approvals = int(v);
                else if (f[k] == u"reversals")
                    r.reversals = int(v);
                else if (f[k] == u"refusals")
                    r.refusals = int(v);
            }
        }
        out << r;
    }
    return out;
}

} // namespace jxc::test
