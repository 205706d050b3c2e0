#pragma once

#include "core/database.h"
#include "core/shownrows.h"
#include "documents/lines/documentdefaults.h"
#include "documents/lines/gridcolumns.h"
#include "documents/lines/linepricing.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace jxc {

// What the line grid reads and writes besides the document lines: locations, packing methods,
// the column layout (SysFzLM) and document defaults (SysFzCs) of a document type, the goods and
// the customer price memory (Xs_Khbj).
class LineGridRepository {
public:
    explicit LineGridRepository(Database &db);

    // Location names in the table's own order.
    QStringList locations() const;
    // Packing methods in name order.
    QStringList packings() const;
    // The layout rows of a type in LM order. With `shown` they are kept as read, for
    // saveLayoutFlags.
    QList<ColumnLayout> layout(const QString &code, ShownRows *shown = nullptr) const;
    // With `shown` the rows are kept as read, for saveDefaults.
    QList<DocumentDefaultsRow> defaultsRows(const QString &code, ShownRows *shown = nullptr) const;
    // The goods record whose code is exactly `code`, letter case included; one indexed read.
    std::optional<GoodsRecord> goodsByCode(const QString &code) const;
    // The remembered price of a partner for a goods code; the first row when several match.
    std::optional<PriceMemoryRow> priceMemory(const QString &partner, const QString &goodsCode) const;

    // Rewrites SHOW and ENTR of the given rows of a type, in one transaction. Throws
    // RecordChanged, and writes nothing, when the type's rows are no longer as `shown` (layout)
    // read them; once stored, `shown` holds them as stored.
    void saveLayoutFlags(const QString &code, const QList<ColumnLayout> &rows, ShownRows &shown);
    // Writes the defaults into the type's existing "单价" and "折扣" rows, in one transaction;
    // adds no row. The location is stored through NzStr (" " for none). Throws RecordChanged,
    // and writes nothing, when the type's rows are no longer as `shown` (defaultsRows) read them.
    DefaultsSaveResult saveDefaults(const QString &code, const DocumentDefaults &values, const ShownRows &shown);

private:
    Database &m_db;
};

} // namespace jxc
