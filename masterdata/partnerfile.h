#pragma once

#include "masterdata/partnerkind.h"
#include "masterdata/recordfile.h"
#include "output/reportdata.h"

#include <QSize>
#include <QString>

#include <array>

namespace jxc {

// Everything in which the customer file and the supplier file differ; the rest is one design.
struct PartnerSpec {
    PartnerKind kind;
    QString table;        // JcxxKH / JcxxCS
    QString codeField;    // KHBH / CSBH
    QString shortField;   // KHJC / CSJC
    QString nameField;    // KHMC / CSMC
    QString addressField; // KHDZ / CSDZ
    QString rightsName;   // 客户 / 供应商
    QString selectFrom;
    QString order;
    QString numberingKey; // KH / CS
    QString lookupName;   // the lookup definition of 查询
    QString caption;      // window caption
    QString banner;
    QString codeCaption;
    QString shortCaption;
    QString nameCaption;
    QString addressCaption;
    QString emptyCodeMessage;
    // Customers print through the templates of their type code (print dialog or default);
    // suppliers through one fixed template shown in the preview.
    QString printType;
    QString printFile;
    // The customer window shows the code just stored after an add; the supplier window leaves
    // the code box as it was.
    bool showStoredCodeAfterAdd = false;
    QSize clientTwips;

    static const PartnerSpec &of(PartnerKind kind);
};

// What the window shows and the operator types, box by box: Text[1] … Text[18] and the three
// combos ComBoXz[1] … ComBoXz[3] (region, industry, grade). Index 0 is unused, so the numbers
// are the boxes' own.
struct PartnerForm {
    std::array<QString, 19> Text{};
    std::array<QString, 4> ComBoXz{};

    friend bool operator==(const PartnerForm &, const PartnerForm &) = default;
};

// The customer file frmJcxxKS and the supplier file frmJcxxCS without their window: one class
// over JcxxKH or JcxxCS. It drives a record bar, answers the bar's events between the form and
// the current record, and keeps the code rule and the box limits. The window binds its boxes to
// `form` and redraws on formShown().
class PartnerFile : public RecordFile {
    Q_OBJECT
public:
    static constexpr int BoxCount = 18;
    static constexpr int MemoBox = 18; // the remark, a box of several lines
    static constexpr int PostalLength = 6;

    PartnerFile(AppState &app, ASDConFrmB &bar, PartnerKind kind, QObject *parent = nullptr);

    const PartnerSpec &spec() const { return m_spec; }

    // Reads the operator's rights, hands the bar its rights and query and opens it (FsCx, then
    // ShowFields, or SHOWBANK on an empty file). Throws DbError.
    void load();

    PartnerForm form;

    // The column a box or combo moves to and from.
    QString boxField(int box) const;
    static QString comboField(int combo);
    // The lookup table and field behind a combo (FzXzqm.XZQM, FzHymc.HYMC, fzjb.JB).
    static QString comboTable(int combo);

    // The most a box holds, in characters (the field's size); 0 for no limit (remark). The
    // code box holds what the code field holds.
    int boxLimit(int box) const;
    // Fax and bank account are cut at every change, the others when the focus leaves them.
    static bool cutsOnChange(int box);
    // The box's text as it stands once the focus has left it (cut, or the postal-code rule).
    QString leaveBox(int box, const QString &text) const;
    // Postal code: the digits of the first six characters as typed, leading zeros kept;
    // blanks are skipped and the first other character ends them ("010 020" is "01002").
    static QString postalCode(const QString &text);

    // The record a print shows: the current partner by its stored code.
    RecordSelection printSelection();

private:
    void showRecord() override;
    void showBlank() override;
    void saveNew() override;
    void saveEdit() override;
    // Every field but the code, as the boxes hold them.
    void writeFields();

    const PartnerSpec &m_spec;
};

} // namespace jxc
