#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace jxc {

// How a value is written on the page.
enum class FieldFormat {
    Auto,     // by the column's kind: money, quantity, date, whole number, yes/no or text
    Text,     // as stored
    Money,    // FmtMoney: 1,234.50
    Money4,   // FmtMoney4: 1,234.5678 (unit prices)
    Quantity, // up to four decimals, no trailing zeros
    Integer,  // whole number
    Date,     // yyyy/mm/dd
    Capital,  // an amount in Chinese capital numerals (壹仟元整)
    Flag,     // one of two texts, "是"/"否" unless the template gives others
};

// A value that a text on the page asks for: "{Xs_xsd.XSDH}", "{sum(Xs_xsdmx.SL):qty}", "{@page}".
struct FieldRef {
    enum class Source {
        Column, // a column of the record (or of the line in the detail band)
        Sum,    // the sum of a line column over the document's lines
        Page,   // page number within the document
        Pages,  // number of pages of the document
        Today,  // the printing date
        User,   // the operator
        LineNo, // the line's position, 1 for the first line
    };
    Source source = Source::Column;
    QString table;
    QString column;
    FieldFormat format = FieldFormat::Auto;
    QString yes = QStringLiteral("是");
    QString no = QStringLiteral("否");
    QString spec; // the text between the braces, for messages
};

// A piece of a text: literal characters, or one field.
struct TextPart {
    QString literal;
    std::optional<FieldRef> field;
};

struct ReportFont {
    QString family = QStringLiteral("宋体");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ReportItem {
    enum class Kind { Text, Line, Box };
    enum Border { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
    Kind kind = Kind::Text;
    // Millimetres from the band's top-left corner (inside the page margins). A line runs from
    // the rectangle's top-left to its bottom-right corner.
    QRectF rect;
    QList<TextPart> parts;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    int borders = 0;
    double lineWidth = 0.2; // millimetres
    QColor fill;            // invalid: no fill
};

struct ReportBand {
    double height = 0; // millimetres
    QList<ReportItem> items;
    bool isEmpty() const { return height <= 0 && items.isEmpty(); }
};

// A row of another table found through a column of the record: JcxxKH by Xs_xsd.KHBH.
struct ReportLookup {
    QString table;
    QString column; // the key column of the looked-up table
    QString from;   // the column of the record that holds the key
};

// Where the records come from. The caller's record selection picks rows of `table`; each row
// is printed as one document, its `lines` (when there are any) in the detail band.
struct ReportSource {
    QString table;
    QString key; // orders the rows and links the lines
    QList<ReportLookup> lookups;
    QString linesTable; // empty: no lines, the detail band is not used
    QString linesLink;  // the lines' column that holds the record's key
    QString linesOrder;
    QList<ReportLookup> lineLookups;
    QStringList firstRowTables; // tables read whole, their first row used (the company row)
};

// A printed form: paper, margins, fonts, data source and bands. Read from a ".rpt" file (JSON,
// described in output/TEMPLATES.md). Loading checks the file's own structure; the names it uses
// are checked against the database when the records are read.
struct ReportTemplate {
    QString fileName; // the path it was read from
    QString name;     // its own title, used as the print job's name
    QSizeF paper{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    ReportSource source;
    ReportBand pageHeader;   // top of every page
    ReportBand columnHeader; // under the page header on every page that has lines
    ReportBand detail;       // once per line
    ReportBand summary;      // once, after the last line
    ReportBand pageFooter;   // foot of every page

    // Throws ReportError naming the file when it is missing, unreadable or not a template; the
    // open database's files are no template and are not opened.
    static ReportTemplate load(const QString &path);
    static ReportTemplate parse(const QByteArray &content, const QString &fileName);

    QList<const ReportBand *> bands() const;
};

} // namespace jxc
