#pragma once

#include "core/database.h"

namespace jxc {

// Thrown inside a save or delete when the document or voucher was approved meanwhile (by
// another window or workstation): the caller's transaction rolls back and nothing is changed.
class DocumentApproved : public DbError {
public:
    DocumentApproved() : DbError(DbErrorKind::Other, message()) {}
    static QString message() { return QStringLiteral("单据已审核，不能修改或删除"); }
};

} // namespace jxc
