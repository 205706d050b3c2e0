#include "core/uilanguage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace jxc {

QString programCaption()
{
    return QStringLiteral("衡川进销存");
}

bool installChineseUi()
{
    QGuiApplication::setApplicationDisplayName(programCaption());
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace jxc
