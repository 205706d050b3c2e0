#pragma once

#include "core/currency.h"
#include "masterdata/recordfile.h"
#include "output/reportdata.h"

#include <QDate>
#include <QString>

namespace jxc {

// What the staff window shows and the operator types. Dates are null while their field is
// empty.
struct StaffForm {
    QString Text1{};    // 工作编号 (GZBH)
    QString Text2{};    // 职员姓名 (ZYXM)
    QString Text8{};    // 身份证号 (SFZH)
    QString Text9{};    // 联系电话 (LXDH)
    QString Text10{};   // 传呼机号 (CHJH)
    QString Text13{};   // 邮编 (YZBM)
    QString Text5{};    // 住宅地址 (ZZDZ)
    QString Text11{};   // 工资 (JBGZ)
    QString Text12{};   // 奖金 (JJ)
    QString Text3{};    // 备注 (BZ)
    bool male = true;   // 性别: Option1(0) 男, Option1(1) 女
    QDate UC_date1{};   // 出生日期 (CSRQ)
    QDate UC_date2{};   // 雇佣日期 (GYRQ)
    QDate UC_date3{};   // 离开日期 (LKRQ)
    QString ComBoXz1{}; // 部门名称 (BMMC)
    QString ComBoXz2{}; // 职务 (ZW)
    QString PicPath{};  // the photo file (Photo)

    friend bool operator==(const StaffForm &, const StaffForm &) = default;
};

// The staff file frmjcxxzy without its window: it drives a record bar over JcxxZy, answers the
// bar's events between the form and the current record, and keeps the code rule.
class StaffFile : public RecordFile {
    Q_OBJECT
public:
    // The wage and bonus boxes hold a number, not a text field.
    static constexpr int AmountLength = 20;

    StaffFile(AppState &app, ASDConFrmB &bar, QObject *parent = nullptr);

    // Reads the operator's rights for "职员", hands the bar its rights and query and opens it.
    // Throws DbError.
    void load();

    StaffForm form;

    // The most a text box holds: the size of its field (0 for the note, which has none).
    // Boxes are named by their field: "GZBH", "ZYXM" …
    int fieldLimit(const QString &field) const;
    // The value of the wage and bonus boxes: blanks and thousands separators ignored ("1,200"
    // is 1200, "" is 0); nothing when the text is not a number ("abc"). Throws CurrencyOverflow
    // for a number too large to hold.
    static std::optional<Currency> amountValue(const QString &text);

    // 插入图片 with the chosen file (an empty choice changes nothing), and 删除图片.
    void insertPicture(const QString &chosenPath);
    void clearPicture();

    // The record a print shows: the current member of staff by the stored code.
    RecordSelection printSelection();

signals:
    void pictureChanged();

private:
    void showRecord() override;
    void showBlank() override;
    void saveNew() override;
    void saveEdit() override;
    // Every field but the code; false (and the save refused) when an amount is not a number or
    // cannot be held.
    bool writeFields();
};

} // namespace jxc
