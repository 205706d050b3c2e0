// A PDF file appears whole under the name given or not at all: a write that fails (a full disk)
// says so and leaves neither a half file nor a temporary one, what the name held before stays
// until the new file is complete, a file that takes the name meanwhile is left as it is, and a
// name that is no regular file (a pipe, a device, a folder) is refused without being opened. A
// replaced file keeps its permissions, every name the file system takes is written, and a file
// that cannot be made whole beside its name is refused saying why.
#include "output/gridpagelayout.h"
#include "output/reporterror.h"
#include "output/reportgrid.h"
#include "output/reportoutput.h"
#include "output/tools/sampledata.h"

#include "filesizelimit.h"
#include "pdfreader.h"

#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace jxc;

namespace {

// Six A4 pages of a grid report: some tens of kilobytes of PDF.
struct SixPages {
    ReportGrid grid = sample::numberedGrid(100, 12);
    GridPageLayout layout{grid,
                          {},
                          {.title = QStringLiteral("销售统计表"),
                           .subtitle = QString(),
                           .company = QStringLiteral("衡川商贸"),
                           .today = QDate(2004, 9, 23)}};
};

// The pages of `pages`, with `beforePage` run before each one is drawn.
class WatchedPages : public PageSource {
public:
    WatchedPages(const PageSource &pages, std::function<void(int)> beforePage)
        : m_pages(pages), m_beforePage(std::move(beforePage))
    {
    }
    int pageCount() const override { return m_pages.pageCount(); }
    QSizeF paperSize() const override { return m_pages.paperSize(); }
    QString title() const override { return m_pages.title(); }
    void paintPage(TwipsSurface &surface, int index) const override
    {
        m_beforePage(index);
        m_pages.paintPage(surface, index);
    }

private:
    const PageSource &m_pages;
    std::function<void(int)> m_beforePage;
};

QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ReportError &e) {
        return e.text();
    }
    return QString();
}

QString cannotWrite(const QString &path)
{
    return QStringLiteral("不能写入文件：%1").arg(QDir::toNativeSeparators(path));
}

// Every name in `folder`, hidden ones included.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

const QByteArray Earlier("an earlier report");

// The name of the PDF in a folder of its own, which holds an earlier report under that name when
// `earlier` (the operator chose to replace it), else nothing.
struct Target {
    explicit Target(bool withEarlier) : earlier(withEarlier)
    {
        if (earlier)
            writeFile(path, Earlier);
    }
    // What the name holds as long as no PDF took it.
    QByteArray before() const { return earlier ? Earlier : QByteArray(); }

    bool earlier;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("销售统计表.pdf"));
};

} // namespace

// A disk that fills while the PDF is written: said, and the name holds what it held before (an
// earlier file the operator chose to replace, or nothing). With room on the disk, the same PDF
// is written whole.
TEST(PdfFile, AFullDiskLeavesTheNameAsItWasAndSaysSo)
{
    const SixPages pages;
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "in place of an earlier file" : "a new file");
        const Target t(earlier);
        {
            const test::FileSizeLimit full(12288);
            EXPECT_EQ(errorOf([&] { writeReportPdf(pages.layout, t.path); }), cannotWrite(t.path));
        }
        EXPECT_EQ(namesIn(t.dir.path()), earlier ? QStringList{QStringLiteral("销售统计表.pdf")} : QStringList());
        EXPECT_EQ(contentsOf(t.path), t.before());

        EXPECT_EQ(errorOf([&] { writeReportPdf(pages.layout, t.path); }), QString());
        EXPECT_EQ(namesIn(t.dir.path()), QStringList{QStringLiteral("销售统计表.pdf")});
        EXPECT_EQ(test::readPdfPages(t.path).size(), 6);
    }
}

// While the pages are drawn, the name holds what it held before; the PDF takes it only whole.
TEST(PdfFile, TheNameHoldsWhatItHeldUntilThePdfIsComplete)
{
    const SixPages pages;
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "in place of an earlier file" : "a new file");
        const Target t(earlier);
        QList<QByteArray> seen;
        const WatchedPages watched(pages.layout, [&](int) { seen.append(contentsOf(t.path)); });
        EXPECT_EQ(errorOf([&] { writeReportPdf(watched, t.path); }), QString());
        EXPECT_EQ(seen, QList<QByteArray>(6, t.before()));
        EXPECT_EQ(test::readPdfPages(t.path).size(), 6);
        EXPECT_EQ(namesIn(t.dir.path()), QStringList{QStringLiteral("销售统计表.pdf")});
    }
}

// A file another program puts under the name while the PDF is written is left as it is.
TEST(PdfFile, AFileThatTookTheNameMeanwhileIsLeftAsItIs)
{
    const SixPages pages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    const WatchedPages watched(pages.layout, [&](int page) {
        if (page == 3)
            writeFile(path, "another program's file");
    });
    EXPECT_EQ(errorOf([&] { writeReportPdf(watched, path); }),
              QStringLiteral("不能写入文件：%1\n已有同名文件，未作改动。").arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(contentsOf(path), QByteArray("another program's file"));
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

// A name through a link to a folder and "..", or a link to the file: the PDF is written where the
// system reads the name, and nothing else is left there. A file lying where the letters would
// lead with ".." taken out as text is another program's: it is neither replaced nor written
// beside.
TEST(PdfFile, IsWrittenWhereTheSystemReadsTheName)
{
    const SixPages pages;
    for (const test::PathShape &shape : test::pathShapes()) {
        SCOPED_TRACE(shape.name);
        const test::LinkedFolder folders;
        const QString byLetters = QDir(folders.work()).filePath(QStringLiteral("out.pdf"));
        const QString lands = shape.landsAt(folders, QStringLiteral("out.pdf"));
        if (lands != byLetters)
            writeFile(byLetters, "another program's file");
        const test::InFolder in(folders.work());
        const QString path = shape.pathTo(folders, QStringLiteral("out.pdf"));
        const QStringList before = namesIn(QFileInfo(lands).path());
        const QStringList work = namesIn(folders.work());

        EXPECT_EQ(errorOf([&] { writeReportPdf(pages.layout, path); }), QString());
        EXPECT_TRUE(contentsOf(lands).startsWith("%PDF-"));
        QStringList after = namesIn(QFileInfo(lands).path());
        EXPECT_TRUE(after.removeOne(QStringLiteral("out.pdf")));
        EXPECT_EQ(after, before);
        if (lands != byLetters) {
            EXPECT_EQ(contentsOf(byLetters), QByteArray("another program's file"));
            EXPECT_EQ(namesIn(folders.work()), work);
        }
    }
}

// Only a regular file, or a new one, is written: a pipe, a device or a folder chosen as the PDF
// file is refused at once, without being opened for writing (a pipe would hold the program until
// something read it), and nothing is left beside it.
TEST(PdfFile, ANameThatIsNoRegularFileIsRefusedWithoutBeingOpened)
{
    const SixPages pages;
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToPipe = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList before = namesIn(dir.path());

    // A reader on the pipe from the start, so that a writer that opens it does not wait for one;
    // what reaches it is counted.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::atomic<bool> done = false;
    std::atomic<qint64> piped = 0;
    std::thread drain([&] {
        char buffer[4096];
        for (;;) {
            pollfd fd{.fd = reader, .events = POLLIN, .revents = 0};
            ::poll(&fd, 1, 20);
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0)
                piped += n;
            else if (done)
                return;
        }
    });

    for (const QString &name : {pipe, linkToPipe, QStringLiteral("/dev/null"), QStringLiteral("/dev/full"), folder}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(errorOf([&] { writeReportPdf(pages.layout, name); }), cannotWrite(name));
    }
    done = true;
    drain.join();
    ::close(reader);
    EXPECT_EQ(piped, 0);
    EXPECT_EQ(namesIn(dir.path()), before);
    EXPECT_TRUE(namesIn(folder).isEmpty());
}

// A PDF over an earlier file keeps that file's permissions, so that a file kept from other
// accounts stays so, and, where the program may give a file away (as the administrator), its
// owner and group. A new file gets what every new file of the account gets.
TEST(PdfFile, AReplacedFileKeepsItsPermissions)
{
    const SixPages pages;
    const passwd *nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const struct {
        const char *name;
        mode_t mode;
        bool another; // the file belongs to another account
    } cases[] = {
        {.name = "its owner's alone", .mode = 0600, .another = false},
        {.name = "its owner's and its group's", .mode = 0660, .another = false},
        {.name = "read by everyone", .mode = 0664, .another = false},
        {.name = "another account's", .mode = 0640, .another = true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.another && !nobody)
            continue; // only the administrator gives a file away
        const Target t(true);
        const QByteArray path = QFile::encodeName(t.path);
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        if (c.another) {
            ASSERT_EQ(::chown(path.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(path.constData(), &before), 0);

        EXPECT_EQ(errorOf([&] { writeReportPdf(pages.layout, t.path); }), QString());
        struct stat after {};
        ASSERT_EQ(::stat(path.constData(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino); // a new file in its place
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(test::readPdfPages(t.path).size(), 6);
    }

    const mode_t mask = ::umask(0);
    ::umask(mask);
    const Target fresh(false);
    EXPECT_EQ(errorOf([&] { writeReportPdf(pages.layout, fresh.path); }), QString());
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh.path).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0666 & ~mask);
}

// Every name the file system takes is written, the longest included. While the pages are drawn
// the file is beside it under a temporary name, hidden and marked as such: the name itself with
// the marks where that fits, else as much of its beginning as leaves room for them.
TEST(PdfFile, EveryNameTheFileSystemTakesIsWritten)
{
    const SixPages pages;
    QTemporaryDir dir;
    const long longest = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    if (longest < 255)
        GTEST_SKIP() << "the file system takes names of " << longest << " bytes only";
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QRegularExpression temporary(QStringLiteral("^\\.(.+)\\.tmp-%1-[0-9a-f]{8}$").arg(pid));
    const struct {
        const char *name;
        QString file;
        qsizetype bytes;
        bool marksFit; // the temporary name is the whole name with its marks
    } names[] = {
        {.name = "a short name", .file = QStringLiteral("销售统计表.pdf"), .bytes = 19, .marksFit = true},
        {.name = "80 Chinese characters",
         .file = QString(80, QChar(0x9500)) + QStringLiteral(".pdf"),
         .bytes = 244,
         .marksFit = false},
        {.name = "240 bytes", .file = QString(236, u'a') + QStringLiteral(".pdf"), .bytes = 240, .marksFit = false},
        {.name = "255 bytes", .file = QString(251, u'b') + QStringLiteral(".pdf"), .bytes = 255, .marksFit = false},
        {.name = "255 bytes, three to a character",
         .file = QStringLiteral("cc") + QString(83, QChar(0x9500)) + QStringLiteral(".pdf"),
         .bytes = 255,
         .marksFit = false},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(n.name);
        ASSERT_EQ(QFile::encodeName(n.file).size(), n.bytes);
        const QString path = QDir(dir.path()).filePath(n.file);
        QStringList seen;
        const WatchedPages watched(pages.layout, [&](int page) {
            if (page == 0)
                seen = namesIn(dir.path());
        });
        EXPECT_EQ(errorOf([&] { writeReportPdf(watched, path); }), QString());
        EXPECT_EQ(namesIn(dir.path()), QStringList{n.file});
        EXPECT_EQ(test::readPdfPages(path).size(), 6);
        EXPECT_EQ(seen.size(), 1);
        const QString temp = seen.value(0);
        EXPECT_LE(QFile::encodeName(temp).size(), longest);
        const QRegularExpressionMatch marked = temporary.match(temp);
        EXPECT_TRUE(marked.hasMatch()) << temp.toStdString();
        if (n.marksFit)
            EXPECT_EQ(marked.captured(1), n.file);
        else
            EXPECT_TRUE(marked.hasMatch() && n.file.startsWith(marked.captured(1))) << temp.toStdString();
        QFile::remove(path);
    }
}

// A file that may be written, in a folder that takes no new file, cannot be replaced whole: the
// new file is made beside it first. It is refused with the reason, and left as it was.
TEST(PdfFile, AFileInAFolderThatTakesNoNewFileIsRefusedSayingWhy)
{
    const SixPages pages;
    const Target t(true);
    const QByteArray folder = QFile::encodeName(t.dir.path());
    // Every account may write the file and read the folder; none may add to it (the
    // administrator aside, so the PDF is written as an account without its rights).
    ASSERT_EQ(::chmod(QFile::encodeName(t.path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    QString error;
    test::withoutAdministratorRights([&] { error = errorOf([&] { writeReportPdf(pages.layout, t.path); }); });
    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    EXPECT_EQ(error,
              cannotWrite(t.path) + QStringLiteral("\n所在文件夹不能新建文件，无法完整地替换原文件，未作改动。"));
    EXPECT_EQ(contentsOf(t.path), Earlier);
    EXPECT_EQ(namesIn(t.dir.path()), QStringList{QStringLiteral("销售统计表.pdf")});
    struct stat kept {};
    ASSERT_EQ(::stat(QFile::encodeName(t.path).constData(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 07777, 0666u);
}
