/*
 * Exports a ReportGrid as an xlsx workbook through libxlsxwriter or as an ODT text document
 * through Qt. The xlsx writer goes row by row, writing each cell by its kind: money as a number
 * with a grouped format, quantities as plain numbers, text and dates as strings. A failed cell
 * stops the writing, but the workbook is still closed. The xlsx goes to the OutputFile's temporary
 * path, the ODT to its device.
 */
#include "gridexport.h"

#include "outputfile.h"
#include "reportgrid.h"

#include <QDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>

namespace jxc {

namespace {

// The number formats of the figures: money grouped with two to its most decimals, quantities
// as Excel's General shows them (the shortest plain text, no grouping).
class XlsxFormats {
public:
    explicit XlsxFormats(lxw_workbook *book) : m_book(book) {}

    // Decimals outside 2 to 4 are clamped; 2 gives #,##0.00 and 4 gives #,##0.00##. Each format is
    // added to the workbook once and then reused.
    lxw_format *money(int maxDecimals)
    {
        const int i = std::clamp(maxDecimals, 2, 4) - 2;
        if (!m_money[i]) {
            m_money[i] = workbook_add_format(m_book);
            const QByteArray code = QByteArray("#,##0.00") + QByteArray(i, '#');
            format_set_num_format(m_money[i], code.constData());
        }
        return m_money[i];
    }

private:
    lxw_workbook *m_book;
    std::array<lxw_format *, 3> m_money{};
};

lxw_error writeCell(lxw_worksheet *sheet, XlsxFormats &formats, const ReportGrid &grid, int r, int c)
{
    const auto row = lxw_row_t(r);
    const auto col = lxw_col_t(c);
    switch (grid.kind(r, c)) {
    case ReportGrid::CellKind::Empty:
        return LXW_NO_ERROR;
    case ReportGrid::CellKind::Money: {
        // The figure shown, to its decimals, as entering the shown text would give it.
        const int decimals = grid.moneyDecimals(r, c);
        // Rounding to the shown decimals keeps the stored double from carrying digits the grid
        // does not show.
        return worksheet_write_number(sheet, row, col, grid.money(r, c).rounded(decimals).toDouble(),
                                      formats.money(decimals));
    }
    case ReportGrid::CellKind::Quantity:
        return worksheet_write_number(sheet, row, col, grid.text(r, c).toDouble(), nullptr);
    case ReportGrid::CellKind::Text:
    case ReportGrid::CellKind::Date:
        break;
    }
    // libxlsxwriter takes its strings as UTF-8.
    return worksheet_write_string(sheet, row, col, grid.text(r, c).toUtf8().constData(), nullptr);
}

} // namespace

bool writeGridXlsx(const ReportGrid &grid, OutputFile &file)
{
    const QString path = file.temporaryPath();
    // Rows go out one after the other, so the workbook keeps only the current one in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return false;
    // The title's bytes live in a named array so the pointer handed to the properties stays valid
    // through the call.
    QByteArray title = QStringLiteral("报表").toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    workbook_set_properties(book, &properties);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    XlsxFormats formats(book);
    bool complete = sheet != nullptr;
    // constant_memory needs the cells in row order, which this row-major loop keeps; it stops at
    // the first failing cell.
    for (int r = 0; complete && r < grid.rows(); ++r)
        for (int c = 0; complete && c < grid.cols(); ++c)
            complete = writeCell(sheet, formats, grid, r, c) == LXW_NO_ERROR;
    // The workbook is closed even after a failure; success needs both a close without error and
    // every cell written.
    return workbook_close(book) == LXW_NO_ERROR && complete;
}

bool writeGridOdt(const ReportGrid &grid, OutputFile &file)
{
    QTextDocument doc;
    // An empty grid gives a document with no table.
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
                // Trimmed, and blank cells get no text.
                const QString text = grid.text(r, c).trimmed();
                if (!text.isEmpty())
                    table->cellAt(r, c).firstCursorPosition().insertText(text);
            }
    }
    // "odf" makes QTextDocumentWriter write OpenDocument text.
    QTextDocumentWriter writer(&file.device(), "odf");
    return writer.write(&doc);
}

} // namespace jxc
