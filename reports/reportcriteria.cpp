#include "reports/reportcriteria.h"

#include "core/valuehelpers.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

using Op = FilterTerm::Op;

bool isAll(const QString &text)
{
    return text.compare(ReportCriteria::All, Qt::CaseInsensitive) == 0;
}

QString quoted(const QString &value)
{
    return u'\'' + value + u'\'';
}

// A code-and-name pair (customer or supplier, goods): code only, name only, or both in one
// bracket joined by And, or by Or while the pair's "或" box is ticked.
struct PairTexts {
    QString codeOnly; // before the quoted code
    QString nameOnly; // before the quoted name
    QString bothHead; // before the quoted code when both are given
    QString andJoin;  // between code and name, unticked
    QString orJoin;   // ticked
    QString andTail;  // after the name, unticked
    QString orTail;   // ticked
};

FilterCondition pairCondition(const QString &step, const FilterTerm &code, const FilterTerm &name, bool ticked,
                              const PairTexts &t)
{
    const QString c = code.values.value(0).toString();
    const QString n = name.values.value(0).toString();
    FilterCondition cond{.step = step, .terms = {}, .anyOf = false, .text = {}};
    if (!c.isEmpty() && n.isEmpty()) {
        cond.terms = {code};
        cond.text = t.codeOnly + quoted(c) + u' ';
    } else if (c.isEmpty() && !n.isEmpty()) {
        cond.terms = {name};
        cond.text = t.nameOnly + quoted(n) + u' ';
    } else if (!c.isEmpty()) {
        cond.terms = {code, name};
        cond.anyOf = ticked;
        cond.text = t.bothHead + u'\'' + c + (ticked ? t.orJoin : t.andJoin) + n + (ticked ? t.orTail : t.andTail);
    }
    return cond;
}

} // namespace

ReportRequest MakeWhereSql(const ReportFamily &f, const ReportCriteria &typed)
{
    // A control character pasted into a box would cut the criterion short on one engine and
    // fail the statement on the other: every text is taken without them.
    ReportCriteria c = typed;
    for (QString *text : {&c.staffCode, &c.location, &c.partnerCode, &c.partnerName, &c.goodsCode, &c.goodsName,
                          &c.category, &c.colour})
        *text = withoutControlCharacters(*text);
    ReportRequest out;
    QList<FilterCondition> &conds = out.Str_WhereSql.conditions;
    const auto add = [&conds](FilterCondition cond) {
        if (!cond.terms.isEmpty())
            conds.append(std::move(cond));
    };

    // Where_Date
    out.Date_Qc = c.from;
    out.Date_Qm = c.to;
    add({.step = u"Where_Date"_s,
         .terms = {{f.header(f.dateColumn), Op::Between, {c.from, c.to}}},
         .text = u" (((%1) Between  #%2# And #%3# ))"_s.arg(f.header(f.dateColumn), DateText(c.from), DateText(c.to))});

    // Where_Sh, Where_Th: option 1 ("包含") adds nothing.
    const auto option = [&](const QString &step, const QString &column, int choice, int first, int last) {
        if (choice == 1)
            return;
        const int value = choice == 0 ? first : last;
        add({.step = step,
             .terms = {{f.header(column), Op::Equals, {value}}},
             .text = u" AND (%1) = %2 "_s.arg(f.header(column)).arg(value)});
    };
    option(u"Where_Sh"_s, f.statusColumn, c.approval, 1, 0);
    option(u"Where_Th"_s, f.returnColumn, c.returns, 0, 1);

    // Where_Hw
    if (!isAll(c.location))
        add({.step = u"Where_Hw"_s,
             .terms = {{f.line(u"HWMC"_s), Op::Equals, {c.location}}},
             .text = u" AND (%1) = "_s.arg(f.line(u"HWMC"_s)) + quoted(c.location) + u' '});

    // Where_Zy
    if (!c.staffCode.isEmpty())
        add({.step = u"Where_Zy"_s,
             .terms = {{f.header(f.staffColumn), Op::Equals, {c.staffCode}}},
             .text = u" AND (%1) = "_s.arg(f.header(f.staffColumn)) + quoted(c.staffCode) + u' '});

    // Where_Kh: the partner pair.
    const QString pc = f.filterPartnerCode;
    const QString pn = f.filterPartnerName;
    add(pairCondition(u"Where_Kh"_s, {f.header(f.partnerColumn), Op::Like, {c.partnerCode}},
                      {f.partnerTable + u'.' + f.partnerName, Op::Like, {c.partnerName}}, c.partnerOr,
                      {.codeOnly = u"AND (%1) Like "_s.arg(pc),
                       .nameOnly = u" AND (%1) Like "_s.arg(pn),
                       .bothHead = u"AND ((%1) Like "_s.arg(pc),
                       .andJoin = u"' And (%1) Like '"_s.arg(pn),
                       .orJoin = u"' Or (%1) Like '"_s.arg(pn),
                       .andTail = u"') "_s,
                       .orTail = u"' )"_s}));

    // Where_Sp: the goods pair, then the category.
    const QString gc = f.line(u"SPBH"_s);
    add(pairCondition(u"Where_Sp"_s, {gc, Op::Like, {c.goodsCode}}, {u"BOMPM.PartName"_s, Op::Like, {c.goodsName}},
                      c.goodsOr,
                      {.codeOnly = u"AND %1 Like "_s.arg(gc),
                       .nameOnly = u"AND (BOMPM.PartName) Like "_s,
                       .bothHead = u"AND (%1 Like "_s.arg(gc),
                       .andJoin = u"' And (BOMPM.PartName) Like '"_s,
                       .orJoin = u"' Or (BOMPM.PartName) Like '"_s,
                       .andTail = u"') "_s,
                       .orTail = u"') "_s}));
    if (!isAll(c.category))
        add({.step = u"Where_Sp"_s,
             .terms = {{u"BOMPM.SPLB"_s, Op::Like, {c.category}}},
             .text = u" AND ( BOMPM.SPLB LIKE "_s + quoted(c.category) + u')'});

    // Where_Ys: an emptied box compares with the empty text.
    if (!isAll(c.colour))
        add({.step = u"Where_Ys"_s,
             .terms = {{f.line(u"SPYS"_s), Op::Equals, {c.colour}}},
             .text = u" AND (%1.Spys) = "_s.arg(f.lineTable) + quoted(c.colour) + u' '});
    return out;
}

} // namespace jxc
