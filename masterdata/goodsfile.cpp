#include "masterdata/goodsfile.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/valuehelpers.h"
#include "masterdata/newrecordcode.h"

namespace jxc {

GoodsFile::GoodsFile(AppState &app, ASDConFrmB &bar, QObject *parent)
    : QObject(parent), m_app(app), m_rights(app.db()), m_bar(bar)
{
    connect(&m_bar, &ASDConFrmB::ShowFields, this, &GoodsFile::ShowFields);
    connect(&m_bar, &ASDConFrmB::SHOWBANK, this, &GoodsFile::SHOWBANK);
    connect(&m_bar, &ASDConFrmB::SaveFields, this, &GoodsFile::SaveFields);
    connect(&m_bar, &ASDConFrmB::UpdateEdit, this, &GoodsFile::UpdateEdit);
    connect(&m_bar, &ASDConFrmB::FsEdit, this, [this] { setEditing(true); });
    connect(&m_bar, &ASDConFrmB::FsCx, this, [this] { setEditing(false); });
    connect(&m_bar, &ASDConFrmB::Printfrm, this, &GoodsFile::printRequested);
}

void GoodsFile::load()
{
    m_rights.UserQxsz(m_app.Str_UserName, QStringLiteral("产成品"));
    m_bar.setRights(m_rights);
    m_bar.Str_SelectFrom = QStringLiteral("select * from  BOMPM");
    m_bar.Str_Where(SqlFilter());
    m_bar.Str_Order = QStringLiteral("  ORDER BY BOMPM.PartNumber ");
    m_bar.UC_BHMC = QStringLiteral("SP");
    m_bar.Str_Cxmc = QStringLiteral("存货目录查询");
    m_bar.Str_Key = QStringLiteral("BOMPM.PartNumber");
    m_bar.C_IniConFrm();
}

Currency GoodsFile::priceValue(const QString &text)
{
    // Blanks, tabs and line breaks do not end the number; a comma is a thousands separator.
    QString t = text;
    t.removeIf([](QChar c) { return c.isSpace(); });
    return ValCur(t);
}

void GoodsFile::setEditing(bool editing)
{
    m_editing = editing;
    emit editingChanged(editing);
}

// The bar raises these from button presses, where an error must not escape: a read that fails
// leaves the form as it was and says why.
void GoodsFile::ShowFields()
{
    try {
        showRecord();
    } catch (const DbError &e) {
        emit message(e.text(), MessageIcon::Critical);
    }
}

void GoodsFile::SHOWBANK()
{
    try {
        showBlank();
    } catch (const DbError &e) {
        emit message(e.text(), MessageIcon::Critical);
    }
}

void GoodsFile::showRecord()
{
    const RecordSet &rs = m_bar.C_RS();
    form.Text1 = rs.text(QStringLiteral("PartNumber"));
    form.Text2 = rs.text(QStringLiteral("SPTM"));
    form.Text7 = rs.text(QStringLiteral("PartName"));
    form.ComBoXz4 = rs.text(QStringLiteral("SPSB"));
    form.Text10 = rs.text(QStringLiteral("PartSM"));
    form.Text11 = rs.money(QStringLiteral("JG1")).toString();
    form.Text12 = rs.money(QStringLiteral("JG2")).toString();
    form.ComBoXz1 = rs.text(QStringLiteral("PartUnit"));
    form.PicPath = NzStr(rs.value(QStringLiteral("SPBZ")));
    m_pageCur = m_bar.UCPageCur();
    m_pageSum = m_bar.UCPageSum();
    emit formShown();
}

void GoodsFile::showBlank()
{
    form.Text1 = Str_TypedBH.isEmpty() ? m_bar.C_CurBH() : Str_TypedBH;
    if (!ChkOld) {
        form.Text2.clear();
        form.Text7.clear();
        form.Text10.clear();
        form.Text11.clear();
        form.Text12.clear();
        form.PicPath.clear();
        form.ComBoXz1.clear();
        form.ComBoXz4.clear();
    }
    m_pageCur = m_bar.UCPageCur() + 1;
    m_pageSum = m_bar.UCPageSum() + 1;
    emit formShown();
}

void GoodsFile::writeCommonFields(const Currency &jg1, const Currency &jg2)
{
    RecordSet &rs = m_bar.C_RS();
    rs.setValue(QStringLiteral("PartName"), cutName(form.Text7));
    rs.setValue(QStringLiteral("SPSB"), form.ComBoXz4);
    rs.setValue(QStringLiteral("PartSM"), cutNote(form.Text10));
    rs.setValue(QStringLiteral("SPBZ"), form.PicPath);
    rs.setValue(QStringLiteral("JG1"), jg1.toDb());
    rs.setValue(QStringLiteral("JG2"), jg2.toDb());
    rs.setValue(QStringLiteral("PartUnit"), form.ComBoXz1);
}

void GoodsFile::SaveFields()
{
    if (form.Text1.isEmpty()) {
        m_bar.C_EnvCancle(false);
        return;
    }
    // Prices first: a price that cannot be held refuses the save before a number is taken.
    const Currency jg1 = priceValue(cutPrice(form.Text11));
    const Currency jg2 = priceValue(cutPrice(form.Text12));
    writeCommonFields(jg1, jg2);
    RecordSet &rs = m_bar.C_RS();
    // A new goods item is in no category and of the colour "全部" until someone says otherwise;
    // an edit never writes either, so a category or colour once set is kept.
    rs.setValue(QStringLiteral("SPLB"), QStringLiteral("(全部)"));
    rs.setValue(QStringLiteral("SPYS"), QStringLiteral("全部"));

    const QString code = codeForNewRecord(m_bar, form.Text1, Str_TypedBH);
    rs.setValue(QStringLiteral("PartNumber"), code);
    // Without a bar code the goods is scanned by its code: the code actually stored, should
    // another workstation have taken the previewed number in the meantime.
    rs.setValue(QStringLiteral("SPTM"), form.Text2.isEmpty() ? code : form.Text2);
}

void GoodsFile::UpdateEdit()
{
    if (form.Text1.isEmpty()) {
        m_bar.C_EnvCancle(false);
        return;
    }
    const Currency jg1 = priceValue(cutPrice(form.Text11));
    const Currency jg2 = priceValue(cutPrice(form.Text12));
    writeCommonFields(jg1, jg2);
    RecordSet &rs = m_bar.C_RS();
    // Editing never changes the code, so an empty bar code falls back to the stored code, not
    // to whatever was typed into the code box.
    rs.setValue(QStringLiteral("SPTM"), form.Text2.isEmpty() ? rs.text(QStringLiteral("PartNumber")) : form.Text2);
}

void GoodsFile::insertPicture(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    form.PicPath = chosenPath;
    emit pictureChanged();
}

void GoodsFile::clearPicture()
{
    form.PicPath.clear();
    emit pictureChanged();
}

RecordSelection GoodsFile::printSelection()
{
    return RecordSelection{QStringLiteral("BOMPM"), QStringLiteral("PartNumber"),
                           m_bar.C_RS().value(QStringLiteral("PartNumber"))};
}

} // namespace jxc
