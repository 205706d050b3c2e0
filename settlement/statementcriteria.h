#pragma once

#include "controls/sqlfilter.h"
#include "settlement/statementspec.h"

#include <QDate>
#include <QString>

namespace jxc {

// The filter of a statement: the text the criteria dialog shows for it (Str_Where) and the same
// conditions with bound values, which is all that reaches the database.
struct StatementWhere {
    QString Str_Where;
    SqlFilter filter; // "WHERE …" over FzCw_Pzk and the side's partner file
};

// What the operator chose in a statement's criteria dialog, box by box.
//
// GetWhere puts the conditions in this order: the to-date (always; the from-date bounds no
// voucher, since earlier vouchers make up the opening balance), the partner code and name (one
// bracketed pair, joined by Or while "或" is ticked and both are given), the staff code and the
// memo (only when it holds more than blanks). Code, name and memo are LIKE patterns with "*" and
// "?" as wildcards, in which "%", "_" and "'" match themselves.
struct StatementCriteria {
    QDate Date_Qm{};     // the to-date
    QString code{};      // the partner picker's code
    QString name{};      // the name box, exactly as typed
    bool either = false; // "或"
    QString staff{};     // the staff picker's code
    QString memo{};      // the memo box, exactly as typed

    StatementWhere GetWhere(const StatementSpec &spec) const;
};

} // namespace jxc
