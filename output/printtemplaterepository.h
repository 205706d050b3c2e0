#pragma once

#include "core/database.h"
#include "core/shownrows.h"

#include <QList>
#include <QString>

namespace jxc {

// A row of SysFzDjPrint: one print template of a document type code.
struct PrintTemplateRow {
    QString QZ;
    int XH = 0;
    QString PrintSM;   // description shown in the lists
    QString PrintName; // file name in the report folder
};

// A numbering row that has templates (LB not 0): how the template settings list the types.
struct DocumentTypeRow {
    int LB = 0;
    QString BHMC;
    QString QZ;
};

// The print-template table. A type's templates are listed by XH; the first is its default.
// SysFzBh is only read here.
class PrintTemplateRepository {
public:
    explicit PrintTemplateRepository(Database &db) : m_db(db) {}

    QList<DocumentTypeRow> documentTypes() const;
    // The type's templates in list order (the same order ReportFileName takes its default from).
    // With `shown` they are kept as read, for makeDefault.
    QList<PrintTemplateRow> templates(const QString &qz, ShownRows *shown = nullptr) const;

    // Makes the template `printName` the type's default: it gets XH 0 and `description`, every
    // other row XH = its list position (from 0) + 1. Runs in one transaction over the rows as
    // they are now. False when the template is no longer listed. Throws RecordChanged, and
    // writes nothing, when the type's templates are no longer as `shown` (templates) read them.
    bool makeDefault(const QString &qz, const QString &printName, const QString &description, const ShownRows &shown);

    enum class AddResult { Added, AlreadyListed, NoDescription };
    // Lists a template file (a name without folder) for the type. Its XH is the larger of the
    // number of templates + 1 and the highest XH + 1, so it goes last and never shares an XH.
    // A file already listed for the type is left as it is.
    AddResult add(const QString &qz, const QString &description, const QString &fileName);

    // Removes a template from the list (the file stays on disk). False when it was not listed.
    bool remove(const QString &qz, const QString &printName);

private:
    Database &m_db;
};

} // namespace jxc
