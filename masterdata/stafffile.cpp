#include "masterdata/stafffile.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/valuehelpers.h"
#include "masterdata/newrecordcode.h"

namespace jxc {

namespace {

const QString Table = QStringLiteral("JcxxZy");

// A stored date, or a null QVariant (stored as NULL) for an empty field.
QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace

StaffFile::StaffFile(AppState &app, ASDConFrmB &bar, QObject *parent)
    : RecordFile(app, bar, SaveErrors::ReportedByFile, parent)
{
}

void StaffFile::load()
{
    openBar({.rightsName = QStringLiteral("职员"),
             .selectFrom = QStringLiteral("select * from  jcxxzy"),
             .order = QStringLiteral("  ORDER BY JCXXZY.GZBH "),
             .numberingKey = QStringLiteral("ZY"),
             .lookupName = QStringLiteral("职员信息查询"),
             .key = QStringLiteral("JcxxZy.GZBH"),
             .usedBy = recorduses::staff()});
}

int StaffFile::fieldLimit(const QString &field) const
{
    return m_app.db().column(Table, field).width;
}

std::optional<Currency> StaffFile::amountValue(const QString &text)
{
    return boxAmount(text);
}

void StaffFile::showRecord()
{
    const RecordSet &rs = m_bar.C_RS();
    // An empty field shows as an empty box, as in the customer and supplier files: a blank left
    // in the box would end up in front of whatever the operator types. A field of blanks stored
    // by an older save shows empty too.
    auto shown = [&](const QString &field) {
        const QString text = rs.text(field);
        return text.trimmed().isEmpty() ? QString() : text;
    };
    form.Text1 = rs.text(QStringLiteral("GZBH"));
    form.Text2 = shown(QStringLiteral("ZYXM"));
    form.Text8 = shown(QStringLiteral("SFZH"));
    form.Text9 = shown(QStringLiteral("LXDH"));
    form.Text10 = shown(QStringLiteral("CHJH"));
    form.Text13 = shown(QStringLiteral("YZBM"));
    form.Text5 = shown(QStringLiteral("ZZDZ"));
    form.Text11 = rs.money(QStringLiteral("JBGZ")).toString();
    form.Text12 = rs.money(QStringLiteral("JJ")).toString();
    form.Text3 = shown(QStringLiteral("BZ"));
    form.PicPath = shown(QStringLiteral("Photo"));
    const QVariant xb = rs.value(QStringLiteral("XB"));
    form.male = !xb.isNull() && xb.toInt() != 0;
    // An empty date stays empty: it is not known, and today would be a wrong value.
    form.UC_date1 = rs.date(QStringLiteral("CSRQ"));
    form.UC_date2 = rs.date(QStringLiteral("GYRQ"));
    form.UC_date3 = rs.date(QStringLiteral("LKRQ"));
    form.ComBoXz1 = shown(QStringLiteral("BMMC"));
    form.ComBoXz2 = shown(QStringLiteral("ZW"));
    countRecord();
    emit formShown();
    emit pictureChanged();
}

void StaffFile::showBlank()
{
    const bool male = form.male; // the sex options keep their state
    form = StaffForm();
    form.male = male;
    form.Text1 = blankCode();
    // A new member of staff is hired today; birth and leaving dates are not known yet.
    form.UC_date2 = QDate::currentDate();
    countBlank();
    emit formShown();
    emit pictureChanged();
}

bool StaffFile::writeFields()
{
    std::optional<Currency> wage, bonus;
    try {
        wage = amountToSave(form.Text11, QStringLiteral("工资"));
        if (!wage)
            return false;
        bonus = amountToSave(form.Text12, QStringLiteral("奖金"));
        if (!bonus)
            return false;
    } catch (const CurrencyOverflow &) {
        m_bar.C_EnvCancle(false);
        emit message(QStringLiteral("金额超出范围"), MessageIcon::Exclamation);
        return false;
    }
    RecordSet &rs = m_bar.C_RS();
    auto text = [&](const char16_t *field, const QString &value, bool memo = false) {
        const QString name = QString::fromUtf16(field);
        const int limit = fieldLimit(name);
        const QString cut = limit > 0 ? value.left(limit) : value;
        if (memo)
            rs.setMemo(name, cut);
        else
            rs.setValue(name, cut);
    };
    text(u"ZYXM", form.Text2);
    text(u"SFZH", form.Text8);
    text(u"LXDH", form.Text9);
    text(u"CHJH", form.Text10);
    text(u"YZBM", form.Text13);
    text(u"ZZDZ", form.Text5);
    rs.setValue(QStringLiteral("JBGZ"), wage->toDb());
    rs.setValue(QStringLiteral("JJ"), bonus->toDb());
    text(u"BZ", form.Text3, true);
    rs.setValue(QStringLiteral("XB"), form.male);
    rs.setValue(QStringLiteral("CSRQ"), dateValue(form.UC_date1));
    rs.setValue(QStringLiteral("GYRQ"), dateValue(form.UC_date2));
    rs.setValue(QStringLiteral("LKRQ"), dateValue(form.UC_date3));
    // An emptied combo leaves the stored department or position as it was.
    if (!form.ComBoXz1.isEmpty())
        text(u"BMMC", form.ComBoXz1);
    if (!form.ComBoXz2.isEmpty())
        text(u"ZW", form.ComBoXz2);
    text(u"Photo", form.PicPath);
    return true;
}

void StaffFile::saveNew()
{
    const int codeLimit = fieldLimit(QStringLiteral("GZBH"));
    const QString typed = codeLimit > 0 ? form.Text1.left(codeLimit) : form.Text1;
    if (typed.isEmpty()) {
        // A member of staff without a code could never be edited again, nor picked.
        m_bar.C_EnvCancle(false);
        emit message(QStringLiteral("工作编号不能为空"), MessageIcon::Exclamation);
        return;
    }
    if (!writeFields())
        return;
    const QString code = codeForNewRecord(m_bar, typed, Str_TypedBH);
    m_bar.C_RS().setValue(QStringLiteral("GZBH"), code);
}

void StaffFile::saveEdit()
{
    // The code is never written here: a code typed while editing is dropped.
    writeFields();
}

void StaffFile::insertPicture(const QString &chosenPath)
{
    if (chosenPath.isEmpty() || !acceptsPicture(chosenPath))
        return;
    form.PicPath = chosenPath;
    emit pictureChanged();
}

void StaffFile::clearPicture()
{
    form.PicPath.clear();
    emit pictureChanged();
}

RecordSelection StaffFile::printSelection()
{
    return RecordSelection{Table, QStringLiteral("GZBH"), m_bar.C_RS().value(QStringLiteral("GZBH"))};
}

} // namespace jxc
