/*
 * Gives the report templates' folder: report under the program folder.
 */
#include "core/appstate.h"

#include <QDir>

namespace jxc {

QString AppState::reportDir() const
{
    return QDir(programDir).filePath(QStringLiteral("report"));
}

} // namespace jxc
