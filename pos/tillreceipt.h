#pragma once

#include "core/currency.h"
#include "documents/lines/linepricing.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace jxc {

// One line of the till receipt, held as the texts its grid columns show.
struct ReceiptLine {
    QString SPTM;       // 1 条码: bar code (by goods code: followed by one blank)
    QString PartNumber; // 2 商品编码: identifies the line
    QString PartName;   // 3 商品名称
    QString PartUnit;   // 4 单位: the unit followed by one blank
    QString SL;         // 5 数量
    QString DJ;         // 6 单价: "##,###,###,##0.00"
    QString ZK;         // 7 折扣(%): 100 is no discount
    QString JE;         // 8 实收金额: "##,###,###,##0.00##"

    // The text of grid column 1 to 8 (column 0 is empty).
    QString cell(int column) const;
    friend bool operator==(const ReceiptLine &, const ReceiptLine &) = default;
};

// A goods row as the till reads it from BOMPM. Missing values are null.
struct TillGoods {
    QString PartNumber;
    QString SPTM;
    QString PartName;
    QString PartUnit;
    QVariant JG1;      // price; a missing price shows 0.00
    QVariant PartRate; // discount percent; a missing one counts as 100
};

// What the amount window shows for a payment.
struct TillPayTexts {
    QString due;    // 应收金额
    QString paid;   // 付款金额
    QString change; // 找赎金额
};

// How a change of the receipt ended. A refused change leaves the receipt as it was.
enum class ReceiptChange {
    Done,
    Ignored,          // nothing to act on: no lines, a blank code
    NumberOutOfRange, // "数值超出范围"
    AmountOutOfRange, // "金额超出范围"
};

// The receipt in progress on the till, without the window: its lines, the current line, the
// totals and the labels that show them, and the receipt's flags. Every change of the lines ends
// with JsLsdHj, so the line amounts and the three total texts always agree with the lines.
// Amounts keep four decimals and are never cut to cents. The pricing settings (分销系统 and its
// mode Int_QzFs) are given before a change.
class TillReceipt {
public:
    static constexpr int Columns = 9;

    void setPricing(const PricingSettings &settings) { m_pricing = settings; }

    // NewLsd's part: no lines, totals 0, 折让金额 empty, receipt discount 100, quantity step 1,
    // a sale without salesperson and card.
    void clear();

    const QList<ReceiptLine> &lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }
    // The current line, 1 to count(); 0 when the receipt is empty.
    int current() const { return m_current; }

    // A goods entry. By bar code (AddSpByTm) an existing line of the goods gains the quantity
    // step, cut to four decimals, and keeps its price and discount; a new line takes the bar
    // code as stored and the goods' PartRate. By goods code (AddSpByBh) an existing line gains
    // the step and takes the current price and the discount 100; a new line takes the bar code
    // followed by a blank and the discount 100. The last line becomes current.
    ReceiptChange addByBarCode(const TillGoods &goods);
    ReceiptChange addByCode(const TillGoods &goods);

    // The discounted unit price of a line: the price as shown (two decimals) × the discount ÷
    // 100, made whole as the settings say (LinePricing::discountedPrice). The line amount is
    // this × the quantity.
    static Currency unitPrice(const ReceiptLine &line, const PricingSettings &settings);

    // JsLsdHj: every line amount and the totals again.
    void JsLsdHj();
    // SetRowSl (keypad *): the current line's quantity; 0 (or a step of 0) gives 1.
    ReceiptChange SetRowSl(double quantity);
    // SetRowZk (F9): the current line's discount, the typed number made whole (a half to even).
    ReceiptChange SetRowZk(double typed);
    // SetZdZk (F10): the receipt discount on every line; runs on an empty receipt too.
    ReceiptChange SetZdZk(double discount);
    // DelSpRow (F7): the current line goes (the only line: the receipt is emptied).
    ReceiptChange DelSpRow();

    // The grid moves; false when the move does not apply.
    bool GridDown();
    bool GridFirst();
    bool GridUp();
    bool GridLast();
    // A click on a grid row: a line becomes current; row 0 is no line and changes nothing.
    bool select(int row);

    // The totals: gross (sum of price × quantity) and net (sum of line amounts).
    Currency Cy_Xjje() const { return m_xjje; }
    Currency Cy_Zjje() const { return m_zjje; }
    // The captions of 金额合计, 实际应收 and 折让金额 (empty at a new receipt).
    QString Label_XJJE() const { return m_labelXjje; }
    QString Label_ZJJE() const { return m_labelZjje; }
    QString Label_ZK() const { return m_labelZk; }

    double Sng_Zdzk() const { return m_zdzk; }
    double Sng_Sl() const { return m_sl; }

    // The sale/return flag: "销售" or "退货".
    QString Label_XSBZ() const { return m_return ? Returned() : Sale(); }
    bool isReturn() const { return m_return; }
    void toggleReturn() { m_return = !m_return; }
    static QString Sale();
    static QString Returned();

    QString Label_GZBH() const { return m_gzbh; }
    QString Label_YYY() const { return m_yyy; }
    void setSalesperson(const QString &number, const QString &name);
    QString Label_Card() const { return m_card; }
    void setCard(const QString &card) { m_card = card; }

    // The pay key's texts for what was typed: a sale shows due, paid and change as money; a
    // return shows their negatives, due and paid in general number form. None for a receipt
    // without lines; AmountOutOfRange through `refusal` when the paid amount does not fit.
    std::optional<TillPayTexts> payTexts(const QString &typed, ReceiptChange *refusal = nullptr) const;

private:
    // Recomputes lines and totals of a copy; throws CurrencyOverflow.
    struct Totals {
        Currency xjje, zjje;
        QString labelXjje, labelZjje, labelZk;
    };
    Totals compute(QList<ReceiptLine> &lines) const;
    // Applies `edit` to a copy of the lines and recomputes; refused changes leave everything.
    template <typename Edit> ReceiptChange change(Edit edit);
    ReceiptChange add(const TillGoods &goods, bool byBarCode);

    QList<ReceiptLine> m_lines;
    int m_current = 0;
    PricingSettings m_pricing;
    Currency m_xjje, m_zjje;
    QString m_labelXjje = QStringLiteral("0.00");
    QString m_labelZjje = QStringLiteral("0.00");
    QString m_labelZk;
    double m_zdzk = 100;
    double m_sl = 1;
    bool m_return = false;
    QString m_gzbh, m_yyy, m_card;
};

} // namespace jxc
