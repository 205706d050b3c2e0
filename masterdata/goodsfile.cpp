#include "masterdata/goodsfile.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/valuehelpers.h"
#include "masterdata/newrecordcode.h"

namespace jxc {

GoodsFile::GoodsFile(AppState &app, ASDConFrmB &bar, QObject *parent)
    : RecordFile(app, bar, SaveErrors::ReportedByBar, parent)
{
}

void GoodsFile::load()
{
    openBar({.rightsName = QStringLiteral("产成品"),
             .selectFrom = QStringLiteral("select * from  BOMPM"),
             .order = QStringLiteral("  ORDER BY BOMPM.PartNumber "),
             .numberingKey = QStringLiteral("SP"),
             .lookupName = QStringLiteral("存货目录查询"),
             .key = QStringLiteral("BOMPM.PartNumber"),
             .usedBy = recorduses::goods()});
}

std::optional<Currency> GoodsFile::priceValue(const QString &text)
{
    return boxAmount(text);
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
    countRecord();
    emit formShown();
}

void GoodsFile::showBlank()
{
    const QString code = blankCode();
    if (!ChkOld)
        form = GoodsForm();
    form.Text1 = code;
    countBlank();
    emit formShown();
}

bool GoodsFile::writeCommonFields()
{
    if (form.Text1.isEmpty()) {
        m_bar.C_EnvCancle(false);
        return false;
    }
    // Prices first: a price that is not a number or cannot be held refuses the save before a
    // number is taken.
    const std::optional<Currency> jg1 = amountToSave(cutPrice(form.Text11), QStringLiteral("价格1"));
    if (!jg1)
        return false;
    const std::optional<Currency> jg2 = amountToSave(cutPrice(form.Text12), QStringLiteral("价格2"));
    if (!jg2)
        return false;
    RecordSet &rs = m_bar.C_RS();
    rs.setValue(QStringLiteral("PartName"), cutName(form.Text7));
    rs.setValue(QStringLiteral("SPSB"), form.ComBoXz4);
    rs.setMemo(QStringLiteral("PartSM"), cutNote(form.Text10));
    rs.setValue(QStringLiteral("SPBZ"), form.PicPath);
    rs.setValue(QStringLiteral("JG1"), jg1->toDb());
    rs.setValue(QStringLiteral("JG2"), jg2->toDb());
    rs.setValue(QStringLiteral("PartUnit"), form.ComBoXz1);
    return true;
}

void GoodsFile::saveNew()
{
    if (!writeCommonFields())
        return;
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

void GoodsFile::saveEdit()
{
    if (!writeCommonFields())
        return;
    RecordSet &rs = m_bar.C_RS();
    // Editing never changes the code, so an empty bar code falls back to the stored code, not
    // to whatever was typed into the code box.
    rs.setValue(QStringLiteral("SPTM"), form.Text2.isEmpty() ? rs.text(QStringLiteral("PartNumber")) : form.Text2);
}

void GoodsFile::insertPicture(const QString &chosenPath)
{
    if (chosenPath.isEmpty() || !acceptsPicture(chosenPath))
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
