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
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

void put(QList<QStringList> &rows, int r, int c, const QString &text)
{
    while (rows.size() <= r)
        rows.append(QStringList());
    for (QStringList &row : rows)
        while (row.size() <= c)
            row.append(QString());
    rows[r][c] = text;
}

} // namespace

QList<QStringList> readXlsxCells(const QString &path)
{
    QStringList shared;
    QXmlStreamReader strings(member(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            shared.append(QString());
        else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared.last() += strings.readElementText();
    }
    QList<QStringList> rows;
    QXmlStreamReader sheet(member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement() || sheet.name() != QLatin1String("c"))
            continue;
        const QRegularExpressionMatch m = ref.match(sheet.attributes().value(QLatin1String("r")).toString());
        const bool isShared = sheet.attributes().value(QLatin1String("t")) == QLatin1String("s");
        int col = 0;
        for (const QChar ch : m.captured(1))
            col = col * 26 + (ch.unicode() - 'A' + 1);
        QString text;
        while (!(sheet.isEndElement() && sheet.name() == QLatin1String("c")) && !sheet.atEnd()) {
            sheet.readNext();
            if (sheet.isStartElement() && (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("t")))
                text = sheet.readElementText();
        }
        if (isShared)
            text = shared.value(text.toInt());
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

QList<QStringList> readOdtTable(const QString &path)
{
    QList<QStringList> rows;
    QXmlStreamReader xml(member(path, QStringLiteral("content.xml")));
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
                put(rows, r, 0, rows.value(r).value(0));
            } else if (depth == 1 && name == QLatin1String("table-cell")) {
                ++c;
                put(rows, r, c, QString());
            } else if (depth == 1 && name == QLatin1String("p") && r >= 0 && c >= 0) {
                rows[r][c] += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && name == QLatin1String("table")) {
            done = --depth == 0;
        }
    }
    return rows;
}

} // namespace jxc::test
