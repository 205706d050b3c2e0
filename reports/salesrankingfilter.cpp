/*
 * Turns the sales ranking dialog's criteria into a RankingCondition. Builder grows the operator's
 * text and the bound SQL side by side, so each condition appears in both at the same point.
 * Get_WhereSql adds the conditions in a fixed order and takes a copy of the bill-only part before
 * adding those that read lines or other files. It then derives a goods-code range where the goods
 * pattern allows one. The dimension helpers map between button captions and RankingDimension.
 */
#include "reports/salesrankingfilter.h"

#include "controls/criteriabuilder.h"
#include "core/sqldialect.h"
#include "core/valuehelpers.h"

namespace jxc {

namespace {

// Every pattern condition in the run SQL binds its value and names a backslash as the escape
// character.
const QString Like = QStringLiteral(" LIKE ? ESCAPE '\\'");

// The condition grows in two forms side by side: the text shown and the SQL run.
struct Builder {
    QString text;
    QString sql;
    QVariantList params;

    // One call appends to all three members, so each ? in `sql` is followed in `params` by its
    // value, in the same order.
    void add(const QString &shown, const QString &run, const QVariantList &values = {})
    {
        text += shown;
        sql += run;
        params += values;
    }
};

// Example: O'Neil is shown as 'O''Neil'.
QString quoted(const QString &value)
{
    // The shown text doubles a quote as the statement it stands for would.
    return u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The customer and the goods pair: a code and a name, joined by And or, with 或, by Or. The
// shown text names the fields as the operator knows them, the SQL as the tables have them.
struct PairFields {
    QString codeShown, nameShown, codeSql, nameSql;
    bool customer; // the customer's name-only fragment and Or fragment place their blanks apart
};

// With neither value given, nothing is added. With one, a single LIKE with one bound pattern is
// added. With both, the two are bracketed and joined by OR when `either` is set, otherwise by AND.
// Example: code "A*" with an empty name adds " AND Xs_xsdmx.SPBH LIKE ? ESCAPE '\'" with one
// value.
void addPair(Builder &b, const PairFields &f, const QString &code, const QString &name, bool either)
{
    const bool hasCode = !code.isEmpty(), hasName = !name.isEmpty();
    if (!hasCode && !hasName)
        return;
    const QVariant codeValue = CriteriaBuilder::likePattern(code), nameValue = CriteriaBuilder::likePattern(name);
    const QString codeShown = f.codeShown + QStringLiteral(" Like ") + quoted(code);
    const QString nameShown = f.nameShown + QStringLiteral(" Like ") + quoted(name);
    if (!hasCode) {
        b.add((f.customer ? QStringLiteral(" AND ") : QStringLiteral("AND ")) + nameShown + u' ',
              QStringLiteral(" AND ") + f.nameSql + Like, {nameValue});
    } else if (!hasName) {
        b.add(QStringLiteral("AND ") + codeShown + u' ', QStringLiteral(" AND ") + f.codeSql + Like, {codeValue});
    } else {
        // Only the shown text differs by field pair here: the customer's Or form closes with a
        // blank before the bracket, every other form after it.
        const QString close = either && f.customer ? QStringLiteral(" )") : QStringLiteral(") ");
        b.add(QStringLiteral("AND (") + codeShown + (either ? QStringLiteral(" Or ") : QStringLiteral(" And ")) +
                  nameShown + close,
              QStringLiteral(" AND (") + f.codeSql + Like +
                  (either ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) + f.nameSql + Like + u')',
              {codeValue, nameValue});
    }
}

} // namespace

QStringList SalesRankingFilter::dimensionTexts()
{
    return {QStringLiteral("按商品排行"), QStringLiteral("按客户排行"), QStringLiteral("按类别排行"),
            QStringLiteral("按销售人员排行"), QStringLiteral("按货位排行")};
}

// The switch covers every enumerator; the final return handles a value outside them, such as one
// cast from the unused number 4.
QString SalesRankingFilter::Get_Cxmc(RankingDimension dimension)
{
    switch (dimension) {
    case RankingDimension::Goods:
        return QStringLiteral("按商品排行");
    case RankingDimension::Customer:
        return QStringLiteral("按客户排行");
    case RankingDimension::Category:
        return QStringLiteral("按类别排行");
    case RankingDimension::Salesperson:
        return QStringLiteral("按销售人员排行");
    case RankingDimension::Location:
        return QStringLiteral("按货位排行");
    }
    return QStringLiteral("按商品排行");
}

// A text matching no caption falls through to the goods ranking rather than failing.
RankingDimension SalesRankingFilter::dimensionOf(const QString &text)
{
    for (RankingDimension d : {RankingDimension::Goods, RankingDimension::Customer, RankingDimension::Category,
                               RankingDimension::Salesperson, RankingDimension::Location})
        if (Get_Cxmc(d).compare(text, Qt::CaseInsensitive) == 0)
            return d;
    return RankingDimension::Goods;
}

// The date range always comes first. The text shows it between # marks, while the SQL binds `from`
// and `to` as two values.
RankingCondition SalesRankingFilter::Get_WhereSql(const SalesRankingCriteria &c)
{
    Builder b;
    b.add(QStringLiteral(" (((Xs_xsd.KPRQ) Between  #") + DateText(c.from) + QStringLiteral("# And #") +
              DateText(c.to) + QStringLiteral("# ))"),
          QStringLiteral("(Xs_xsd.KPRQ BETWEEN ? AND ?)"), {c.from, c.to});

    // Value 1 of OpSh or OpTh adds no condition, so approved and unapproved bills, or sales and
    // returns, are both taken.
    if (c.OpSh == 0)
        b.add(QStringLiteral(" AND (Xs_xsd.XSZT) = 1 "), QStringLiteral(" AND Xs_xsd.XSZT = 1"));
    else if (c.OpSh == 2)
        b.add(QStringLiteral(" AND (Xs_xsd.XSZT) = 0 "), QStringLiteral(" AND Xs_xsd.XSZT = 0"));
    if (c.OpTh == 0)
        b.add(QStringLiteral(" AND (Xs_xsd.XSLB) = 0 "), QStringLiteral(" AND Xs_xsd.XSLB = 0"));
    else if (c.OpTh == 2)
        b.add(QStringLiteral(" AND (Xs_xsd.XSLB) = 1 "), QStringLiteral(" AND Xs_xsd.XSLB = 1"));

    // What the bills alone must meet, before the conditions that read their lines or other files.
    SqlFilter bills(QStringLiteral("WHERE ") + b.sql, b.params);
    // The salesperson is a bill column, so it also narrows `bills`. It is added to the full
    // condition separately below, after the location, because that is where the shown text places
    // it.
    if (!c.staffCode.isEmpty())
        bills = bills.narrowedBy(QStringLiteral("Xs_xsd.GZBH = ?"), {c.staffCode});

    // "(全部)" adds no condition; any other location is compared for equality with the line's HWMC.
    if (c.location != QStringLiteral("(全部)"))
        b.add(QStringLiteral(" AND (Xs_xsdmx.HWMC) = ") + quoted(c.location) + u' ',
              QStringLiteral(" AND Xs_xsdmx.HWMC = ?"), {c.location});
    if (!c.staffCode.isEmpty())
        b.add(QStringLiteral(" AND (Xs_xsd.GZBH) = ") + quoted(c.staffCode) + u' ',
              QStringLiteral(" AND Xs_xsd.GZBH = ?"), {c.staffCode});

    // Naming JcxxKH.KHMC in the SQL is what makes the ranking statement join the customer file,
    // since it joins a table only when the filter mentions it.
    addPair(b,
            {.codeShown = QStringLiteral("(Xs_xsd.KHBH)"),
             .nameShown = QStringLiteral("(JcxxKH.KHMC)"),
             .codeSql = QStringLiteral("Xs_xsd.KHBH"),
             .nameSql = QStringLiteral("JcxxKH.KHMC"),
             .customer = true},
            c.customerCode, c.customerName, c.customerOr);
    addPair(b,
            {.codeShown = QStringLiteral("Xs_xsdmx.SPBH"),
             .nameShown = QStringLiteral("(BOMPM.PartName)"),
             .codeSql = QStringLiteral("Xs_xsdmx.SPBH"),
             .nameSql = QStringLiteral("BOMPM.PartName"),
             .customer = false},
            c.goodsCode, c.goodsName, c.goodsOr);
    // The category is a LIKE pattern in the SQL, while the text shows the value exactly as typed.
    if (c.category != QStringLiteral("(全部)"))
        b.add(QStringLiteral(" AND ( BOMPM.SPLB LIKE ") + quoted(c.category) + u')',
              QStringLiteral(" AND BOMPM.SPLB") + Like, {CriteriaBuilder::likePattern(c.category)});
    if (c.colour != QStringLiteral("(全部)"))
        b.add(QStringLiteral(" AND (Xs_xsdmx.Spys) = ") + quoted(c.colour) + u' ',
              QStringLiteral(" AND Xs_xsdmx.SPYS = ?"), {c.colour});

    // The text gains one more leading blank ahead of the date range.
    b.text.prepend(u' ');
    SqlFilter goods;
    // A range is used only when every taken line must match the code. With 或 and a name given, a
    // line could match by name alone and lie outside the range. likeRange returns an empty string
    // when the pattern marks out no range, and `goods` then stays empty.
    if (!c.goodsCode.isEmpty() && (c.goodsName.isEmpty() || !c.goodsOr)) {
        QVariantList bounds;
        const QString range =
            SqlDialect::likeRange(QStringLiteral("Xs_xsdmx.SPBH"), CriteriaBuilder::likePattern(c.goodsCode), bounds);
        if (!range.isEmpty())
            goods = SqlFilter(QStringLiteral("WHERE ") + range, bounds);
    }
    // `stockLocation` carries the location as typed; the stock reader turns it into its own LIKE
    // pattern.
    return {.text = b.text,
            .filter = SqlFilter(QStringLiteral("WHERE ") + b.sql, b.params),
            .stockLocation = c.location,
            .goods = goods,
            .bills = bills};
}

} // namespace jxc
