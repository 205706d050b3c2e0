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
    : QObject(parent), m_app(app), m_rights(app.db()), m_bar(bar)
{
    connect(&m_bar, &ASDConFrmB::ShowFields, this, &StaffFile::ShowFields);
    connect(&m_bar, &ASDConFrmB::SHOWBANK, this, &StaffFile::SHOWBANK);
    connect(&m_bar, &ASDConFrmB::SaveFields, this, &StaffFile::SaveFields);
    connect(&m_bar, &ASDConFrmB::UpdateEdit, this, &StaffFile::UpdateEdit);
    connect(&m_bar, &ASDConFrmB::FsEdit, this, [this] { setEditing(true); });
    connect(&m_bar, &ASDConFrmB::FsCx, this, [this] { setEditing(false); });
    connect(&m_bar, &ASDConFrmB::Printfrm, this, &StaffFile::printRequested);
}

void StaffFile::load()
{
    m_rights.UserQxsz(m_app.Str_UserName, QStringLiteral("职员"));
    m_bar.setRights(m_rights);
    m_bar.Str_SelectFrom = QStringLiteral("select * from  jcxxzy");
    m_bar.Str_Where(SqlFilter());
    m_bar.Str_Order = QStringLiteral("  ORDER BY JCXXZY.GZBH ");
    m_bar.UC_BHMC = QStringLiteral("ZY");
    m_bar.Str_Cxmc = QStringLiteral("职员信息查询");
    m_bar.Str_Key = QStringLiteral("JcxxZy.GZBH");
    m_bar.C_IniConFrm();
}

int StaffFile::fieldLimit(const QString &field) const
{
    return m_app.db().column(Table, field).width;
}

Currency StaffFile::amountValue(const QString &text)
{
    QString t = text;
    t.removeIf([](QChar c) { return c.isSpace(); });
    return ValCur(t);
}

void StaffFile::setEditing(bool editing)
{
    m_editing = editing;
    emit editingChanged(editing);
}

// The bar raises these from button presses, where an error must not escape: a read that fails
// leaves the form as it was, a save that fails is refused, and the operator is told why.
void StaffFile::ShowFields()
{
    try {
        showRecord();
    } catch (const DbError &e) {
        emit message(e.text(), MessageIcon::Critical);
    }
}

void StaffFile::SHOWBANK()
{
    try {
        showBlank();
    } catch (const DbError &e) {
        emit message(e.text(), MessageIcon::Critical);
    }
}

void StaffFile::SaveFields()
{
    try {
        saveNew();
    } catch (const DbError &e) {
        m_bar.C_EnvCancle(false);
        emit message(e.text(), MessageIcon::Critical);
    }
}

void StaffFile::UpdateEdit()
{
    try {
        saveEdit();
    } catch (const DbError &e) {
        m_bar.C_EnvCancle(false);
        emit message(e.text(), MessageIcon::Critical);
    }
}

void StaffFile::showRecord()
{
    const RecordSet &rs = m_bar.C_RS();
    form.Text1 = rs.text(QStringLiteral("GZBH"));
    // Blank texts show as one blank, as everywhere the value helpers fill a box.
    form.Text2 = NzStr(rs.value(QStringLiteral("ZYXM")));
    form.Text8 = NzStr(rs.value(QStringLiteral("SFZH")));
    form.Text9 = NzStr(rs.value(QStringLiteral("LXDH")));
    form.Text10 = NzStr(rs.value(QStringLiteral("CHJH")));
    form.Text13 = NzStr(rs.value(QStringLiteral("YZBM")));
    form.Text5 = NzStr(rs.value(QStringLiteral("ZZDZ")));
    form.Text11 = rs.money(QStringLiteral("JBGZ")).toString();
    form.Text12 = rs.money(QStringLiteral("JJ")).toString();
    form.Text3 = NzStr(rs.value(QStringLiteral("BZ")));
    form.PicPath = NzStr(rs.value(QStringLiteral("Photo")));
    const QVariant xb = rs.value(QStringLiteral("XB"));
    form.male = !xb.isNull() && xb.toInt() != 0;
    // An empty date stays empty: it is not known, and today would be a wrong value.
    form.UC_date1 = rs.date(QStringLiteral("CSRQ"));
    form.UC_date2 = rs.date(QStringLiteral("GYRQ"));
    form.UC_date3 = rs.date(QStringLiteral("LKRQ"));
    form.ComBoXz1 = NzStr(rs.value(QStringLiteral("BMMC")));
    form.ComBoXz2 = NzStr(rs.value(QStringLiteral("ZW")));
    m_pageCur = m_bar.UCPageCur();
    m_pageSum = m_bar.UCPageSum();
    emit formShown();
    emit pictureChanged();
}

void StaffFile::showBlank()
{
    const bool male = form.male; // the sex options keep their state
    form = StaffForm();
    form.male = male;
    form.Text1 = Str_TypedBH.isEmpty() ? m_bar.C_CurBH() : Str_TypedBH;
    // A new member of staff is hired today; birth and leaving dates are not known yet.
    form.UC_date2 = QDate::currentDate();
    m_pageCur = m_bar.UCPageCur() + 1;
    m_pageSum = m_bar.UCPageSum() + 1;
    emit formShown();
    emit pictureChanged();
}

bool StaffFile::writeFields()
{
    Currency wage, bonus;
    try {
        wage = amountValue(form.Text11);
        bonus = amountValue(form.Text12);
    } catch (const CurrencyOverflow &) {
        m_bar.C_EnvCancle(false);
        emit message(QStringLiteral("金额超出范围"), MessageIcon::Exclamation);
        return false;
    }
    RecordSet &rs = m_bar.C_RS();
    auto text = [&](const char16_t *field, const QString &value) {
        const QString name = QString::fromUtf16(field);
        const int limit = fieldLimit(name);
        rs.setValue(name, limit > 0 ? value.left(limit) : value);
    };
    text(u"ZYXM", form.Text2);
    text(u"SFZH", form.Text8);
    text(u"LXDH", form.Text9);
    text(u"CHJH", form.Text10);
    text(u"YZBM", form.Text13);
    text(u"ZZDZ", form.Text5);
    rs.setValue(QStringLiteral("JBGZ"), wage.toDb());
    rs.setValue(QStringLiteral("JJ"), bonus.toDb());
    text(u"BZ", form.Text3);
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
    if (chosenPath.isEmpty())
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
