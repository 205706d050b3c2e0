#pragma once

#include "core/database.h"

namespace jxc {

// Thrown inside a save when the stored record, or a document's stored lines, are no longer what
// the window showed: another workstation stored a change since. The save's transaction rolls
// back, so nothing of it is written and nothing of the other's change is lost; the window then
// shows the record as stored.
class RecordChanged : public DbError {
public:
    RecordChanged() : DbError(DbErrorKind::Other, saveMessage()) {}
    static QString saveMessage() { return QStringLiteral("记录已被其他工作站修改，未能保存，现显示已保存的内容"); }
    // The same refusal of an approval (审核).
    static QString approvalMessage() { return QStringLiteral("记录已被其他工作站修改，未能审核，现显示已保存的内容"); }
};

} // namespace jxc
