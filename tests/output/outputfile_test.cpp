// A PDF file appears whole under the name given or not at all: a write that fails (a full disk)
// says so and leaves neither a half file nor a temporary one, what the name held before stays
// until the new file is complete, a file that takes the name meanwhile is left as it is, and a
// name that is no regular file (a pipe, a device, a folder) is refused without being opened.
#include "output/gridpagelayout.h"
#include "output/reporterror.h"
#include "output/reportgrid.h"
#include "output/reportoutput.h"
#include "output/tools/sampledata.h"

#include "filesizelimit.h"
#include "pdfreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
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
