#pragma once

#include "output/reportdata.h"
#include "output/reportdocument.h"

#include <QString>

namespace jxc {

struct AppState;

// What a print command needs: a template file filled with the selected records and laid out,
// ready for the printer, a PDF file or the preview. Every failure is a ReportError whose text
// is shown to the operator as it stands.
class ReportService {
public:
    explicit ReportService(const AppState &app) : m_app(app) {}

    // Loads the template (a message naming the file when it is missing or unreadable), checks
    // it against the database and reads the records the selection names.
    ReportDocument prepare(const QString &templatePath, const RecordSelection &selection) const;
    // A file of the report folder beside the program.
    QString templatePath(const QString &fileName) const;
    // The default template of a type code (its lowest XH); a message naming the code when the
    // type has no template.
    QString defaultTemplate(const QString &code) const;

private:
    const AppState &m_app;
};

} // namespace jxc
