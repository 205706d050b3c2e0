/*
 * Registers fallback families for Windows-style Chinese and Latin font names, which Qt tries in
 * order when the named family is missing. Song and Fang names fall to serif CJK faces, Hei, YaHei,
 * Arial and Tahoma to sans CJK, and Kai names to a kai face, then serif.
 */
#include "core/fonts.h"

#include <QFont>
#include <QStringList>

namespace jxc {

void installFontSubstitutions()
{
    const QStringList serif{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                            QStringLiteral("Noto Sans CJK SC")};
    const QStringList sans{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList kai{QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")};
    for (const char *name : {"宋体", "新宋体", "仿宋", "仿宋_GB2312", "SimSun", "NSimSun", "FangSong"})
        QFont::insertSubstitutions(QString::fromUtf8(name), serif);
    for (const char *name : {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei", "MS Sans Serif", "Arial", "Tahoma"})
        QFont::insertSubstitutions(QString::fromUtf8(name), sans);
    for (const char *name : {"楷体_GB2312", "楷体", "KaiTi", "KaiTi_GB2312"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kai);
}

} // namespace jxc
