/*
 * Builds a ReportDocument for a print command from a template path and a record selection.
 * AppState supplies the database, the report folder, the operator's name and the per-type template
 * list, and every failure surfaces as a ReportError.
 */
#include "reportservice.h"

#include "reporterror.h"

#include "core/appstate.h"
#include "core/numbering.h"

#include <QDir>

namespace jxc {

ReportDocument ReportService::prepare(const QString &templatePath, const RecordSelection &selection) const
{
    if (templatePath.isEmpty())
        throw ReportError(QStringLiteral("没有指定报表模板文件"));
    ReportTemplate tpl = ReportTemplate::load(templatePath);
    ReportData data = ReportDataReader(m_app.db()).read(tpl, selection);
    // The context carries today's date and the operator's name, which the @today and @user fields
    // print.
    return ReportDocument(std::move(tpl), std::move(data), ReportContext{QDate::currentDate(), m_app.Str_UserName});
}

QString ReportService::templatePath(const QString &fileName) const
{
    return QDir(m_app.reportDir()).filePath(fileName);
}

QString ReportService::defaultTemplate(const QString &code) const
{
    const QString path = ReportFileName(m_app, code);
    if (path.isEmpty())
        throw ReportError(QStringLiteral("单据类型“%1”没有设置打印报表，请先在“打单设置”中添加报表。").arg(code));
    return path;
}

} // namespace jxc
