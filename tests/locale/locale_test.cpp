#include "core/uilanguage.h"

#include "../controls/qtprinters.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <clocale>

using namespace Qt::Literals::StringLiterals;

namespace {

// The locale variables as the system gave them, and the messages locale the C library took from
// them, before the program's start-up.
QByteArray systemLcAll, systemLanguage, systemLang, systemMessages;

const QDateTime Modified(QDate(2024, 12, 13), QTime(9, 5));

} // namespace

// Run under LANG=C (see locale.cmake): the program's own formatting is Chinese all the same.
TEST(ProgramLocale, IsChineseWhateverTheSystemSays)
{
    EXPECT_EQ(QLocale().name(), u"zh_CN"_s);
    EXPECT_EQ(QLocale().toString(Modified.date(), QLocale::ShortFormat), u"2024/12/13"_s);
    EXPECT_EQ(QLocale().formattedDataSize(100), u"100 字节"_s);
    // Qt's own dialogs format by the system locale: Chinese for this program too.
    EXPECT_EQ(QLocale::system().toString(Modified, QLocale::ShortFormat), u"2024/12/13 09:05"_s);
    EXPECT_EQ(QLocale::system().formattedDataSize(100), u"100 字节"_s);
    EXPECT_EQ(QLocale::system().formattedDataSize(123456), u"120.56 KiB"_s);
}

// The environment stays the system's, so the C library (the database client's messages) and
// the programs started from this one are not changed.
TEST(ProgramLocale, LeavesTheEnvironmentAndTheCLibraryAsTheSystemHasThem)
{
    EXPECT_EQ(qgetenv("LC_ALL"), systemLcAll);
    EXPECT_EQ(qgetenv("LANGUAGE"), systemLanguage);
    EXPECT_EQ(qgetenv("LANG"), systemLang);
    EXPECT_EQ(QByteArray(std::setlocale(LC_MESSAGES, nullptr)), systemMessages);
}

// The file dialog of "输出为 PDF 文件" and the exports: Qt's own, in Chinese.
TEST(ProgramLocale, TheFileDialogSpeaksChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"日报.pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(Modified, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, u"输出为 PDF 文件"_s, dir.path(), u"PDF 文件 (*.pdf)"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    // Qt's own dialog, not the desktop's, which would speak the system's language.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));

    auto *view = dialog.findChild<QTreeView *>(u"treeView"_s);
    ASSERT_NE(view, nullptr);
    QAbstractItemModel *model = view->model();
    const QModelIndex root = view->rootIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 1; }));
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers.append(model->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, (QStringList{u"名称"_s, u"体积"_s, u"类型"_s, u"修改日期"_s}));
    EXPECT_EQ(model->index(0, 0, root).data().toString(), u"日报.pdf"_s);
    EXPECT_EQ(model->index(0, 1, root).data().toString(), u"100 字节"_s);
    EXPECT_EQ(model->index(0, 3, root).data().toString(), u"2024/12/13 09:05"_s);
    auto *buttons = dialog.findChild<QDialogButtonBox *>(u"buttonBox"_s);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), u"取消"_s);
}

int main(int argc, char **argv)
{
    systemLcAll = qgetenv("LC_ALL");
    systemLanguage = qgetenv("LANGUAGE");
    systemLang = qgetenv("LANG");
    std::setlocale(LC_ALL, "");
    systemMessages = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_ALL, "C");
    // As the program starts.
    jxc::useChineseLocale();
    QApplication app(argc, argv);
    if (!jxc::installChineseUi()) {
        fprintf(stderr, "Qt's Chinese translations (qt6-translations-l10n) are missing\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
