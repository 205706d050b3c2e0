#include "gridexport.h"

#include "reportgrid.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <xlsxwriter.h>

namespace jxc {

bool writeGridXlsx(const ReportGrid &grid, const QString &path)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    QByteArray title = QStringLiteral("报表").toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    workbook_set_properties(book, &properties);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    bool complete = sheet != nullptr;
    for (int r = 0; complete && r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const QString text = grid.text(r, c);
            if (text.isEmpty())
                continue;
            if (worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr) !=
                LXW_NO_ERROR) {
                complete = false;
                break;
            }
        }
    }
    return workbook_close(book) == LXW_NO_ERROR && complete;
}

bool writeGridOdt(const ReportGrid &grid, const QString &path)
{
    QTextDocument doc;
    if (grid.rows() > 0 && grid.cols() > 0) {
        QTextCursor cursor(&doc);
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        QTextTable *table = cursor.insertTable(grid.rows(), grid.cols(), format);
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) {
                const QString text = grid.text(r, c).trimmed();
                if (!text.isEmpty())
                    table->cellAt(r, c).firstCursorPosition().insertText(text);
            }
    }
    QTextDocumentWriter writer(path, "odf");
    return writer.write(&doc);
}

} // namespace jxc
