/*
 * Turns a grid of condition rows over one lookup definition's columns into two forms: a display
 * text and SQL with bound values. IniBank resets the grid and fills the field and connector lists.
 * setField and chooseField write a caption and rebuild the one operator list from that column's
 * field type through IniYsf. The other setters write into a row by index. GetWhere and build both
 * skip incomplete rows, and build stops at the first row it cannot accept, returning a refusal
 * that names that row.
 */
#include "controls/criteriabuilder.h"

#include "controls/datevalues.h"
#include "core/valuehelpers.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace jxc {

namespace {

const QString Or = QStringLiteral("或者");
const QString And = QStringLiteral("并且");

struct OperatorWord {
    const char16_t *word;
    const char *sql;
};

// sqlOperator searches this table linearly, so every word operatorsFor offers must appear here, or
// build would emit an empty operator.
constexpr OperatorWord kOperators[] = {
    {u"类似", "LIKE"}, {u"等于", "="},      {u"不等于", "<>"},   {u"大于", ">"},
    {u"小于", "<"},    {u"大于等于", ">="}, {u"小于等于", "<="}, {u"在...期间", "BETWEEN"},
};

// Parses with the C locale, so the decimal point is "." whatever the system locale is; non-finite
// results such as infinity are rejected like unparsable text.
std::optional<double> readDouble(const QString &text)
{
    const std::optional<QString> t = withoutThousandsSeparators(text.trimmed());
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(*t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// "#2004/01/01# And #2004/12/31#": both bounds of a date range, with or without the # signs.
std::optional<std::pair<QDate, QDate>> readDateRange(const QString &text)
{
    // The captures are lazy and each "#" is optional, so "#2004/01/01# And #2004/12/31#" yields
    // "2004/01/01" and "2004/12/31". "and" matches in any case but needs whitespace on both sides.
    // The order of the two bounds is not checked.
    static const QRegularExpression re(QStringLiteral("^\\s*#?([^#]*?)#?\\s+and\\s+#?([^#]*?)#?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto lo = readDateText(m.captured(1));
    const auto hi = readDateText(m.captured(2));
    if (!lo || !hi)
        return std::nullopt;
    return std::make_pair(*lo, *hi);
}

// errorRow keeps the zero-based index, while the message counts from 1: row 0 reads "第 1 行".
CriteriaResult refuse(int row, const QString &message)
{
    CriteriaResult r;
    r.ok = false;
    r.errorRow = row;
    r.error = QStringLiteral("第 %1 行：").arg(row + 1) + message;
    return r;
}

} // namespace

void CriteriaBuilder::IniBank(const LookupDefinition &definition)
{
    m_def = definition;
    m_fields.clear();
    m_operators.clear();
    m_connectors.clear();
    // The grid always starts with one row, and a new row joins by "或者" until the operator picks
    // otherwise.
    m_rows = {CriteriaRow{QString(), QString(), QString(), Or}};
    for (const LookupColumn &c : m_def.columns)
        m_fields.append(c.caption());
    m_connectors = {Or, And};
}

void CriteriaBuilder::chooseField(int row, const QString &caption)
{
    setField(row, caption);
    // The new row always goes at the end, whichever row was edited, so choosing a field for an
    // earlier row still adds a row.
    if (!caption.isEmpty())
        appendRow();
}

void CriteriaBuilder::setField(int row, const QString &caption)
{
    // An index outside the grid is ignored without a message, as in the other setters.
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].field = caption;
    if (!caption.isEmpty())
        IniYsf(row);
}

void CriteriaBuilder::appendRow()
{
    m_rows.append(CriteriaRow{QString(), QString(), QString(), Or});
}

void CriteriaBuilder::setOperator(int row, const QString &word)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].op = word;
}

void CriteriaBuilder::setValue(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].value = withoutControlCharacters(text);
}

void CriteriaBuilder::setConnector(int row, const QString &word)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].connector = word;
}

QStringList CriteriaBuilder::operatorsFor(int fieldType)
{
    switch (fieldType) {
    case FieldTypeText:
        return {QStringLiteral("类似")};
    case FieldTypeDouble:
    case FieldTypeCurrency:
        return {QStringLiteral("等于"), QStringLiteral("不等于"),   QStringLiteral("大于"),
                QStringLiteral("小于"), QStringLiteral("大于等于"), QStringLiteral("小于等于")};
    case FieldTypeDate:
        return {QStringLiteral("在...期间")};
    default:
        return {};
    }
}

void CriteriaBuilder::IniYsf(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const int i = m_def.indexOfCaption(m_rows[row].field);
    if (i < 0)
        return;
    const QStringList ops = operatorsFor(m_def.columns[i].FieldType);
    // m_operators is one list shared by all rows; a column type with no operators keeps whatever
    // list the previous row left.
    if (!ops.isEmpty())
        m_operators = ops;
}

QString CriteriaBuilder::sqlOperator(const QString &word)
{
    for (const OperatorWord &o : kOperators)
        if (word == QStringView(o.word))
            return QString::fromLatin1(o.sql);
    return QString();
}

QString CriteriaBuilder::sqlConnector(const QString &word)
{
    if (word == Or)
        return QStringLiteral("OR");
    if (word == And)
        return QStringLiteral("AND");
    return QString();
}

QString CriteriaBuilder::likePattern(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    // Wildcards are translated and literal "%", "_" and "\" are escaped: "a*b?_" becomes "a%b_\_".
    for (const QChar c : withoutControlCharacters(typed)) {
        if (c == u'*')
            out.append(u'%');
        else if (c == u'?')
            out.append(u'_');
        else if (c == u'%' || c == u'_' || c == u'\\')
            out.append(u'\\').append(c);
        else
            out.append(c);
    }
    return out;
}

bool CriteriaBuilder::counts(const CriteriaRow &row) const
{
    // The connector is not checked here, so a complete row with a blank connector still counts and
    // is refused later by build.
    return !row.field.isEmpty() && !row.op.isEmpty() && !row.value.isEmpty();
}

QString CriteriaBuilder::GetWhere() const
{
    QString text;
    bool first = true;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const CriteriaRow &r = m_rows[i];
        if (!counts(r))
            continue;
        if (!first)
            text += u' ' + sqlConnector(m_rows[i - 1].connector);
        first = false;
        const int c = m_def.indexOfCaption(r.field);
        const QString name = c < 0 ? QString() : m_def.columns[c].sqlName();
        const QString op = sqlOperator(r.op);
        text += QStringLiteral(" ( ") + name + u' ' + op;
        // The LIKE text has no blank before the quote and shows the value raw, e.g. " ( T.Name
        // LIKE'ab*')"; it is never run.
        if (op == QLatin1String("LIKE"))
            text += u'\'' + r.value + QStringLiteral("')");
        else
            text += u' ' + r.value + u')';
    }
    return text;
}

CriteriaResult CriteriaBuilder::build() const
{
    CriteriaResult result;
    bool first = true;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const CriteriaRow &r = m_rows[i];
        if (!counts(r))
            continue;
        const int row = int(i);
        if (!first) {
            const QString connector = sqlConnector(m_rows[i - 1].connector);
            // The refusal names row - 1 because the connector belongs to the row above.
            if (connector.isEmpty())
                return refuse(row - 1, QStringLiteral("请选择连接符。"));
            result.sql += u' ' + connector;
        }
        first = false;

        const int c = m_def.indexOfCaption(r.field);
        if (c < 0)
            return refuse(row, QStringLiteral("没有字段“%1”。").arg(r.field));
        const LookupColumn &col = m_def.columns[c];
        const QStringList allowed = operatorsFor(col.FieldType);
        if (allowed.isEmpty())
            return refuse(row, QStringLiteral("字段“%1”不能用作查询条件。").arg(r.field));
        // This catches an operator word left over from a field of another type.
        if (!allowed.contains(r.op))
            return refuse(row, QStringLiteral("运算符“%1”不适用于字段“%2”。").arg(r.op, r.field));

        const QString op = sqlOperator(r.op);
        const QString name = col.sqlName();
        if (op == QLatin1String("LIKE")) {
            result.sql += QStringLiteral(" ( ") + name + QStringLiteral(" LIKE ? ESCAPE '\\')");
            result.params.append(likePattern(r.value));
        } else if (op == QLatin1String("BETWEEN")) {
            const auto range = readDateRange(r.value);
            if (!range)
                return refuse(row,
                              QStringLiteral("“%1”的值应为日期范围，如 #2004/01/01# And #2004/12/31#。").arg(r.field));
            // A DateTime column is compared through date(), so that its date part is what is set
            // against the two QDate bounds.
            const QString target = col.kind == ColumnKind::DateTime ? QStringLiteral("date(") + name + u')' : name;
            result.sql += QStringLiteral(" ( ") + target + QStringLiteral(" BETWEEN ? AND ?)");
            result.params.append(range->first);
            result.params.append(range->second);
        } else {
            QVariant bound;
            if (col.kind == ColumnKind::Money) {
                // Money is stored in ten-thousandths: the typed amount is compared the same way.
                if (const auto amount = readNumber(r.value.trimmed(), Rounding::HalfEven))
                    bound = QVariant::fromValue(*amount);
            } else if (const auto d = readDouble(r.value)) {
                bound = *d;
            }
            if (!bound.isValid())
                return refuse(row, QStringLiteral("“%1”的值“%2”不是数字。").arg(r.field, r.value));
            result.sql += QStringLiteral(" ( ") + name + u' ' + op + QStringLiteral(" ?)");
            result.params.append(bound);
        }
    }
    // GetWhere counts the same rows with the same connectors, so the text and the SQL match row
    // for row.
    result.text = GetWhere();
    return result;
}

} // namespace jxc
