#include "core/uilanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <optional>

namespace jxc {

QString programCaption()
{
    return QStringLiteral("衡川进销存");
}

void useChineseLocale()
{
    // Qt reads the system locale from LC_ALL (then LC_TIME, LC_NUMERIC, LANG …) the first time it
    // needs it, making any QLocale included, and never again on this platform.
    const char *const names[] = {"LC_ALL", "LANGUAGE"};
    std::array<std::optional<QByteArray>, 2> saved;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (qEnvironmentVariableIsSet(names[i]))
            saved[i] = qgetenv(names[i]);
    }
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qunsetenv("LANGUAGE");
    (void)QLocale::system();
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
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
