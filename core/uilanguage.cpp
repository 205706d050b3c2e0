#include "core/uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace jxc {

QString programCaption()
{
    return QStringLiteral("衡川进销存");
}

bool installChineseUi()
{
    // A window without a caption of its own (a message box) is titled with the application's
    // name. A display name would do the same but would also be appended to every other window's
    // caption ("单据编号设定 — …"), so the name itself is the caption and no display name is set:
    // applicationDisplayName() reports the name then.
    QCoreApplication::setApplicationName(programCaption());
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace jxc
