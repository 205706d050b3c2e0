// The program's file dialogs, and the file lists of the dialogs Qt makes itself, shown over the
// folder of the open database file list it without opening its files: the process keeps the
// locks SQLite holds on them, so another program on the file leaves its log alone and sees
// what is saved afterwards.
#include "core/ui/filedialog.h"
#include "core/ui/filelistguard.h"

#include "commands/commandrun.h"
#include "support/filedialogchecks.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace jxc;

TEST(FileDialogs, ListingTheDatabaseFolderKeepsTheFileInUseForOtherPrograms)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    struct Case {
        const char *name;
        QString filter;
        QFileDialog::AcceptMode mode;
    };
    const Case cases[] = {
        {"a file to open, the database's files filtered out", u"All Files (*.rpt)"_s, QFileDialog::AcceptOpen},
        {"a file to open, every file shown", u"All Files (*);;图片文件 (*.png *.jpg)"_s, QFileDialog::AcceptOpen},
        {"a file to write", u"PDF 文件 (*.pdf)"_s, QFileDialog::AcceptSave},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDb t;
        ASSERT_TRUE(test::holdsDatabaseLocks(t.path()));
        // Opened on a folder beside the file, then up one folder to it.
        const QString below = QDir(t.dir()).filePath(u"report"_s);
        ASSERT_TRUE(QDir().mkpath(below));
        {
            FileDialog dialog(nullptr, u"选择文件"_s, below, c.filter);
            dialog.setAcceptMode(c.mode);
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            ASSERT_TRUE(test::listFolderIn(dialog, t.dir()));
        }
        EXPECT_TRUE(test::holdsDatabaseLocks(t.path()));

        // Another program opens and closes the file: it is in use, so the log stays.
        test::CommandRun other = test::runCommand(u"jxc-cashier"_s, {t.path(), u"list"_s});
        ASSERT_EQ(other.exitCode, 0) << other.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(t.path() + u"-wal"_s));
        // What this program saves afterwards reaches the other.
        t.db().exec(u"INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES (?, ?, ?)"_s, {u"07"_s, u"赵六"_s, u""_s});
        other = test::runCommand(u"jxc-cashier"_s, {t.path(), u"list"_s});
        ASSERT_EQ(other.exitCode, 0) << other.err.toStdString();
        EXPECT_TRUE(other.out.contains(u"赵六"_s)) << other.out.toStdString();
    }
}

// A dialog opened on one of the database's files has it selected at once, and lists its folder.
TEST(FileDialogs, OpenedOnADatabaseFileItLeavesItUnopened)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    test::TempDb t;
    for (const QString &name : test::databaseFileNames(t.path())) {
        SCOPED_TRACE(name.toStdString());
        FileDialog dialog(nullptr, u"打开图片"_s, name, u"All Files (*)"_s);
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QFileInfo(name).fileName());
        ASSERT_TRUE(test::listFolderIn(dialog, QFileInfo(name).absolutePath()));
        EXPECT_TRUE(test::holdsDatabaseLocks(t.path()));
    }
}

// Opened on a path through a link to a folder and "..", the dialog shows the folder the system
// reads the path in, the file's name chosen; on a folder so named, that folder. With ".." taken
// out as text it would show another folder.
TEST(FileDialogs, OpensOnTheFolderTheSystemReadsThePathIn)
{
    for (const test::PathShape &shape : test::pathShapes()) {
        SCOPED_TRACE(shape.name);
        const test::LinkedFolder folders;
        const test::InFolder in(folders.work());
        const QString path = shape.pathTo(folders, u"x.png"_s);
        // A link to the file lies in the folder it is chosen in.
        const QString folder = shape.linkToFile ? folders.work() : QFileInfo(shape.landsAt(folders, u"x.png"_s)).path();
        FileDialog dialog(nullptr, u"打开图片"_s, path, u"All Files (*)"_s);
        EXPECT_EQ(dialog.directory().canonicalPath(), folder);
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QFileInfo(path).fileName());
    }
    const test::LinkedFolder folders;
    for (const QString &path : {folders.work() + u"/lnk/.."_s, folders.work() + u"/lnk/../"_s}) {
        SCOPED_TRACE(path.toStdString());
        FileDialog dialog(nullptr, u"打开图片"_s, path, u"All Files (*)"_s);
        EXPECT_EQ(dialog.directory().canonicalPath(), folders.far());
    }
}

// The print dialog's box for an output file completes from a file list of its own, and its
// "..." opens Qt's own file dialog: with the guard on the application both list the database's
// folder without opening its files.
TEST(FileListGuard, QtsOwnDialogsListTheDatabaseFolderWithoutOpeningItsFiles)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    test::TempDb t;
    FileListGuard guard;
    qApp->installEventFilter(&guard);

    // Opened beside the folder, then up to it.
    const QString below = QDir(t.dir()).filePath(u"out"_s);
    ASSERT_TRUE(QDir().mkpath(below));
    bool listed = false;
    test::listFolderInNextDialog(t.dir(), listed);
    QFileDialog::getSaveFileName(nullptr, u"Print To File ..."_s, QDir(below).filePath(u"print.pdf"_s), QString(),
                                 nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(test::holdsDatabaseLocks(t.path()));

    QPrinter printer;
    QPrintDialog print(&printer);
    print.show();
    const QList<QFileSystemModel *> lists = print.findChildren<QFileSystemModel *>();
    ASSERT_FALSE(lists.isEmpty());
    for (QFileSystemModel *list : lists) {
        // As the box completes a path typed into it.
        QSignalSpy loaded(list, &QFileSystemModel::directoryLoaded);
        const QModelIndex folder = list->index(t.dir());
        list->fetchMore(folder);
        ASSERT_TRUE(test::waitUntilListed(loaded, t.dir()));
        QCoreApplication::processEvents();
        for (int row = 0; row < list->rowCount(folder); ++row)
            list->data(list->index(row, 0, folder), Qt::DecorationRole);
    }
    print.close();
    EXPECT_TRUE(test::holdsDatabaseLocks(t.path()));
}

// A file dialog only chooses a file: nothing in it deletes, renames, moves or makes a file or a
// folder, neither its context menu nor its keys nor a drag onto a folder. Tried on the database's
// files and a folder beside them, in the program's dialog to open a file and to write one, and in
// Qt's own (the print dialog's "..." opens one) with the guard on the application: afterwards
// every file is where it was and another program sees what either saves.
TEST(FileDialogs, NothingInThemChangesAListedFile)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    struct Case {
        const char *name;
        std::function<void(const QString &folder)> open; // runs the dialog, opened in `folder`
    };
    const Case cases[] = {
        {"a file to open",
         [](const QString &folder) { FileDialog::openFileName(nullptr, u"打开图片"_s, folder, u"所有文件 (*)"_s); }},
        {"a file to write",
         [](const QString &folder) {
             FileDialog dialog(nullptr, u"输出为 PDF 文件"_s, folder, u"所有文件 (*)"_s);
             dialog.setAcceptMode(QFileDialog::AcceptSave);
             dialog.exec();
         }},
        {"Qt's own",
         [](const QString &folder) {
             FileListGuard guard;
             qApp->installEventFilter(&guard);
             QFileDialog::getSaveFileName(nullptr, u"Print To File ..."_s, QDir(folder).filePath(u"print.pdf"_s),
                                          QString(), nullptr,
                                          QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDb t;
        const QString report = QDir(t.dir()).filePath(u"report"_s);
        ASSERT_TRUE(QDir().mkpath(report));
        QStringList found{u"no file dialog"_s};
        test::onNextModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                found = test::waysToChangeListedFiles(
                    *dialog, {t.path() + u"-wal"_s, t.path() + u"-shm"_s, t.path(), report}, report);
            modal->close();
        });
        c.open(report);
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        EXPECT_TRUE(test::holdsDatabaseLocks(t.path()));
        EXPECT_TRUE(test::anotherProgramSeesWhatIsSaved(t.db(), t.path()));
    }
}

// A folder's kind reads in Chinese, as the rest of the dialog does (Qt names it in English, in
// words its Chinese translation leaves out).
TEST(FileDialogs, NameAFoldersKindInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"图片"_s));
    FileDialog dialog(nullptr, u"打开图片"_s, dir.path(), u"所有文件 (*)"_s);
    dialog.setViewMode(QFileDialog::Detail);
    auto *list = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(list, nullptr);
    QSignalSpy loaded(list, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(test::waitUntilListed(loaded, dir.path()));
    const QModelIndex folder = list->index(QDir(dir.path()).filePath(u"图片"_s));
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(list->type(folder), u"文件夹"_s);
    EXPECT_EQ(list->index(folder.row(), 2, folder.parent()).data().toString(), u"文件夹"_s);
    dialog.close();
}
