// Placeholder entry point until start-up is built: opens the database beside the program.
#include "core/database.h"
#include "core/fonts.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    jxc::installFontSubstitutions();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("JxcDb.db"));
    try {
        auto db = jxc::Database::open(path);
    } catch (const jxc::DbError &e) {
        QMessageBox::critical(nullptr, QString(), e.text());
        return 1;
    }
    QMessageBox::information(nullptr, QString(), QStringLiteral("数据库已打开"));
    return 0;
}
