/*
 * Reads exported office files back for tests. member() pipes one entry of the zip archive through
 * the external unzip program, and the readers parse that XML with QXmlStreamReader. readXlsxCells
 * returns the first sheet as a rectangular grid of texts, with shared-string indexes resolved.
 * readXlsxTypedCells keys the cells by reference and adds whether each is text, plus its number
 * format found through styles.xml. readOdtTable returns the cell texts of the first table in an
 * ODF content.xml. A failed unzip gives an empty document to parse.
 */
#include "exportreader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace jxc::test {

namespace {

QByteArray member(const QString &zip, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name});
    // Waits at most 30 seconds; a timeout or a nonzero exit gives an empty array.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

void put(QList<QStringList> &rows, int r, int c, const QString &text)
{
    // Grows the list to r+1 rows and every row to at least c+1 columns: put(2, 3) on an empty list
    // gives 3 rows of 4 empty strings.
    while (rows.size() <= r)
        rows.append(QStringList());
    for (QStringList &row : rows)
        while (row.size() <= c)
            row.append(QString());
    rows[r][c] = text;
}

// The workbook's shared texts, in their order.
QStringList sharedStrings(const QString &path)
{
    QStringList shared;
    QXmlStreamReader strings(member(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        // Each si starts a new entry, and the text of every t inside it is appended, so an entry
        // built from several runs comes out as one string.
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            shared.append(QString());
        else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared.last() += strings.readElementText();
    }
    return shared;
}

} // namespace

QList<QStringList> readXlsxCells(const QString &path)
{
    const QStringList shared = sharedStrings(path);
    QList<QStringList> rows;
    QXmlStreamReader sheet(member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Splits a cell reference such as "AB12" into column letters and row number.
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement() || sheet.name() != QLatin1String("c"))
            continue;
        const QRegularExpressionMatch m = ref.match(sheet.attributes().value(QLatin1String("r")).toString());
        const bool isShared = sheet.attributes().value(QLatin1String("t")) == QLatin1String("s");
        int col = 0;
        // The letters count in base 26 from A=1: "AB" gives 1*26+2 = 28, which is column index 27
        // below.
        for (const QChar ch : m.captured(1))
            col = col * 26 + (ch.unicode() - 'A' + 1);
        QString text;
        // Reads up to the closing c; the last v or t inside holds the cell's text, which covers
        // inline strings too.
        while (!(sheet.isEndElement() && sheet.name() == QLatin1String("c")) && !sheet.atEnd()) {
            sheet.readNext();
            if (sheet.isStartElement() && (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("t")))
                text = sheet.readElementText();
        }
        if (isShared)
            text = shared.value(text.toInt());
        // Sheet rows and columns count from 1; the grid counts from 0.
        put(rows, m.captured(2).toInt() - 1, col - 1, text);
    }
    // Blank cells at the end of a row are not in the file: rows are as wide as the widest.
    qsizetype width = 0;
    for (const QStringList &row : rows)
        width = std::max(width, row.size());
    for (QStringList &row : rows)
        while (row.size() < width)
            row.append(QString());
    return rows;
}

QMap<QString, XlsxCell> readXlsxTypedCells(const QString &path)
{
    const QStringList shared = sharedStrings(path);
    // Number formats: the built-in ones a workbook may name by number, then the file's own;
    // each cell style (xf) names one.
    QMap<int, QString> formats{{0, QStringLiteral("General")},  {1, QStringLiteral("0")},
                               {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                               {4, QStringLiteral("#,##0.00")}, {49, QStringLiteral("@")}};
    QList<int> styles;
    QXmlStreamReader css(member(path, QStringLiteral("xl/styles.xml")));
    // xf elements also appear outside cellXfs, but only those inside it are the styles a cell's s
    // attribute indexes.
    bool inCellXfs = false;
    while (!css.atEnd()) {
        css.readNext();
        if (css.isStartElement() && css.name() == QLatin1String("numFmt"))
            formats.insert(css.attributes().value(QLatin1String("numFmtId")).toInt(),
                           css.attributes().value(QLatin1String("formatCode")).toString());
        else if (css.isStartElement() && css.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (css.isEndElement() && css.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && css.isStartElement() && css.name() == QLatin1String("xf"))
            styles.append(css.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader sheet(member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement() || sheet.name() != QLatin1String("c"))
            continue;
        const QString ref = sheet.attributes().value(QLatin1String("r")).toString();
        const QString type = sheet.attributes().value(QLatin1String("t")).toString();
        // A cell without s gets 0, the first cellXfs style.
        const int style = sheet.attributes().value(QLatin1String("s")).toInt();
        XlsxCell cell;
        cell.isText = type == QLatin1String("s") || type == QLatin1String("inlineStr") || type == QLatin1String("str");
        // A style or format that cannot be found shows as "?".
        cell.format = formats.value(styles.value(style), QStringLiteral("?"));
        while (!(sheet.isEndElement() && sheet.name() == QLatin1String("c")) && !sheet.atEnd()) {
            sheet.readNext();
            if (sheet.isStartElement() && (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("t")))
                cell.value = sheet.readElementText();
        }
        if (type == QLatin1String("s"))
            cell.value = shared.value(cell.value.toInt());
        cells.insert(ref, cell);
    }
    return cells;
}

QList<QStringList> readOdtTable(const QString &path)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(member(path, QStringLiteral("content.xml")));
    // Counts nested table elements; rows and cells are taken only at depth 1, so nested tables add
    // nothing.
    int depth = 0; // inside the first table
    int r = -1, c = -1;
    bool done = false;
    while (!xml.atEnd() && !done) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("table")) {
                ++depth;
            } else if (depth == 1 && name == QLatin1String("table-row")) {
                ++r;
                c = -1;
                // Creates the row, keeping any text already in its first cell, so a row with no
                // cells still appears.
                put(rows, r, 0, rows.value(r).value(0));
            } else if (depth == 1 && name == QLatin1String("table-cell")) {
                ++c;
                put(rows, r, c, QString());
            } else if (depth == 1 && name == QLatin1String("p") && r >= 0 && c >= 0) {
                // Several paragraphs in one cell are joined with no separator.
                rows[r][c] += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && name == QLatin1String("table")) {
            // Stops at the end of the first outermost table; later tables are not read.
            done = --depth == 0;
        }
    }
    return rows;
}

} // namespace jxc::test
