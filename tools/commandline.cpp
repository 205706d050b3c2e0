#include "commandline.h"

using namespace Qt::StringLiterals;

namespace jxc {

CommandLine CommandLine::parse(const QStringList &arguments, const QStringList &valueOptions)
{
    CommandLine out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"--help" || a == u"-h") {
            out.help = true;
        } else if (valueOptions.contains(a)) {
            if (i + 1 >= arguments.size()) {
                out.error = u"选项 %1 后面缺少内容"_s.arg(a);
                return out;
            }
            if (out.values.contains(a)) {
                out.error = u"选项 %1 只能给一次"_s.arg(a);
                return out;
            }
            out.values.insert(a, arguments.at(++i));
        } else if (a.startsWith(u'-') && a.size() > 1) {
            out.error = u"不认识的选项：%1"_s.arg(a);
            return out;
        } else {
            out.positional.append(a);
        }
    }
    return out;
}

} // namespace jxc
