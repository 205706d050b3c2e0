/*
 * One criteria dialog serves both summary-report families; the ReportFamily passed in decides the
 * caption, size, field column, labels, row order and whether the partner picker is for suppliers
 * or customers. The constructor places every control by rowTop and the family's offsets, then
 * wires the pickers so that a picked partner or goods fills its name box through takeName.
 * IniCombo runs last and sets the defaults: both dates from the stored open period, and the first
 * entry of each list. 确定 turns the choices into a ReportRequest through the free jxc::MakeWhereSql
 * and copies its parts into the public results before the dialog closes.
 */
#include "reports/ui/reportcriteriadialog.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/openperiod.h"
#include "masterdata/ui/filewindowparts.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_listsp.h"
#include "masterdata/ui/uc_zy.h"
#include "reports/criterialists.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// Rows of the dialog, in twips from the top of its client area. The entry column's left edge and
// the dialog's width are the family's; the "或" boxes, rules, option rows and buttons keep their
// distance from the right edge.
constexpr int LabelLeft = 300;
constexpr int FieldWidth = 3600;
constexpr int RowHeight = 300;
constexpr int RowStep = 375;
constexpr int FirstRow = 600;

// Worked values: rowTop(2) = 600, rowTop(5) = 600 + 3 × 375 = 1725, and rowTop(10) = 600 + 8 × 375
// = 3600.
int rowTop(int row) // row 2 (the dates) is the first criteria row
{
    return FirstRow + (row - 2) * RowStep;
}

} // namespace

ReportCriteriaDialog::ReportCriteriaDialog(AppState &app, const ReportFamily &family, QWidget *parent)
    : QDialog(parent), m_app(app), m_family(family)
{
    setWindowTitle(family.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(filewindow::songTi(9));
    const int dialogWidth = family.criteriaSize.width();
    const int FieldLeft = family.criteriaFieldLeft;
    setFixedSize(twips(dialogWidth), twips(family.criteriaSize.height()));
    const auto rule = [this, dialogWidth](int top) {
        return filewindow::horizontalRule(this, rectTw(120, top, dialogWidth - 240, 30));
    };
    // Rows 5 to 10: the partner pair, then the goods pair with the category above or below it.
    const int goodsRow = family.categoryBeforeGoods ? 8 : 7;
    const int categoryRow = family.categoryBeforeGoods ? 7 : 9;
    // The "或" boxes start 1290 twips short of the right edge, so they keep that distance whatever
    // the family's width.
    const int orLeft = dialogWidth - 1290;

    const auto label = [this](const QString &text, int left, int top, int width = 1100) {
        return filewindow::label(this, text, rectTw(left, top, width, RowHeight));
    };

    label(u"查询条件:"_s, LabelLeft, 150);
    rule(480);

    label(u"开票日期 从"_s, LabelLeft, rowTop(2));
    m_from = new UC_date(this);
    m_from->setGeometry(rectTw(FieldLeft, rowTop(2), 1600, RowHeight));
    label(u"截止"_s, 3150, rowTop(2), 450);
    m_to = new UC_date(this);
    m_to->setGeometry(rectTw(3600, rowTop(2), 1600, RowHeight));

    label(family.staffLabel, LabelLeft, rowTop(3));
    m_staff = new UC_ZY(app, this);
    m_staff->setGeometry(rectTw(FieldLeft, rowTop(3), 1800, RowHeight));

    label(u"货    位 为"_s, LabelLeft, rowTop(4));
    m_location = new QComboBox(this);
    m_location->setGeometry(rectTw(FieldLeft, rowTop(4), 1800, RowHeight));

    label(family.partnerCodeLabel, LabelLeft, rowTop(5));
    // Both pickers copy the picked row's field named by the family's partnerName into the partner
    // name box. Only the signal name differs between them.
    if (family.supplierPicker) {
        auto *ks = new UC_KS(app, this);
        connect(ks, &UC_KS::ShowKS, this,
                [this] { takeName(m_partnerName, m_partner->Rs_frm().value(m_family.partnerName)); });
        m_partner = ks;
    } else {
        auto *kh = new UC_KH(app, this);
        connect(kh, &UC_KH::SHOWKH, this,
                [this] { takeName(m_partnerName, m_partner->Rs_frm().value(m_family.partnerName)); });
        m_partner = kh;
    }
    m_partner->setGeometry(rectTw(FieldLeft, rowTop(5), 1800, RowHeight));
    m_partnerOr = new QCheckBox(u"或"_s, this);
    m_partnerOr->setGeometry(rectTw(orLeft, rowTop(5) + family.partnerOrDrop, 600, RowHeight));

    label(family.partnerNameLabel, LabelLeft, rowTop(6));
    m_partnerName = new QLineEdit(this);
    m_partnerName->setGeometry(rectTw(FieldLeft, rowTop(6), FieldWidth, RowHeight));

    label(u"货品编号 为"_s, LabelLeft, rowTop(goodsRow));
    m_goods = new UC_ListSP(app, this);
    m_goods->setGeometry(rectTw(FieldLeft, rowTop(goodsRow), 1800, RowHeight));
    connect(m_goods, &UC_ListSP::SHOWSP, this,
            [this] { takeName(m_goodsName, m_goods->Rs_frm().value(u"PartName"_s)); });
    m_goodsOr = new QCheckBox(u"或"_s, this);
    m_goodsOr->setGeometry(rectTw(orLeft, rowTop(goodsRow) + family.goodsOrDrop, 600, RowHeight));

    label(u"货品名称 为"_s, LabelLeft, rowTop(goodsRow + 1));
    m_goodsName = new QLineEdit(this);
    m_goodsName->setGeometry(rectTw(FieldLeft, rowTop(goodsRow + 1), FieldWidth, RowHeight));

    label(u"货品类别 为"_s, LabelLeft, rowTop(categoryRow));
    m_category = new QComboBox(this);
    m_category->setEditable(true);
    m_category->setGeometry(rectTw(FieldLeft, rowTop(categoryRow), 1800, RowHeight));

    label(u"货品颜色 为"_s, LabelLeft, rowTop(10));
    m_colour = new QComboBox(this);
    m_colour->setEditable(true);
    m_colour->setGeometry(rectTw(FieldLeft, rowTop(10), 1800, RowHeight));

    // With rowTop(10) = 3600, the second rule sits at 4005. The option rows follow at 4125 and
    // 4500, and the third rule at 4875.
    const int rule2 = rowTop(10) + RowStep + 30;
    rule(rule2);
    // Each option row holds three exclusive buttons, ids 0 to 2, with widths 900, 900 and 1700 and
    // gaps of 150. That puts their left edges at 0, 1050 and 2100 twips inside the frame. The
    // first button is checked, so exactly one choice stands from the start.
    const auto options = [this, &label, dialogWidth](QRadioButton *(&buttons)[3], const QString &caption,
                                                     const QStringList &texts, int top) {
        label(caption, 165, top, 1650);
        auto *frame = new QWidget(this);
        frame->setGeometry(rectTw(1785, top, dialogWidth - 1990, RowHeight));
        auto *group = new QButtonGroup(frame);
        const int widths[3] = {900, 900, 1700};
        int left = 0;
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QRadioButton(texts[i], frame);
            buttons[i]->setGeometry(rectTw(left, 0, widths[i], RowHeight));
            group->addButton(buttons[i], i);
            left += widths[i] + 150;
        }
        buttons[0]->setChecked(true);
    };
    options(m_approval, u"是否包含未核单据:"_s, {u"不含"_s, u"包含"_s, u"仅为未核单据"_s}, rule2 + 120);
    options(m_returns, family.returnsLabel, {u"不含"_s, u"包含"_s, u"仅为退货单据"_s}, rule2 + 120 + RowStep);

    const int rule3 = rule2 + 120 + 2 * RowStep;
    rule(rule3);
    m_ok = new QPushButton(u"&O 确定"_s, this);
    // Both buttons are anchored to the right edge, 150 twips below the third rule.
    m_ok->setGeometry(rectTw(dialogWidth - 3240, rule3 + 150, 1350, 375));
    m_cancel = new QPushButton(u"&C 取消"_s, this);
    m_cancel->setGeometry(rectTw(dialogWidth - 1690, rule3 + 150, 1350, 375));
    m_ok->setDefault(true);
    // MakeWhereSql runs before accept, so the results are in place when exec returns to the
    // opener.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        Bo_Cx = true;
        MakeWhereSql();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        Bo_Cx = false;
        reject();
    });

    Bo_Cx = false;
    // IniCombo needs every control built above, so it runs after the whole layout.
    IniCombo();
}

void ReportCriteriaDialog::IniCombo()
{
    m_from->setC_MASKEdit_BO(true);
    m_to->setC_MASKEdit_BO(true);
    m_staff->setUClook(false);
    m_partner->UClook = false;
    m_partner->setUcTextLook(false);
    // The month open now: another workstation may have closed or reversed one since this one
    // loaded its settings.
    const OpenPeriod open = storedOpenPeriod(m_app);
    // The default range is the first to the last day of the open period.
    m_from->setDate(open.first);
    m_to->setDate(open.last);
    // Without its lists the dialog still asks for dates, partners and goods.
    try {
        const CriteriaLists lists = CriteriaLists::load(m_app.db());
        m_location->addItems(lists.locations);
        m_category->addItems(lists.categories);
        m_colour->addItems(lists.colours);
    } catch (const DbError &e) {
        showMessage(this, u"读取货位、类别和颜色失败："_s + e.text(), MessageIcon::Critical);
    }
    // The first entry of each list becomes the default. When the lists could not be read, the
    // boxes stay empty.
    m_location->setCurrentIndex(0);
    m_category->setCurrentIndex(0);
    m_colour->setCurrentIndex(0);
}

void ReportCriteriaDialog::takeName(QLineEdit *box, const QVariant &name)
{
    // A null value, such as a pick with no name, clears the box rather than leaving the old text.
    const QString text = name.isNull() ? QString() : name.toString();
    box->setText(text);
}

ReportCriteria ReportCriteriaDialog::criteria() const
{
    ReportCriteria c;
    c.from = m_from->date();
    c.to = m_to->date();
    c.staffCode = m_staff->UCBH();
    c.location = m_location->currentText();
    c.partnerCode = m_partner->Text1()->text();
    c.partnerName = m_partnerName->text();
    c.partnerOr = m_partnerOr->isChecked();
    c.goodsCode = m_goods->UCSP();
    c.goodsName = m_goodsName->text();
    c.goodsOr = m_goodsOr->isChecked();
    c.category = m_category->currentText();
    c.colour = m_colour->currentText();
    // Each group is exclusive and starts with one button checked, so approval and returns get the
    // index, 0 to 2, of the checked button.
    for (int i = 0; i < 3; ++i) {
        if (m_approval[i]->isChecked())
            c.approval = i;
        if (m_returns[i]->isChecked())
            c.returns = i;
    }
    return c;
}

void ReportCriteriaDialog::MakeWhereSql()
{
    // The jxc:: qualifier calls the free function of that name, not this member.
    const ReportRequest r = jxc::MakeWhereSql(m_family, criteria());
    Str_WhereSql = r.Str_WhereSql;
    Date_Qc = r.Date_Qc;
    Date_Qm = r.Date_Qm;
    BO_FL = r.BO_FL;
}

} // namespace jxc
