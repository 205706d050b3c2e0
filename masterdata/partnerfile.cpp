/*
 * Serves both partner files from one class, with a PartnerSpec chosen by kind supplying the table,
 * field names, captions and numbering key. load opens the bar with that spec. The bar then calls
 * showRecord or showBlank to fill `form`, and saveNew or saveEdit to write it back. boxField maps
 * each box to a column, and leaveBox cuts each box to its limit before storing. A new record takes
 * its code through codeForNewRecord, after its other fields are written.
 */
#include "masterdata/partnerfile.h"

#include "core/appstate.h"
#include "core/database.h"
#include "masterdata/newrecordcode.h"

namespace jxc {

namespace {

// Customer values: this file prints by the type code "KH", so printFile stays empty.
PartnerSpec customerSpec()
{
    PartnerSpec s;
    s.kind = PartnerKind::Customer;
    s.table = QStringLiteral("JcxxKH");
    s.codeField = QStringLiteral("KHBH");
    s.shortField = QStringLiteral("KHJC");
    s.nameField = QStringLiteral("KHMC");
    s.addressField = QStringLiteral("KHDZ");
    s.rightsName = QStringLiteral("客户");
    s.selectFrom = QStringLiteral("select * from  jcxxKh");
    s.order = QStringLiteral("  ORDER BY JCXXKH.KHBH ");
    s.numberingKey = QStringLiteral("KH");
    s.lookupName = QStringLiteral("客户信息查询");
    s.caption = QStringLiteral("客户管理");
    s.banner = QStringLiteral("客户档案管理");
    s.codeCaption = QStringLiteral("客户编号");
    s.shortCaption = QStringLiteral("客户简称");
    s.nameCaption = QStringLiteral("客户名称");
    s.addressCaption = QStringLiteral("客户地址");
    s.emptyCodeMessage = QStringLiteral("客户编号不能为空");
    s.printType = QStringLiteral("KH");
    s.showStoredCodeAfterAdd = true;
    s.clientTwips = QSize(10380, 6270);
    return s;
}

// Supplier values: printFile names one fixed template, and printType stays empty.
PartnerSpec supplierSpec()
{
    PartnerSpec s;
    s.kind = PartnerKind::Supplier;
    s.table = QStringLiteral("JcxxCS");
    s.codeField = QStringLiteral("CSBH");
    s.shortField = QStringLiteral("CSJC");
    s.nameField = QStringLiteral("CSMC");
    s.addressField = QStringLiteral("CSDZ");
    s.rightsName = QStringLiteral("供应商");
    s.selectFrom = QStringLiteral("select * from  jcxxcs");
    s.order = QStringLiteral("  ORDER BY JCXXCS.CSBH ");
    s.numberingKey = QStringLiteral("CS");
    s.lookupName = QStringLiteral("厂商信息查询");
    s.caption = QStringLiteral("供应商管理");
    s.banner = QStringLiteral("供应商档案管理");
    s.codeCaption = QStringLiteral("供应商号");
    s.shortCaption = QStringLiteral("供应商简称");
    s.nameCaption = QStringLiteral("供应商名");
    s.addressCaption = QStringLiteral("供 应 商 地    址");
    s.emptyCodeMessage = QStringLiteral("供应商编号不能为空");
    s.printFile = QStringLiteral("rptlist_cs.rpt");
    s.showStoredCodeAfterAdd = false;
    s.clientTwips = QSize(10485, 6420);
    return s;
}

// The fields of boxes 5 to 18, the same in both tables.
const char16_t *const CommonFields[] = {u"YWJC", u"YWMC", u"YWDZ", u"TEL",  u"FAX",  u"LXR",  u"EMAIL",
                                        u"NETA", u"YZBM", u"ZJL",  u"FRDB", u"YHZH", u"NSRH", u"BZ"};

// The most each box holds once the focus has left it (index = box); 0 for none.
constexpr int Limits[] = {0, 0, 5, 20, 30, 10, 20, 30, 30, 20, 5, 25, 25, PartnerFile::PostalLength, 5, 5, 25, 25, 0};

} // namespace

// Both specs are built once, on the first call, and live to the end of the program, so the
// reference PartnerFile keeps stays valid. Any kind but Customer gets the supplier spec.
const PartnerSpec &PartnerSpec::of(PartnerKind kind)
{
    static const PartnerSpec customer = customerSpec();
    static const PartnerSpec supplier = supplierSpec();
    return kind == PartnerKind::Customer ? customer : supplier;
}

PartnerFile::PartnerFile(AppState &app, ASDConFrmB &bar, PartnerKind kind, QObject *parent)
    : RecordFile(app, bar, SaveErrors::ReportedByFile, parent), m_spec(PartnerSpec::of(kind))
{
}

void PartnerFile::load()
{
    // The key is table.field, e.g. "JcxxKH.KHBH"; usedBy picks the places a delete must check.
    openBar({.rightsName = m_spec.rightsName,
             .selectFrom = m_spec.selectFrom,
             .order = m_spec.order,
             .numberingKey = m_spec.numberingKey,
             .lookupName = m_spec.lookupName,
             .key = m_spec.table + u'.' + m_spec.codeField,
             .usedBy = m_spec.kind == PartnerKind::Customer ? recorduses::customers() : recorduses::suppliers()});
}

// Boxes 1 to 4 differ per table. Boxes 5 to 18 read CommonFields at box − 5, so box 13 is YZBM and
// box 9 is FAX. Any other number gives an empty name.
QString PartnerFile::boxField(int box) const
{
    switch (box) {
    case 1:
        return m_spec.codeField;
    case 2:
        return m_spec.shortField;
    case 3:
        return m_spec.nameField;
    case 4:
        return m_spec.addressField;
    default:
        break;
    }
    if (box >= 5 && box <= BoxCount)
        return QString::fromUtf16(CommonFields[box - 5]);
    return QString();
}

QString PartnerFile::comboField(int combo)
{
    switch (combo) {
    case 1:
        return QStringLiteral("XZQM");
    case 2:
        return QStringLiteral("HYMC");
    case 3:
        return QStringLiteral("JB");
    default:
        return QString();
    }
}

QString PartnerFile::comboTable(int combo)
{
    switch (combo) {
    case 1:
        return QStringLiteral("FzXzqm");
    case 2:
        return QStringLiteral("FzHymc");
    case 3:
        return QStringLiteral("fzjb");
    default:
        return QString();
    }
}

// Box 1 asks the database for the code column's width on each call. Other boxes read Limits, where
// box 13 is PostalLength (6) and box 18, the remark, is 0.
int PartnerFile::boxLimit(int box) const
{
    if (box == 1)
        return m_app.db().column(m_spec.table, m_spec.codeField).width;
    return box >= 1 && box <= BoxCount ? Limits[box] : 0;
}

bool PartnerFile::cutsOnChange(int box)
{
    return box == 9 || box == 16;
}

// Only the first six characters are looked at, and blanks are dropped after that cut. "010 020"
// becomes "010 02" and then "01002"; "12a45" gives "12".
QString PartnerFile::postalCode(const QString &text)
{
    QString digits;
    for (const QChar c : text.left(PostalLength)) {
        if (c.isSpace())
            continue;
        if (c < u'0' || c > u'9')
            break;
        digits.append(c);
    }
    return digits;
}

QString PartnerFile::leaveBox(int box, const QString &text) const
{
    if (box == 13)
        return postalCode(text);
    const int limit = boxLimit(box);
    // A limit of 0, from Limits or from a column reporting no width, leaves the text whole.
    return limit > 0 ? text.left(limit) : text;
}

void PartnerFile::showRecord()
{
    const RecordSet &rs = m_bar.C_RS();
    // Boxes other than 9 and 16 show the stored text whole; they are cut only when left or saved.
    for (int box = 1; box <= BoxCount; ++box) {
        const QString text = rs.text(boxField(box));
        // A box that cuts at every change cannot show more than it holds.
        form.Text[box] = cutsOnChange(box) ? text.left(boxLimit(box)) : text;
    }
    for (int combo = 1; combo <= 3; ++combo)
        form.ComBoXz[combo] = rs.text(comboField(combo));
    countRecord();
    emit formShown();
}

void PartnerFile::showBlank()
{
    form = PartnerForm();
    form.Text[1] = blankCode();
    countBlank();
    emit formShown();
}

void PartnerFile::writeFields()
{
    RecordSet &rs = m_bar.C_RS();
    // Each box as it stands after leaving it, so a save made without leaving the last box
    // still stores no more than the field holds.
    for (int box = 2; box < MemoBox; ++box)
        rs.setValue(boxField(box), leaveBox(box, form.Text[box]));
    // Box 18 goes through setMemo. Boxes 2 to 17 went through setValue above, and box 1, the code,
    // is left to saveNew.
    rs.setMemo(boxField(MemoBox), leaveBox(MemoBox, form.Text[MemoBox]));
    for (int combo = 1; combo <= 3; ++combo) {
        // A value typed into a combo and not added to its list is stored all the same.
        const QString field = comboField(combo);
        // The combo's limit is its column's width, read on each save; 0 means no cut.
        const int width = m_app.db().column(m_spec.table, field).width;
        rs.setValue(field, width > 0 ? form.ComBoXz[combo].left(width) : form.ComBoXz[combo]);
    }
}

void PartnerFile::saveNew()
{
    const QString typed = leaveBox(1, form.Text[1]);
    if (typed.isEmpty()) {
        // A partner without a code could never be edited again, nor picked by code.
        m_bar.C_EnvCancle(false);
        emit message(m_spec.emptyCodeMessage, MessageIcon::Exclamation);
        return;
    }
    // The other fields go first, so codeForNewRecord runs only once filling has finished without a
    // throw.
    writeFields();
    // Str_TypedBH changes only when the typed code differs from the preview; blankCode then offers
    // it again.
    const QString code = codeForNewRecord(m_bar, typed, Str_TypedBH);
    m_bar.C_RS().setValue(m_spec.codeField, code);
    // The box is rewritten and the form redrawn only when the stored code differs from what the
    // box shows.
    if (m_spec.showStoredCodeAfterAdd && form.Text[1] != code) {
        form.Text[1] = code;
        emit formShown();
    }
}

void PartnerFile::saveEdit()
{
    // A record stored without a code cannot be saved again (the code is never written here).
    if (m_bar.C_RS().text(m_spec.codeField).isEmpty()) {
        // Refusing here keeps writeFields from running on a codeless record.
        m_bar.C_EnvCancle(false);
        return;
    }
    writeFields();
}

RecordSelection PartnerFile::printSelection()
{
    // The code comes from the record set, not the box, so a code typed while editing is not what
    // prints.
    return RecordSelection{m_spec.table, m_spec.codeField, m_bar.C_RS().value(m_spec.codeField)};
}

} // namespace jxc
