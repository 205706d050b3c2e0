/*
 * Turns a template and its data into laid-out pages and paints them in millimetres, scaled to the
 * device. The constructor first totals each entry's {sum} fields and then has layout() stack band
 * placements page by page; the pages are complete before any page is drawn or listed. pageTexts
 * and paintPage share resolve(), which fills a text item's fields from the entry, its current
 * line, the first-row tables, the sums and the page context. A value is formatted by its field's
 * format, or by its column kind when the format is automatic.
 */
#include "reportdocument.h"

#include "capitalamount.h"
#include "reporterror.h"
#include "twipssurface.h"

#include "core/valuehelpers.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace jxc {

namespace {

// Tolerance for height comparisons, so that a band which exactly fills the page after
// floating-point addition is not pushed onto the next page.
constexpr double Eps = 1e-6;
constexpr double CellPadding = 1.0;  // millimetres between a cell's side borders and its text
constexpr double CellPaddingV = 0.8; // … and between its top and bottom borders and its text
// A single-line text too wide for its box is never set below 60% of its size; past that it is
// shortened at its end instead.
constexpr double SmallestShrink = 0.6;

// One band put on a page.
struct Placement {
    const ReportBand *band = nullptr;
    // Every band on a page is positioned from this value.
    double top = 0; // millimetres from the paper's top edge
    // Index into data.entries and into sums.
    int entry = 0;
    // -1 for every band that is not a detail line.
    int line = -1; // detail band: the line
};

struct Page {
    QList<Placement> bands;
    // The entry whose document this page belongs to.
    int entry = 0;
    int number = 1; // within its document
    // Number of pages in the same document; set once the entry's layout is complete.
    int count = 1;
};

// Rounds to four decimals and then trims trailing zeros and a bare point: 12.5 gives "12.5000" and
// then "12.5", and 3 gives "3". The point test stops trimming once the point is gone, so 100 keeps
// its zeros. A tiny negative that rounds to "-0" prints "0".
QString quantityText(double value)
{
    QString s = QString::number(value, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// An automatic format takes its form from the column kind: money, quantity, integer, flag and both
// date kinds have their own format, and anything else prints as text.
FieldFormat effectiveFormat(FieldFormat format, ColumnKind kind)
{
    if (format != FieldFormat::Auto)
        return format;
    switch (kind) {
    case ColumnKind::Money:
        return FieldFormat::Money;
    case ColumnKind::Quantity:
        return FieldFormat::Quantity;
    case ColumnKind::Integer:
        return FieldFormat::Integer;
    case ColumnKind::Flag:
        return FieldFormat::Flag;
    case ColumnKind::Date:
    case ColumnKind::DateTime:
        return FieldFormat::Date;
    default:
        return FieldFormat::Text;
    }
}

QString formatValue(const QVariant &value, ColumnKind kind, const FieldRef &f)
{
    // Null and invalid values print as empty text, whatever the format.
    if (value.isNull() || !value.isValid())
        return QString();
    // Money sums arrive as Currency already. Any other value is converted through Currency::fromDb
    // here, before the format is chosen.
    const bool isCurrency = value.metaType() == QMetaType::fromType<Currency>();
    const Currency money = isCurrency ? value.value<Currency>() : Currency::fromDb(value);
    switch (effectiveFormat(f.format, kind)) {
    case FieldFormat::Money:
        return FmtMoney(QVariant::fromValue(money));
    case FieldFormat::Money4:
        return FmtMoney4(QVariant::fromValue(money));
    case FieldFormat::Capital:
        return chineseCapitalAmount(money);
    case FieldFormat::Quantity:
        return quantityText(isCurrency ? money.toDouble() : value.toDouble());
    case FieldFormat::Integer:
        return QString::number(value.toLongLong());
    case FieldFormat::Flag:
        // Any non-zero value shows the field's yes text, and zero shows its no text.
        return value.toLongLong() != 0 ? f.yes : f.no;
    case FieldFormat::Date: {
        // Only the first ten characters, the ISO date part, are parsed, so date-time values print
        // as dates. Text that does not parse prints unchanged.
        const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() ? DateText(d) : value.toString();
    }
    case FieldFormat::Auto:
    case FieldFormat::Text:
        break;
    }
    // Under a text format, a money value or money column still prints through Currency::toString.
    if (isCurrency)
        return money.toString();
    if (kind == ColumnKind::Money)
        return money.toString();
    return value.toString();
}

QString sumKey(const FieldRef &f)
{
    // Uses the same lower-case "table.column" key as ReportRecord and kinds, so a sum is found
    // whatever case the template writes.
    return f.table.toLower() + u'.' + f.column.toLower();
}

} // namespace

// The fallback list holds the template's family, then a mapped substitute when the family appears
// in the table below, and then one final default family.
QFont reportFont(const ReportFont &font)
{
    static const QHash<QString, QString> embeddable{
        {QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")},
        {QStringLiteral("新宋体"), QStringLiteral("AR PL UMing CN")},
        {QStringLiteral("仿宋"), QStringLiteral("AR PL UMing CN")},
        {QStringLiteral("仿宋_GB2312"), QStringLiteral("AR PL UMing CN")},
        {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")},
        {QStringLiteral("黑体"), QStringLiteral("WenQuanYi Zen Hei")},
        {QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Zen Hei")},
        {QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Zen Hei")},
        {QStringLiteral("楷体_GB2312"), QStringLiteral("AR PL UKai CN")},
        {QStringLiteral("楷体"), QStringLiteral("AR PL UKai CN")},
        {QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN")},
    };
    QStringList families{font.family};
    const QString preferred = embeddable.value(font.family);
    if (!preferred.isEmpty())
        families.append(preferred);
    families.append(QStringLiteral("WenQuanYi Zen Hei"));
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

// Holds the inputs moved in by the constructor together with the derived pages and sums. A
// document holds it as const, so copies of a document share one layout.
struct ReportDocument::State {
    ReportTemplate tpl;
    ReportData data;
    ReportContext context;
    QList<Page> pages;
    // Same index as data.entries; filled once by computeSums.
    QList<QHash<QString, QVariant>> sums; // per entry, by "table.column"

    // Joins literals and field values. Page fields come from the page, and the line number comes
    // from the placement, 0-based and shown from 1.
    QString resolve(const ReportItem &item, const Placement &at, const Page &page) const
    {
        QString out;
        for (const TextPart &part : item.parts) {
            if (!part.field) {
                out += part.literal;
                continue;
            }
            const FieldRef &f = *part.field;
            switch (f.source) {
            case FieldRef::Source::Page:
                out += QString::number(page.number);
                break;
            case FieldRef::Source::Pages:
                out += QString::number(page.count);
                break;
            case FieldRef::Source::Today:
                out += DateText(context.today);
                break;
            case FieldRef::Source::User:
                out += context.user;
                break;
            case FieldRef::Source::LineNo:
                out += QString::number(at.line + 1);
                break;
            case FieldRef::Source::Sum:
                out += formatValue(sums[at.entry].value(sumKey(f)), data.kind(f.table, f.column), f);
                break;
            case FieldRef::Source::Column: {
                const ReportEntry &entry = data.entries[at.entry];
                QVariant v;
                // On a detail line the value is taken from the line record for the lines table or
                // a line lookup. Otherwise first-row tables are tried, and then the record with
                // its lookups.
                if (at.line >= 0 && tpl.source.linesTable.compare(f.table, Qt::CaseInsensitive) == 0)
                    v = entry.lines[at.line].value(f.table, f.column);
                else if (at.line >= 0 && !lineLookup(f.table).isEmpty())
                    v = entry.lines[at.line].value(f.table, f.column);
                else if (tableIsFirstRow(f.table))
                    v = data.firstRows.value(f.table, f.column);
                else
                    v = entry.record.value(f.table, f.column);
                out += formatValue(v, data.kind(f.table, f.column), f);
                break;
            }
            }
        }
        return out;
    }

    // Returns the matching lookup's table name or an empty string; resolve only tests whether it
    // is empty.
    QString lineLookup(const QString &table) const
    {
        for (const ReportLookup &l : tpl.source.lineLookups)
            if (l.table.compare(table, Qt::CaseInsensitive) == 0)
                return l.table;
        return QString();
    }
    bool tableIsFirstRow(const QString &table) const
    {
        return tpl.source.firstRowTables.contains(table, Qt::CaseInsensitive);
    }

    // Gathers every {sum} field across all bands and totals each one over the entry's lines by
    // column kind: money in Currency, integers as 64-bit, anything else as double. Lines holding
    // 1.5 and 2 in a quantity column give 3.5. A field repeated in several places writes the same
    // key again.
    void computeSums()
    {
        QList<FieldRef> fields;
        for (const ReportBand *band : tpl.bands())
            for (const ReportItem &item : band->items)
                for (const TextPart &part : item.parts)
                    if (part.field && part.field->source == FieldRef::Source::Sum)
                        fields.append(*part.field);
        for (const ReportEntry &entry : data.entries) {
            QHash<QString, QVariant> totals;
            for (const FieldRef &f : fields) {
                const ColumnKind kind = data.kind(f.table, f.column);
                if (kind == ColumnKind::Money) {
                    Currency total;
                    for (const ReportRecord &line : entry.lines)
                        total += Currency::fromDb(line.value(f.table, f.column));
                    totals.insert(sumKey(f), QVariant::fromValue(total));
                } else if (kind == ColumnKind::Integer) {
                    qlonglong total = 0;
                    for (const ReportRecord &line : entry.lines)
                        total += line.value(f.table, f.column).toLongLong();
                    totals.insert(sumKey(f), total);
                } else {
                    double total = 0;
                    for (const ReportRecord &line : entry.lines)
                        total += line.value(f.table, f.column).toDouble();
                    totals.insert(sumKey(f), total);
                }
            }
            sums.append(totals);
        }
    }

    // Names the bands that overflow in the ReportError message, together with the template file.
    [[noreturn]] void tooTall(const QString &what) const
    {
        throw ReportError(
            QStringLiteral("报表模板文件 %1 有误：%2放不进一页").arg(QDir::toNativeSeparators(tpl.fileName), what));
    }

    void layout()
    {
        // Usable height runs from the top margin down to the page footer's top. A 297 mm paper
        // with 10 mm margins and an 8 mm footer gives bottom 279 and room 269 mm.
        const double top = tpl.margins.top();
        const double bottom = tpl.paper.height() - tpl.margins.bottom() - tpl.pageFooter.height;
        const double room = bottom - top;
        const bool hasLines = !tpl.source.linesTable.isEmpty();
        // These checks guarantee that the loop below always makes progress. A fresh page holds the
        // headers and one line, and a page with only the header holds the summary.
        if (hasLines && tpl.pageHeader.height + tpl.columnHeader.height + tpl.detail.height > room + Eps)
            tooTall(QStringLiteral("页眉、列标题和一行明细"));
        if (tpl.pageHeader.height + tpl.summary.height > room + Eps)
            tooTall(QStringLiteral("页眉和合计"));

        for (int e = 0; e < data.entries.size(); ++e) {
            // First page of this entry, used afterwards for numbering.
            const qsizetype first = pages.size();
            double y = 0;
            auto place = [&](const ReportBand &band, int line = -1) {
                pages.last().bands.append(Placement{&band, y, e, line});
                y += band.height;
            };
            // Every page opens with the page header. The column header appears only above lines,
            // so a page carrying nothing but an overflowed summary has none.
            auto newPage = [&](bool withColumns) {
                pages.append(Page{{}, e, 1, 1});
                y = top;
                place(tpl.pageHeader);
                if (withColumns)
                    place(tpl.columnHeader);
            };
            // Each entry starts a new page, and without a lines table that page has no column
            // header.
            newPage(hasLines);
            const auto &lines = data.entries[e].lines;
            for (int i = 0; i < lines.size(); ++i) {
                // A line that would cross the footer's top moves to a fresh page that has the
                // column header.
                if (y + tpl.detail.height > bottom + Eps)
                    newPage(true);
                place(tpl.detail, i);
            }
            // A summary that does not fit under the last line gets a page of its own, with only
            // the page header.
            if (y + tpl.summary.height > bottom + Eps)
                newPage(false);
            place(tpl.summary);
            // Numbering waits until the entry's page count is known, so three pages read 1 of 3, 2
            // of 3 and 3 of 3 within one document.
            const int count = int(pages.size() - first);
            for (int i = 0; i < count; ++i) {
                Page &page = pages[first + i];
                page.number = i + 1;
                page.count = count;
                // The footer is placed at bottom on every page, not after the last band.
                page.bands.append(Placement{&tpl.pageFooter, bottom, e, -1});
            }
        }
    }
};

// An empty state gives a document with no pages.
ReportDocument::ReportDocument() : d(std::make_shared<State>()) {}

ReportDocument::ReportDocument(ReportTemplate tpl, ReportData data, ReportContext context)
{
    auto s = std::make_shared<State>();
    s->tpl = std::move(tpl);
    s->data = std::move(data);
    s->context = std::move(context);
    // Sums and layout run before d is set, so a band that is too tall throws before any document
    // exists.
    s->computeSums();
    s->layout();
    d = s;
}

int ReportDocument::pageCount() const
{
    return int(d->pages.size());
}

QSizeF ReportDocument::paperSize() const
{
    return d->tpl.paper;
}

QString ReportDocument::title() const
{
    return d->tpl.name;
}

QStringList ReportDocument::pageTexts(int index) const
{
    QStringList out;
    // The index counts from 0.
    const Page &page = d->pages.at(index);
    for (const Placement &at : page.bands)
        for (const ReportItem &item : at.band->items)
            if (item.kind == ReportItem::Kind::Text)
                out.append(d->resolve(item, at, page));
    return out;
}

void ReportDocument::paintPage(TwipsSurface &surface, int index) const
{
    if (QPainter *p = surface.painter())
        paintPage(*p, index);
}

void ReportDocument::paintPage(QPainter &p, int index) const
{
    const Page &page = d->pages.at(index);
    // Device dots per millimetre; at 96 dpi, sx = 96 / 25.4 ≈ 3.78.
    const double sx = p.device()->logicalDpiX() / 25.4;
    const double sy = p.device()->logicalDpiY() / 25.4;
    // Item rectangles are measured in millimetres from the band's origin. Shifting them by the
    // left margin and the placement's top gives positions on the page.
    const double left = d->tpl.margins.left();
    // Saved so that the hints, pens and fonts set below do not leak to the caller.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    auto pen = [&](double widthMm) {
        // A line is never drawn thinner than one device dot, so hairlines still print.
        QPen linePen(Qt::black, std::max(widthMm * sx, 1.0));
        linePen.setCapStyle(Qt::SquareCap);
        return linePen;
    };
    for (const Placement &at : page.bands) {
        for (const ReportItem &item : at.band->items) {
            const QRectF mm = item.rect.translated(left, at.top);
            if (item.kind == ReportItem::Kind::Line) {
                p.setPen(pen(item.lineWidth));
                // A line item runs from its rectangle's top-left corner to its bottom-right
                // corner, so a horizontal line has zero height.
                p.drawLine(QPointF(mm.left() * sx, mm.top() * sy), QPointF(mm.right() * sx, mm.bottom() * sy));
                continue;
            }
            const QRectF r(mm.left() * sx, mm.top() * sy, mm.width() * sx, mm.height() * sy);
            if (item.fill.isValid())
                p.fillRect(r, item.fill);
            if (item.kind == ReportItem::Kind::Text) {
                const QString text = d->resolve(item, at, page);
                if (!text.isEmpty()) {
                    // Only bordered or filled cells are padded; bare text uses the full rectangle.
                    const bool padded = item.borders != 0 || item.fill.isValid();
                    const QRectF inner =
                        padded ? r.adjusted(CellPadding * sx, CellPaddingV * sy, -CellPadding * sx, -CellPaddingV * sy)
                               : r;
                    QFont font = reportFont(item.font);
                    p.setFont(font);
                    p.setPen(Qt::black);
                    if (item.wrap) {
                        p.save();
                        // Wrapped text is clipped to the cell, so extra lines stay inside it.
                        p.setClipRect(r);
                        p.drawText(inner, int(item.align) | Qt::TextWordWrap, text);
                        p.restore();
                    } else {
                        // Figures must never be cut: a text too wide for its box is set smaller,
                        // and only past that shortened at its end.
                        QString shown = text;
                        const double width = QFontMetricsF(font, p.device()).horizontalAdvance(text);
                        if (width > inner.width() && width > 0) {
                            // The factor shrinks slightly past an exact fit. Text 60 dots wide in
                            // a 45-dot box gives 45/60 × 0.98 = 0.735. Text 100 dots wide gives
                            // 0.441, which is raised to the 0.6 floor.
                            const double factor = std::max(SmallestShrink, inner.width() / width * 0.98);
                            font.setPointSizeF(item.font.size * factor);
                            p.setFont(font);
                            // Elision measures with the shrunk font, so text is cut only when it
                            // still does not fit at the reduced size.
                            shown = QFontMetricsF(font, p.device()).elidedText(text, Qt::ElideRight, inner.width());
                        }
                        p.drawText(inner, int(item.align) | Qt::TextSingleLine, shown);
                    }
                }
            }
            // Borders are drawn after the fill and the text, so they lie on top of both.
            const int b = item.borders;
            if (b != 0) {
                p.setPen(pen(item.lineWidth));
                if (b & ReportItem::Left)
                    p.drawLine(r.topLeft(), r.bottomLeft());
                if (b & ReportItem::Top)
                    p.drawLine(r.topLeft(), r.topRight());
                if (b & ReportItem::Right)
                    p.drawLine(r.topRight(), r.bottomRight());
                if (b & ReportItem::Bottom)
                    p.drawLine(r.bottomLeft(), r.bottomRight());
            }
        }
    }
    p.restore();
}

} // namespace jxc
