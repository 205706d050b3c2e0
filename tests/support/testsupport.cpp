#include "testsupport.h"

#include "core/schemainstaller.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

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

QString binDir()
{
    const QByteArray env = qgetenv("JXC_BIN_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath();
}

} // namespace jxc::test
