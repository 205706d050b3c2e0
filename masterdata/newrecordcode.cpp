/*
 * Compares the typed code with C_CurBH; only an unchanged preview calls C_BH.
 */
#include "masterdata/newrecordcode.h"

#include "controls/asdconfrmb.h"

namespace jxc {

QString codeForNewRecord(ASDConFrmB &bar, const QString &typed, QString &typedCode)
{
    if (typed != bar.C_CurBH()) {
        typedCode = typed;
        return typed;
    }
    return bar.C_BH();
}

} // namespace jxc
