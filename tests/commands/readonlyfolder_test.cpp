// A database file in a folder the operator's account cannot write, with no log files beside it
// (a copy handed over to look at): it opens for viewing, and a save is refused with the
// read-only message. The administrator's account writes any folder, so as root the commands run
// as the unprivileged user "nobody".
#include "commandrun.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace jxc;
using namespace Qt::StringLiterals;
using test::CommandRun;

TEST(ReadOnlyFolder, AFileWithoutItsLogOpensForViewing)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a file's folder only";
    test::TempDb t;
    t.close();
    const QString path = t.path();
    ASSERT_FALSE(QFileInfo::exists(path + u"-wal"_s));
    ASSERT_FALSE(QFileInfo::exists(path + u"-shm"_s));
    const bool root = geteuid() == 0;
    const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    // As root the folder stays writable by its owner alone; as anyone else, by nobody.
    ASSERT_TRUE(QFile::setPermissions(t.dir(), read | enter | (root ? QFile::WriteOwner : QFile::Permissions())));
    ASSERT_TRUE(QFile::setPermissions(path, read | QFile::WriteOwner));
    const auto asViewer = [&](const QStringList &arguments, const QByteArray &input = QByteArray()) {
        if (!root)
            return test::runCommand(u"jxc-cashier"_s, arguments, QString(), input);
        QStringList all{u"-u"_s, u"nobody"_s, u"--"_s, QDir(test::binDir()).filePath(u"jxc-cashier"_s)};
        all << arguments;
        return test::runProgram(u"runuser"_s, all, QString(), input);
    };

    CommandRun r = asViewer({path, u"list"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"RMB  人民币  1"_s)) << r.out.toStdString();

    r = asViewer({path, u"add"_s, u"01"_s, u"王五"_s}, "x\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(u"jxc-cashier：数据库文件只读，不能保存"_s)) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path + u"-wal"_s));
    EXPECT_FALSE(QFileInfo::exists(path + u"-shm"_s));

    QFile::setPermissions(t.dir(), read | enter | QFile::WriteOwner | QFile::WriteUser);
}
