#pragma once

#include "core/database.h"
#include "documents/lines/documentline.h"

#include <QList>
#include <QString>

namespace jxc {

// Reads and writes the lines of one trade document, in the line table and under the key that the
// document kind names (DocumentKind).
class DocumentLineRepository {
public:
    explicit DocumentLineRepository(Database &db);

    // The line table and its document-key column of a document code; throws
    // std::invalid_argument for any other code.
    static QString lineTable(const QString &code);
    static QString keyColumn(const QString &code);

    // The lines of a document with the goods name and unit joined by code, in the order the
    // document windows show them: by goods code, then line number.
    QList<DocumentLine> loadLines(const QString &code, const QString &number) const;
    // Appends the lines under the number, in one transaction (a savepoint inside the caller's).
    // Blank spec and colour stay NULL; the cost fields keep their defaults.
    void appendLines(const QString &code, const QString &number, const QList<DocumentLine> &lines);
    // Deletes every line of the document; returns how many.
    int deleteLines(const QString &code, const QString &number);

private:
    Database &m_db;
};

} // namespace jxc
