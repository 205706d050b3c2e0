#include "masterdata/pickerlookup.h"

#include "core/database.h"
#include "masterdata/partnerfile.h"

namespace jxc {

namespace {

// A customer or supplier picker lists and finds the records of that partner file, through the
// file's own lookup and order; a code typed into it is looked up when the box loses the focus.
PickerSpec partnerPicker(PickerKind kind, PartnerKind partner, const QString &notFoundMessage)
{
    const PartnerSpec &file = PartnerSpec::of(partner);
    PickerSpec s;
    s.kind = kind;
    s.table = file.table;
    s.keyField = file.codeField;
    s.lookupName = file.lookupName;
    s.order = file.order;
    s.looksUpTypedCode = true;
    s.notFoundMessage = notFoundMessage;
    return s;
}

PickerSpec makeSpec(PickerKind kind)
{
    switch (kind) {
    case PickerKind::Customer:
        return partnerPicker(kind, PartnerKind::Customer, QStringLiteral("客户编号尚未记录 ,请在客户档案中添加此客户"));
    case PickerKind::Supplier:
        return partnerPicker(kind, PartnerKind::Supplier,
                             QStringLiteral("供应商编号尚未记录 ,请在供应商档案中添加此供应商"));
    case PickerKind::Goods:
        break;
    }
    PickerSpec s;
    s.kind = PickerKind::Goods;
    s.table = QStringLiteral("BOMPM");
    s.keyField = QStringLiteral("PartNumber");
    s.lookupName = QStringLiteral("商品信息查询");
    s.order = QStringLiteral("   ORDER BY BOMPM.PartNumber ");
    s.looksUpTypedCode = false;
    return s;
}

} // namespace

const PickerSpec &PickerSpec::of(PickerKind kind)
{
    static const PickerSpec customer = makeSpec(PickerKind::Customer);
    static const PickerSpec supplier = makeSpec(PickerKind::Supplier);
    static const PickerSpec goods = makeSpec(PickerKind::Goods);
    switch (kind) {
    case PickerKind::Customer:
        return customer;
    case PickerKind::Supplier:
        return supplier;
    case PickerKind::Goods:
        break;
    }
    return goods;
}

std::optional<QSqlRecord> PickerLookup::find(const PickerSpec &spec, const QVariant &code) const
{
    // Table and key come from the fixed specs above, never from input; the code is bound.
    return m_db.selectOne(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(spec.table, spec.keyField), {code});
}

QList<StaffListRow> PickerLookup::staffList() const
{
    QList<StaffListRow> rows;
    for (const QSqlRecord &r :
         m_db.select(QStringLiteral("SELECT JcxxZy.GZBH, JcxxZy.ZYXM, JcxxZy.BMMC FROM JcxxZy ORDER BY JcxxZy.GZBH")))
        rows.append(StaffListRow{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    return rows;
}

} // namespace jxc
