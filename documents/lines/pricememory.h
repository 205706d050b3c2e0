#pragma once

#include "documents/lines/linestatements.h"

#include <QString>

namespace jxc {

class Database;
struct DocumentKind;

// The customer price memory Xs_Khbj, which the line grid reads when 调用交易价格 is on: one row
// per customer and goods, the prices the customer last took.
class PriceMemory {
public:
    explicit PriceMemory(Database &db) : m_db(db) {}

    // Stores the prices of every line of an approved document, per customer and goods code
    // (the last line of a goods in line order wins), replacing the pair's row: SL, SAV, HSDJ
    // and ZK as on the line, DJ as the price before the discount (the grid applies ZK to it
    // again when it fills a line). Runs inside the caller's transaction.
    void remember(const DocumentKind &kind, const QString &number);
    // How the lines are stored (LineStatements::ByCost unless set): the forms must agree.
    void setLineStatements(LineStatements form) { m_form = form; }

private:
    Database &m_db;
    LineStatements m_form = LineStatements::ByCost;
};

} // namespace jxc
