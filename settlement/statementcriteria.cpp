/*
 * Turns the criteria into two forms of one filter: a readable text for Str_Where and a WHERE
 * clause with ? placeholders plus a list of bound values for SqlFilter. Each condition is appended
 * in a fixed order to both forms at once, so the placeholders and their values stay paired.
 */
#include "settlement/statementcriteria.h"

#include "controls/criteriabuilder.h"
#include "core/valuehelpers.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// Used only for the display text; no quoted value ever reaches the bound filter.
QString quoted(const QString &value)
{
    return u'\'' + value + u'\'';
}

} // namespace

StatementWhere StatementCriteria::GetWhere(const StatementSpec &spec) const
{
    // Control characters pasted into a box are dropped, the same on both engines.
    const StatementCriteria kept{.Date_Qm = Date_Qm,
                                 .code = withoutControlCharacters(code),
                                 .name = withoutControlCharacters(name),
                                 .either = either,
                                 .staff = withoutControlCharacters(staff),
                                 .memo = withoutControlCharacters(memo)};
    // If cleaning changed any box, the cleaned copy builds the whole filter instead, so the text
    // and the bound values both come from the cleaned values.
    if (kept.code != code || kept.name != name || kept.staff != staff || kept.memo != memo)
        return kept.GetWhere(spec);
    StatementWhere w;
    QString sql = u"WHERE FzCw_Pzk.RQ <= ?"_s;
    QVariantList params{Date_Qm};
    w.Str_Where = u" AND (((FzCw_Pzk.RQ) <= #"_s + DateText(Date_Qm) + u"# ))"_s;

    const QString nameColumn = spec.partnerTable + u'.' + spec.partnerName;
    const QString like = u" LIKE ? ESCAPE '\\'"_s;
    const QString c = quoted(code);
    const QString n = quoted(name);
    if (!code.isEmpty() && !name.isEmpty()) {
        const QString join = either ? u"Or"_s : u"And"_s;
        w.Str_Where += u"AND ((FzCw_Pzk.KHBH) Like "_s + c + u' ' + join + u" ("_s + spec.nameFieldText + u") Like "_s +
                       n + (either ? u" )"_s : u") "_s);
        // With code "A*", a name and 或 ticked on the customer side, this adds " AND (FzCw_Pzk.KHBH
        // LIKE ? ESCAPE '\' OR JcxxKH.KHMC LIKE ? ESCAPE '\')", binding the code pattern before
        // the name pattern.
        sql += u" AND (FzCw_Pzk.KHBH"_s + like + u' ' + join.toUpper() + u' ' + nameColumn + like + u')';
        params << CriteriaBuilder::likePattern(code) << CriteriaBuilder::likePattern(name);
    } else if (!code.isEmpty()) {
        w.Str_Where += u"AND (FzCw_Pzk.KHBH) Like "_s + c + u' ';
        sql += u" AND FzCw_Pzk.KHBH"_s + like;
        params << CriteriaBuilder::likePattern(code);
    } else if (!name.isEmpty()) {
        w.Str_Where += u" AND ("_s + spec.nameFieldText + u") Like "_s + n + u' ';
        sql += u" AND "_s + nameColumn + like;
        params << CriteriaBuilder::likePattern(name);
    }
    if (!staff.isEmpty()) {
        w.Str_Where += u" AND (FzCw_Pzk.GZBH) = "_s + quoted(staff) + u' ';
        sql += u" AND FzCw_Pzk.GZBH = ?"_s;
        params << staff;
    }
    // The test trims the memo, but the bound pattern is built from the memo as typed.
    if (!memo.trimmed().isEmpty()) {
        w.Str_Where += u" AND (FzCw_Pzk.PZZY) LIKE "_s + quoted(memo) + u' ';
        sql += u" AND FzCw_Pzk.PZZY"_s + like;
        params << CriteriaBuilder::likePattern(memo);
    }
    w.filter = SqlFilter(sql, params);
    return w;
}

} // namespace jxc
