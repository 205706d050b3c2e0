/*
 * Reads a print template from JSON into a ReportTemplate. load checks the path and opens the file,
 * parse turns the bytes into a JSON object, and parseDocument walks that object section by
 * section: paper, margins, fonts, data source and bands. Helpers throw a local Fault whose text is
 * prefixed with the JSON location of the faulty part, such as "bands.detail.items[2]". parse
 * catches it once and rethrows it as a ReportError naming the file, so the first fault stops
 * everything. Fonts are parsed before the bands because items may refer to them by name.
 */
#include "reporttemplate.h"

#include "reporterror.h"

#include "core/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QRegularExpression>

namespace jxc {

namespace {

// parseDocument rejects any root whose "format" value is not exactly this tag.
const QString FormatTag = QStringLiteral("jxc-report/1");

// Parsing stops at the first fault; the fault says where in the file it is.
struct Fault {
    QString text;
};

// Joins location and message with a full-width colon; an empty location (the root) gives the
// message alone.
[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw Fault{where.isEmpty() ? what : where + QStringLiteral("：") + what};
}

// Only an absent key takes the fallback. A present key of the wrong type, null included, fails,
// and without a fallback an absent key fails too.
double number(const QJsonObject &o, const QString &key, const QString &where, std::optional<double> fallback = {})
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) {
        if (fallback)
            return *fallback;
        fail(where, QStringLiteral("缺少“%1”").arg(key));
    }
    if (!v.isDouble())
        fail(where, QStringLiteral("“%1”应是数字").arg(key));
    return v.toDouble();
}

// The same rules as number, applied to strings.
QString text(const QJsonObject &o, const QString &key, const QString &where, std::optional<QString> fallback = {})
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) {
        if (fallback)
            return *fallback;
        fail(where, QStringLiteral("缺少“%1”").arg(key));
    }
    if (!v.isString())
        fail(where, QStringLiteral("“%1”应是文字").arg(key));
    return v.toString();
}

// "Table.Column", both parts plain names.
std::pair<QString, QString> columnName(const QString &spec, const QString &where)
{
    // Both parts must be identifiers starting with a letter or underscore. Only the whole spec is
    // trimmed, so "Xs_xsd . XSDH" fails.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)$"));
    const auto m = re.match(spec.trimmed());
    if (!m.hasMatch())
        fail(where, QStringLiteral("“%1”不是“表.字段”").arg(spec));
    return {m.captured(1), m.captured(2)};
}

// Splits at the first colon into expression and format; e.g. "sum(Xs_xsdmx.SL):qty" gives
// "sum(Xs_xsdmx.SL)" and "qty". spec keeps the untrimmed original for messages.
FieldRef parseField(const QString &spec, const QString &where)
{
    FieldRef ref;
    ref.spec = spec;
    QString expr = spec;
    QString format;
    const qsizetype colon = spec.indexOf(u':');
    if (colon >= 0) {
        expr = spec.left(colon);
        format = spec.mid(colon + 1).trimmed();
    }
    expr = expr.trimmed();
    static const QHash<QString, FieldRef::Source> specials{
        {QStringLiteral("@page"), FieldRef::Source::Page},   {QStringLiteral("@pages"), FieldRef::Source::Pages},
        {QStringLiteral("@today"), FieldRef::Source::Today}, {QStringLiteral("@user"), FieldRef::Source::User},
        {QStringLiteral("@row"), FieldRef::Source::LineNo},
    };
    if (expr.startsWith(u'@')) {
        // @ names match case-insensitively, and an unknown one fails. A special field gets no
        // table or column.
        const auto it = specials.constFind(expr.toLower());
        if (it == specials.constEnd())
            fail(where, QStringLiteral("不认识“{%1}”").arg(spec));
        ref.source = *it;
    } else if (expr.startsWith(QLatin1String("sum("), Qt::CaseInsensitive) && expr.endsWith(u')')) {
        ref.source = FieldRef::Source::Sum;
        // Strips "sum(" and ")": for "sum(Xs_xsdmx.SL)" of size 16, mid(4, 11) gives
        // "Xs_xsdmx.SL".
        std::tie(ref.table, ref.column) = columnName(expr.mid(4, expr.size() - 5), where);
    } else {
        std::tie(ref.table, ref.column) = columnName(expr, where);
    }
    // Without a format the field keeps Auto.
    if (format.isEmpty())
        return ref;
    static const QHash<QString, FieldFormat> formats{
        {QStringLiteral("text"), FieldFormat::Text},       {QStringLiteral("money"), FieldFormat::Money},
        {QStringLiteral("money4"), FieldFormat::Money4},   {QStringLiteral("qty"), FieldFormat::Quantity},
        {QStringLiteral("int"), FieldFormat::Integer},     {QStringLiteral("date"), FieldFormat::Date},
        {QStringLiteral("capital"), FieldFormat::Capital}, {QStringLiteral("flag"), FieldFormat::Flag},
    };
    // flag(yes,no) is tried before the name table because its texts vary. Each text may be empty
    // but holds no comma or parenthesis, and is not trimmed, so "flag(有, 无)" gives " 无".
    static const QRegularExpression flagRe(QStringLiteral("^flag\\(([^,()]*),([^,()]*)\\)$"));
    const auto flag = flagRe.match(format);
    if (flag.hasMatch()) {
        ref.format = FieldFormat::Flag;
        ref.yes = flag.captured(1);
        ref.no = flag.captured(2);
        return ref;
    }
    // Names are case-insensitive; a plain "flag" keeps the default yes and no texts.
    const auto it = formats.constFind(format.toLower());
    if (it == formats.constEnd())
        fail(where, QStringLiteral("不认识格式“%1”").arg(format));
    ref.format = *it;
    return ref;
}

// "客户：{JcxxKH.KHMC}" into a literal and a field; "{{" and "}}" stand for the braces themselves.
QList<TextPart> parseText(const QString &source, const QString &where)
{
    // Scans once, collecting literal characters; a doubled brace adds one brace and skips its
    // twin. E.g. "{{A}} {X.Y}" gives the literal "{A} " followed by the field X.Y.
    QList<TextPart> parts;
    QString literal;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if ((c == u'{' || c == u'}') && i + 1 < source.size() && source[i + 1] == c) {
            literal += c;
            ++i;
            continue;
        }
        // A lone "}" outside a field is an error.
        if (c == u'}')
            fail(where, QStringLiteral("“%1”中有多余的“}”").arg(source));
        if (c != u'{') {
            literal += c;
            continue;
        }
        // A field runs to the next "}", so it cannot contain braces. The pending literal is
        // flushed first so the parts keep their order.
        const qsizetype end = source.indexOf(u'}', i + 1);
        if (end < 0)
            fail(where, QStringLiteral("“%1”中的“{”没有配对的“}”").arg(source));
        if (!literal.isEmpty())
            parts.append(TextPart{literal, std::nullopt});
        literal.clear();
        parts.append(TextPart{QString(), parseField(source.mid(i + 1, end - i - 1), where)});
        i = end;
    }
    // Flushes the trailing literal; an empty source gives no parts at all.
    if (!literal.isEmpty())
        parts.append(TextPart{literal, std::nullopt});
    return parts;
}

// Each key absent from o keeps base's value, so named fonts inherit from the default font. The
// size is checked after the merge, so an inherited size must also lie within 3 to 96 points. A
// style flag of the wrong type falls back to base instead of failing.
ReportFont parseFont(const QJsonObject &o, ReportFont base, const QString &where)
{
    base.family = text(o, QStringLiteral("family"), where, base.family);
    base.size = number(o, QStringLiteral("size"), where, base.size);
    if (base.size < 3 || base.size > 96)
        fail(where, QStringLiteral("字号 %1 不合理").arg(base.size));
    base.bold = o.value(QStringLiteral("bold")).toBool(base.bold);
    base.italic = o.value(QStringLiteral("italic")).toBool(base.italic);
    base.underline = o.value(QStringLiteral("underline")).toBool(base.underline);
    return base;
}

// Holds the named fonts from the "fonts" section so that items can refer to them. defaultFont is
// what an item without "font" gets and what inline fonts build on.
struct Parser {
    QHash<QString, ReportFont> fonts;
    ReportFont defaultFont;

    ReportFont font(const QJsonValue &v, const QString &where) const
    {
        // A string is looked up among the named fonts; an object is a font of its own built on
        // defaultFont; anything else fails.
        if (v.isUndefined())
            return defaultFont;
        if (v.isString()) {
            const auto it = fonts.constFind(v.toString());
            if (it == fonts.constEnd())
                fail(where, QStringLiteral("没有名为“%1”的字体").arg(v.toString()));
            return *it;
        }
        if (v.isObject())
            return parseFont(v.toObject(), defaultFont, where);
        fail(where, QStringLiteral("“font”应是字体名或字体"));
    }

    ReportItem item(const QJsonObject &o, const QString &where) const
    {
        ReportItem it;
        // type defaults to "text". lineWidth is read and checked (0 to 5 mm) for every kind before
        // the kind is decided.
        const QString type = text(o, QStringLiteral("type"), where, QStringLiteral("text"));
        it.lineWidth = number(o, QStringLiteral("lineWidth"), where, 0.2);
        if (it.lineWidth < 0 || it.lineWidth > 5)
            fail(where, QStringLiteral("线宽 %1 不合理").arg(it.lineWidth));
        if (type == QLatin1String("line")) {
            it.kind = ReportItem::Kind::Line;
            // A line stores its end points as the rectangle's corners, so its width or height may
            // be zero or negative and is not checked.
            it.rect = QRectF(QPointF(number(o, QStringLiteral("x1"), where), number(o, QStringLiteral("y1"), where)),
                             QPointF(number(o, QStringLiteral("x2"), where), number(o, QStringLiteral("y2"), where)));
            return it;
        }
        it.rect = QRectF(number(o, QStringLiteral("x"), where), number(o, QStringLiteral("y"), where),
                         number(o, QStringLiteral("w"), where), number(o, QStringLiteral("h"), where));
        // Boxes and texts both need a positive size; the fill check below applies to both.
        if (it.rect.width() <= 0 || it.rect.height() <= 0)
            fail(where, QStringLiteral("宽和高应大于 0"));
        if (o.contains(QStringLiteral("fill"))) {
            it.fill = QColor(text(o, QStringLiteral("fill"), where));
            if (!it.fill.isValid())
                fail(where, QStringLiteral("“fill”不是颜色"));
        }
        if (type == QLatin1String("box")) {
            it.kind = ReportItem::Kind::Box;
            // A box always gets all four borders; its "border" key is not read.
            it.borders = ReportItem::All;
            return it;
        }
        if (type != QLatin1String("text"))
            fail(where, QStringLiteral("不认识的项目类型“%1”").arg(type));
        // "text" is required for a text item; alignment defaults to left and middle.
        it.parts = parseText(text(o, QStringLiteral("text"), where), where);
        it.font = font(o.value(QStringLiteral("font")), where);
        const QString align = text(o, QStringLiteral("align"), where, QStringLiteral("left"));
        // h and v are set on every path that reaches the combination below, since fail never
        // returns.
        Qt::Alignment h;
        if (align == QLatin1String("left"))
            h = Qt::AlignLeft;
        else if (align == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            h = Qt::AlignRight;
        else
            fail(where, QStringLiteral("“align”应是 left、center 或 right"));
        const QString valign = text(o, QStringLiteral("valign"), where, QStringLiteral("middle"));
        Qt::Alignment v;
        if (valign == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (valign == QLatin1String("middle"))
            v = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else
            fail(where, QStringLiteral("“valign”应是 top、middle 或 bottom"));
        it.align = h | v;
        it.wrap = o.value(QStringLiteral("wrap")).toBool(false);
        const QJsonValue border = o.value(QStringLiteral("border"));
        // true sets all four borders and false sets none. A string adds sides letter by letter,
        // case-insensitively; e.g. "tb" gives Top|Bottom = 10 and an empty string gives none. An
        // absent key keeps 0.
        if (border.isBool()) {
            it.borders = border.toBool() ? ReportItem::All : 0;
        } else if (border.isString()) {
            for (const QChar c : border.toString()) {
                switch (c.toUpper().unicode()) {
                case 'L':
                    it.borders |= ReportItem::Left;
                    break;
                case 'T':
                    it.borders |= ReportItem::Top;
                    break;
                case 'R':
                    it.borders |= ReportItem::Right;
                    break;
                case 'B':
                    it.borders |= ReportItem::Bottom;
                    break;
                default:
                    fail(where, QStringLiteral("“border”只能由 L、T、R、B 组成"));
                }
            }
        } else if (!border.isUndefined()) {
            fail(where, QStringLiteral("“border”应是 true/false 或 L、T、R、B"));
        }
        return it;
    }

    // An absent band comes back empty (height 0, no items), but a present one must give a height.
    // An "items" key that is missing or not an array reads as no items.
    ReportBand band(const QJsonObject &bands, const QString &name) const
    {
        ReportBand b;
        const QJsonValue v = bands.value(name);
        if (v.isUndefined())
            return b;
        const QString where = QStringLiteral("bands.") + name;
        if (!v.isObject())
            fail(where, QStringLiteral("应是对象"));
        const QJsonObject o = v.toObject();
        b.height = number(o, QStringLiteral("height"), where);
        if (b.height < 0)
            fail(where, QStringLiteral("高度不能为负"));
        const QJsonArray items = o.value(QStringLiteral("items")).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Locations read like "bands.detail.items[3]".
            const QString w = QStringLiteral("%1.items[%2]").arg(where).arg(i);
            if (!items[i].isObject())
                fail(w, QStringLiteral("应是对象"));
            b.items.append(item(items[i].toObject(), w));
        }
        return b;
    }
};

// Each entry needs table, column and from; its location reads like "data.lookups[0]".
QList<ReportLookup> lookups(const QJsonObject &o, const QString &where)
{
    QList<ReportLookup> out;
    const QJsonArray list = o.value(QStringLiteral("lookups")).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString w = QStringLiteral("%1.lookups[%2]").arg(where).arg(i);
        const QJsonObject l = list[i].toObject();
        out.append(ReportLookup{text(l, QStringLiteral("table"), w), text(l, QStringLiteral("column"), w),
                                text(l, QStringLiteral("from"), w)});
    }
    return out;
}

// Takes either a named size (case-sensitive, e.g. "A4") or a width and height in millimetres; the
// name wins if both are given. Landscape swaps the sides, so A4 landscape is 297×210. The bounds
// (width 50–1000, height 50–2000) apply after the swap.
QSizeF paperSize(const QJsonObject &o)
{
    const QString where = QStringLiteral("paper");
    QSizeF size;
    if (o.contains(QStringLiteral("size"))) {
        static const QHash<QString, QPageSize::PageSizeId> named{{QStringLiteral("A4"), QPageSize::A4},
                                                                 {QStringLiteral("A5"), QPageSize::A5},
                                                                 {QStringLiteral("B5"), QPageSize::B5},
                                                                 {QStringLiteral("Letter"), QPageSize::Letter}};
        const QString name = text(o, QStringLiteral("size"), where);
        const auto it = named.constFind(name);
        if (it == named.constEnd())
            fail(where, QStringLiteral("不认识纸张“%1”").arg(name));
        size = QPageSize::size(*it, QPageSize::Millimeter);
    } else {
        size = QSizeF(number(o, QStringLiteral("width"), where), number(o, QStringLiteral("height"), where));
    }
    const QString orientation = text(o, QStringLiteral("orientation"), where, QStringLiteral("portrait"));
    if (orientation == QLatin1String("landscape"))
        size.transpose();
    else if (orientation != QLatin1String("portrait"))
        fail(where, QStringLiteral("“orientation”应是 portrait 或 landscape"));
    if (size.width() < 50 || size.height() < 50 || size.width() > 1000 || size.height() > 2000)
        fail(where, QStringLiteral("纸张大小不合理"));
    return size;
}

ReportTemplate parseDocument(const QJsonObject &root, const QString &fileName)
{
    ReportTemplate t;
    t.fileName = fileName;
    // Checked first, so a JSON file of another kind fails with a message naming the expected tag
    // rather than some missing key.
    if (root.value(QStringLiteral("format")).toString() != FormatTag)
        fail(QString(), QStringLiteral("不是本程序的报表模板（缺少 \"format\": \"%1\"）").arg(FormatTag));
    // Without "name" the title is the file's base name, e.g. "xsd" for "xsd.rpt".
    t.name = text(root, QStringLiteral("name"), QString(), QFileInfo(fileName).completeBaseName());
    // A missing paper object reads as empty, which then fails for lack of a width.
    t.paper = paperSize(root.value(QStringLiteral("paper")).toObject());
    const QJsonObject m = root.value(QStringLiteral("margins")).toObject();
    const QString mw = QStringLiteral("margins");
    // Each margin defaults to 10 mm. Margins must be non-negative and leave printable room: on A4,
    // left plus right must stay under 210.
    t.margins = QMarginsF(number(m, QStringLiteral("left"), mw, 10), number(m, QStringLiteral("top"), mw, 10),
                          number(m, QStringLiteral("right"), mw, 10), number(m, QStringLiteral("bottom"), mw, 10));
    if (t.margins.left() < 0 || t.margins.top() < 0 || t.margins.right() < 0 || t.margins.bottom() < 0 ||
        t.margins.left() + t.margins.right() >= t.paper.width() ||
        t.margins.top() + t.margins.bottom() >= t.paper.height())
        fail(mw, QStringLiteral("页边距不合理"));

    Parser p;
    const QJsonObject fonts = root.value(QStringLiteral("fonts")).toObject();
    // "default" is parsed first, on top of the built-in font, so that every other named font
    // inherits from it. The loop then also stores "default" itself as a named font.
    if (fonts.contains(QStringLiteral("default")))
        p.defaultFont =
            parseFont(fonts.value(QStringLiteral("default")).toObject(), ReportFont(), QStringLiteral("fonts.default"));
    for (auto it = fonts.begin(); it != fonts.end(); ++it)
        p.fonts.insert(it.key(), parseFont(it.value().toObject(), p.defaultFont, QStringLiteral("fonts.") + it.key()));

    const QString dw = QStringLiteral("data");
    const QJsonObject data = root.value(dw).toObject();
    // table and key are required; everything else in data is optional.
    t.source.table = text(data, QStringLiteral("table"), dw);
    t.source.key = text(data, QStringLiteral("key"), dw);
    t.source.lookups = lookups(data, dw);
    // Entries that are not strings become empty names.
    for (const QJsonValue v : data.value(QStringLiteral("firstRow")).toArray())
        t.source.firstRowTables.append(v.toString());
    // Only a present "lines" object turns lines on, and then table, link and order are all
    // required.
    if (data.contains(QStringLiteral("lines"))) {
        const QString lw = QStringLiteral("data.lines");
        const QJsonObject lines = data.value(QStringLiteral("lines")).toObject();
        t.source.linesTable = text(lines, QStringLiteral("table"), lw);
        t.source.linesLink = text(lines, QStringLiteral("link"), lw);
        t.source.linesOrder = text(lines, QStringLiteral("order"), lw);
        t.source.lineLookups = lookups(lines, lw);
    }

    const QJsonObject bands = root.value(QStringLiteral("bands")).toObject();
    t.pageHeader = p.band(bands, QStringLiteral("pageHeader"));
    t.columnHeader = p.band(bands, QStringLiteral("columnHeader"));
    t.detail = p.band(bands, QStringLiteral("detail"));
    t.summary = p.band(bands, QStringLiteral("summary"));
    t.pageFooter = p.band(bands, QStringLiteral("pageFooter"));
    // The detail band repeats once per line, so with lines a zero height is rejected.
    if (!t.source.linesTable.isEmpty() && t.detail.height <= 0)
        fail(QStringLiteral("bands.detail"), QStringLiteral("有明细时明细行的高度应大于 0"));
    // Any other band name fails, which catches a misspelt key that band() would otherwise silently
    // skip.
    for (const QString &k : bands.keys())
        if (!QStringList{QStringLiteral("pageHeader"), QStringLiteral("columnHeader"), QStringLiteral("detail"),
                         QStringLiteral("summary"), QStringLiteral("pageFooter")}
                 .contains(k))
            fail(QStringLiteral("bands"), QStringLiteral("不认识的区段“%1”").arg(k));
    return t;
}

} // namespace

// Checks in order that the path is a file, that it is not one of the open database's files, and
// that it opens; then hands the bytes to parse.
ReportTemplate ReportTemplate::load(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("找不到报表模板文件：%1").arg(QDir::toNativeSeparators(path)));
    // Not opened: reading the database's files other than through the database drops its locks.
    if (Database::isOpenDatabaseFile(path))
        throw ReportError(QStringLiteral("报表模板文件 %1 不是本程序的报表模板").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("不能读取报表模板文件：%1（%2）").arg(QDir::toNativeSeparators(path), file.errorString()));
    return parse(file.readAll(), path);
}

// Invalid JSON is reported with its character offset; template faults come back as the Fault's
// located text. Both messages name the file with native separators.
ReportTemplate ReportTemplate::parse(const QByteArray &content, const QString &fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
    if (doc.isNull())
        throw ReportError(QStringLiteral("报表模板文件 %1 不能读取：第 %2 个字符处%3")
                              .arg(shown)
                              .arg(error.offset)
                              .arg(error.errorString()));
    if (!doc.isObject())
        throw ReportError(QStringLiteral("报表模板文件 %1 不是本程序的报表模板").arg(shown));
    try {
        return parseDocument(doc.object(), fileName);
    } catch (const Fault &f) {
        throw ReportError(QStringLiteral("报表模板文件 %1 有误：%2").arg(shown, f.text));
    }
}

// Returns the bands in page order from top to bottom: header, column header, detail, summary,
// footer.
QList<const ReportBand *> ReportTemplate::bands() const
{
    return {&pageHeader, &columnHeader, &detail, &summary, &pageFooter};
}

} // namespace jxc
