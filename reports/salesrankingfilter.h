#pragma once

#include "controls/sqlfilter.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace jxc {

// The dimensions of the sales ranking, numbered as the criteria dialog's buttons (there is no 4).
enum class RankingDimension { Goods = 0, Customer = 1, Category = 2, Salesperson = 3, Location = 5 };

// What the ranking's criteria dialog (销售排行) collects, as typed. A text counts as given when it
// is not empty (blanks count); a list counts when it is not "(全部)".
struct SalesRankingCriteria {
    RankingDimension OpCx = RankingDimension::Goods;
    QDate from = {}, to = {};                     // 开票日期 从 … 截止 (a start after the end is kept)
    int OpSh = 0;                                 // 0 不含 unapproved, 1 包含, 2 仅为未核单据
    int OpTh = 0;                                 // 0 不含 returns, 1 包含, 2 仅为退货单据
    QString location = QStringLiteral("(全部)");  // compared exactly
    QString staffCode = {};                       // the salesperson picked (GZBH); empty: anybody
    QString customerCode = {}, customerName = {}; // LIKE patterns ("*" any run, "?" one character)
    bool customerOr = false;                      // 或 beside the customer code
    QString goodsCode = {}, goodsName = {};       // LIKE patterns
    bool goodsOr = false;                         // 或 beside the goods code
    QString category = QStringLiteral("(全部)");  // LIKE pattern
    QString colour = QStringLiteral("(全部)");    // compared exactly
    bool BO_FL = false;                           // 分类
};

// The ranking's condition: the text the operator reads (it names the tables Xs_xsd, Xs_xsdmx,
// JcxxKH and BOMPM as the ranking queries join them), the same condition with every value bound,
// which the queries run, and the location whose stock the rankings show beside the sales. Every
// bill the filter takes meets `bills`, its conditions on the bills alone. When the goods are named
// by a code (and not 或 their name) whose beginning marks out a range of codes
// (SqlDialect::likeRange), `goods` holds that range, in which every line the filter takes lies:
// the queries then weigh finding the goods' lines through the goods index against reading the
// period's bills (LinesEntry).
struct RankingCondition {
    QString text;     // Str_WhereSql, for display; begins with a blank and the date range
    SqlFilter filter; // "WHERE …" over Xs_xsd, Xs_xsdmx, JcxxKH and BOMPM
    QString stockLocation = QStringLiteral("(全部)"); // a LIKE pattern; "(全部)": every location
    SqlFilter goods = {};                             // "WHERE Xs_xsdmx.SPBH >= ? AND Xs_xsdmx.SPBH < ?", or empty
    SqlFilter bills = {}; // "WHERE …" over Xs_xsd alone: the dates, approval, returns, salesperson
};

class SalesRankingFilter {
public:
    // The five dimension texts in the ranking window's order.
    static QStringList dimensionTexts();
    // Get_Cxmc: the caption of a dimension's button ("按商品排行" …).
    static QString Get_Cxmc(RankingDimension dimension);
    // The dimension of a text, compared without regard to letter case; any other text gives
    // the goods ranking.
    static RankingDimension dimensionOf(const QString &text);

    // Get_WhereSql: the date range, approval, returns, location, salesperson, customer, goods
    // with category and colour, in this order.
    static RankingCondition Get_WhereSql(const SalesRankingCriteria &criteria);
};

} // namespace jxc
