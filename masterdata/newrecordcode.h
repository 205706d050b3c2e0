#pragma once

#include <QString>

namespace jxc {

class ASDConFrmB;

// The code a new record of a file is stored under. A code still equal to the bar's fresh
// preview takes the number (which moves the numbering on); any other is stored as typed and
// remembered in `typedCode`, which the next blank form offers again.
QString codeForNewRecord(ASDConFrmB &bar, const QString &typed, QString &typedCode);

} // namespace jxc
