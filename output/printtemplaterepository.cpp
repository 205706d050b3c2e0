/*
 * Reads and writes the print-template table SysFzDjPrint and lists the document types in SysFzBh
 * that have templates. templates reads one type's rows in XH order and can record them in
 * ShownRows. makeDefault checks that record, then renumbers the rows inside one transaction. add
 * also works inside a Transaction guard, which keeps its changes only once commit is called.
 * remove is a single DELETE with no guard.
 */
#include "printtemplaterepository.h"

#include "core/sqldialect.h"

namespace jxc {

namespace {

PrintTemplateRow templateRow(const Row &r)
{
    // Columns are read by position, so the SELECT in templates must keep the order QZ, XH,
    // PrintSM, PrintName.
    return PrintTemplateRow{r.value(0).toString(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toString()};
}

} // namespace

QList<DocumentTypeRow> PrintTemplateRepository::documentTypes() const
{
    QList<DocumentTypeRow> out;
    for (const Row &r : m_db.select(QStringLiteral("SELECT LB, BHMC, QZ FROM SysFzBh WHERE LB <> 0 ORDER BY LB, ") +
                                    SqlDialect::orderTerm(QStringLiteral("BHMC")) + QStringLiteral(", QZ")))
        out.append(DocumentTypeRow{r.value(0).toInt(), r.value(1).toString(), r.value(2).toString()});
    return out;
}

QList<PrintTemplateRow> PrintTemplateRepository::templates(const QString &qz, ShownRows *shown) const
{
    QList<PrintTemplateRow> out;
    for (const Row &r : ShownRows::select(
             m_db, QStringLiteral("SELECT QZ, XH, PrintSM, PrintName FROM SysFzDjPrint WHERE QZ = ? ORDER BY XH"), {qz},
             shown))
        out.append(templateRow(r));
    return out;
}

bool PrintTemplateRepository::makeDefault(const QString &qz, const QString &printName, const QString &description,
                                          const ShownRows &shown)
{
    Transaction tx(m_db);
    // The description and the order were chosen over the list shown: one stored elsewhere since
    // would be overwritten unseen.
    shown.refuseChanged(m_db);
    // Rows are reread inside the transaction, so positions come from the table as it is now.
    const QList<PrintTemplateRow> rows = templates(qz);
    bool found = false;
    // Example: A (XH 0), B (XH 1), C (XH 2) with C chosen gives A 1, B 2, C 0 and C's new
    // description.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PrintTemplateRow &row = rows[i];
        // The match ignores case, but the UPDATE uses the stored name so it hits that exact row.
        if (row.PrintName.compare(printName, Qt::CaseInsensitive) == 0) {
            found = true;
            m_db.exec(QStringLiteral("UPDATE SysFzDjPrint SET XH = 0, PrintSM = ? WHERE QZ = ? AND PrintName = ?"),
                      {description, qz, row.PrintName});
        } else {
            m_db.exec(QStringLiteral("UPDATE SysFzDjPrint SET XH = ? WHERE QZ = ? AND PrintName = ?"),
                      {int(i + 1), qz, row.PrintName});
        }
    }
    if (!found)
        return false; // nothing is kept: the guard rolls the renumbering back
    tx.commit();
    return true;
}

PrintTemplateRepository::AddResult PrintTemplateRepository::add(const QString &qz, const QString &description,
                                                                const QString &fileName)
{
    if (description.isEmpty())
        return AddResult::NoDescription;
    Transaction tx(m_db);
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM SysFzDjPrint WHERE QZ = ? AND PrintName = ?"), {qz, fileName})
            .toInt() > 0)
        return AddResult::AlreadyListed;
    // An aggregate query always returns one row; on an empty type max is NULL, so highest is 0.
    // With XH 0, 1, 5: max(4, 6) gives 6.
    const auto row = m_db.selectOne(QStringLiteral("SELECT count(*), max(XH) FROM SysFzDjPrint WHERE QZ = ?"), {qz});
    const int count = row->value(0).toInt();
    const int highest = row->value(1).isNull() ? 0 : row->value(1).toInt();
    const int xh = std::max(count + 1, highest + 1);
    m_db.exec(QStringLiteral("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES (?, ?, ?, ?)"),
              {qz, xh, description, fileName});
    tx.commit();
    return AddResult::Added;
}

bool PrintTemplateRepository::remove(const QString &qz, const QString &printName)
{
    return m_db.exec(QStringLiteral("DELETE FROM SysFzDjPrint WHERE QZ = ? AND PrintName = ?"), {qz, printName}) > 0;
}

} // namespace jxc
