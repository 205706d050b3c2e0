/*
 * Builds the statement criteria dialog for one side from its StatementSpec. Every control is
 * placed in twips from a running top that advances one row at a time, so moving a row shifts all
 * the rows below it. The constructor seeds the dates from the stored open period. 确定 copies the
 * kind, the filter from StatementCriteria::GetWhere and both dates into public fields before
 * closing, and 取消 only clears Bo_Cx.
 */
#include "settlement/ui/statementcriteriadialog.h"

#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "core/appstate.h"
#include "core/openperiod.h"
#include "masterdata/ui/filewindowparts.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_zy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace jxc {

using filewindow::label;
using filewindow::named;

namespace {

// Layout in twips: controls are 300 tall, labels start at 360, boxes start at 1500, and rows are
// 400 apart.
constexpr int BoxHeight = 300;
constexpr int LabelLeft = 360;
constexpr int BoxLeft = 1500;
constexpr int LineStep = 400;
// The window sizes are outer sizes; the frame and title bar take this much of them.
constexpr int FrameWidth = 90;
constexpr int FrameHeight = 405;

// Draws a rule inset 60 twips from each side of the client width.
void rule(QWidget *parent, int top, int width)
{
    filewindow::horizontalRule(parent, rectTw(60, top, width - 120, 30));
}

} // namespace

StatementCriteriaDialog::StatementCriteriaDialog(AppState &app, StatementSide side, QWidget *parent)
    : QDialog(parent), m_app(app), m_spec(StatementSpec::of(side))
{
    setObjectName(side == StatementSide::Customer ? u"FrmXs_Khdzbxz"_s : u"FrmCg_CsJybXz"_s);
    setWindowTitle(m_spec.criteriaCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont f(u"宋体"_s);
    f.setPointSize(9);
    setFont(f);
    // For the customer's 6555 by 4095 this leaves a client area of 6465 by 3690 twips, and every
    // right-aligned position below is measured from that area.
    const int width = m_spec.criteriaTwips.width() - FrameWidth;
    const int height = m_spec.criteriaTwips.height() - FrameHeight;
    setFixedSize(twips(width), twips(height));

    // 报表类型
    int top = 150;
    label(this, u"报表类型:"_s, rectTw(LabelLeft - 180, top, 1000, BoxHeight));
    auto *kinds = named(new QFrame(this), u"Frame1"_s);
    kinds->setGeometry(rectTw(BoxLeft, top, 4200, BoxHeight));
    auto *group = new QButtonGroup(this);
    // Index 1 must stay the detail kind: accept reads OpCx[1] and treats any other state as the
    // summary.
    OpCx[0] = named(new QRadioButton(m_spec.summaryKind, kinds), u"OpCx0"_s);
    OpCx[1] = named(new QRadioButton(m_spec.detailKind, kinds), u"OpCx1"_s);
    OpCx[0]->setGeometry(rectTw(0, 0, 1800, BoxHeight));
    OpCx[1]->setGeometry(rectTw(2100, 0, 1800, BoxHeight));
    group->addButton(OpCx[0]);
    group->addButton(OpCx[1]);
    OpCx[0]->setChecked(true);
    top += LineStep + 40;
    rule(this, top, width);
    top += 100;

    // 查询条件 and the dates.
    int dateLabel = LabelLeft;
    // Both branches put the heading in the same place; only the dates differ. On the supplier side
    // they go 900 twips further right on the same line, with the date box at 2400. On the customer
    // side they go one line lower at the usual left, with the date box at 1500.
    if (m_spec.headingOnDateLine) {
        label(this, u"查询条件:"_s, rectTw(LabelLeft - 180, top, 1000, BoxHeight));
        dateLabel = LabelLeft + 900;
    } else {
        label(this, u"查询条件:"_s, rectTw(LabelLeft - 180, top, 1000, BoxHeight));
        top += LineStep;
    }
    const int dateBox = dateLabel + 1140;
    label(this, u"开票日期 从"_s, rectTw(dateLabel, top, 1100, BoxHeight));
    UC_date1 = named(new UC_date(this), u"UC_date1"_s);
    UC_date1->setGeometry(rectTw(dateBox, top, 1500, BoxHeight));
    label(this, u"截止"_s, rectTw(dateBox + 1600, top, 500, BoxHeight));
    UC_date2 = named(new UC_date(this), u"UC_date2"_s);
    UC_date2->setGeometry(rectTw(dateBox + 2100, top, 1500, BoxHeight));
    top += LineStep;

    // The partner's code and name, "或" beside one of them.
    label(this, m_spec.codeLabel, rectTw(LabelLeft, top, 1100, BoxHeight));
    // Only one of UC_KH1 and UC_KS1 is created; partnerPicker and criteria tell the side by which
    // one is non-null.
    CodePicker *picker = nullptr;
    if (side == StatementSide::Customer) {
        UC_KH1 = named(new UC_KH(app, this), u"UC_KH1"_s);
        connect(UC_KH1, &UC_KH::SHOWKH, this, &StatementCriteriaDialog::partnerPicked);
        picker = UC_KH1;
    } else {
        UC_KS1 = named(new UC_KS(app, this), u"UC_KS1"_s);
        connect(UC_KS1, &UC_KS::ShowKS, this, &StatementCriteriaDialog::partnerPicked);
        picker = UC_KS1;
    }
    picker->setGeometry(rectTw(BoxLeft, top, 2100, BoxHeight));
    Check1 = named(new QCheckBox(u"或"_s, this), u"Check1"_s);
    // Kept so that 或 can still be placed on the code line after top has moved down to the name
    // line.
    const int codeTop = top;
    top += LineStep;
    label(this, m_spec.nameLabel, rectTw(LabelLeft, top, 1100, BoxHeight));
    Text1 = named(new QLineEdit(this), u"Text1"_s);
    Text1->setGeometry(rectTw(BoxLeft, top, 3900, BoxHeight));
    if (m_spec.eitherBesideCode)
        Check1->setGeometry(rectTw(BoxLeft + 2250, codeTop, 600, BoxHeight));
    else
        Check1->setGeometry(rectTw(BoxLeft + 4020, top, 600, BoxHeight));
    top += LineStep;

    // Staff and memo.
    label(this, u"销售人员 为"_s, rectTw(LabelLeft, top, 1100, BoxHeight));
    UC_ZY1 = named(new UC_ZY(app, this), u"UC_ZY1"_s);
    UC_ZY1->setGeometry(rectTw(BoxLeft, top, 2100, BoxHeight));
    top += LineStep;
    label(this, u"摘    要 为"_s, rectTw(LabelLeft, top, 1100, BoxHeight));
    Text2 = named(new QLineEdit(this), u"Text2"_s);
    Text2->setGeometry(rectTw(BoxLeft, top, 3900, BoxHeight));
    top += LineStep + 20;
    rule(this, top, width);

    CommandOK = named(new QPushButton(u"&O 确定"_s, this), u"CommandOK"_s);
    CommandCL = named(new QPushButton(u"&C 取消"_s, this), u"CommandCL"_s);
    // The buttons sit 480 twips above the client bottom and are aligned to the right: at 3210 for
    // the customer's client height of 3690.
    const int buttonTop = height - 480;
    CommandOK->setGeometry(rectTw(width - 2900, buttonTop, 1200, 360));
    CommandCL->setGeometry(rectTw(width - 1550, buttonTop, 1200, 360));
    CommandOK->setAutoDefault(false);
    CommandCL->setAutoDefault(false);
    connect(CommandOK, &QPushButton::clicked, this, &StatementCriteriaDialog::accept);
    connect(CommandCL, &QPushButton::clicked, this, &StatementCriteriaDialog::reject);

    // IniDate: both browse buttons work, and the dates of the open period.
    picker->UClook = false;
    UC_ZY1->setUClook(false);
    // The month open now: another workstation may have closed or reversed one since this one
    // loaded its settings.
    const OpenPeriod open = storedOpenPeriod(app);
    UC_date1->setDate(open.first);
    UC_date2->setDate(open.last);
}

CodePicker *StatementCriteriaDialog::partnerPicker() const
{
    if (UC_KH1)
        return UC_KH1;
    return UC_KS1;
}

// Parses the to-date from the date box's masked yyyy/MM/dd text; text that does not parse gives an
// invalid QDate. The from-date is left out because it bounds no voucher.
StatementCriteria StatementCriteriaDialog::criteria() const
{
    return {
        .Date_Qm = QDate::fromString(UC_date2->C_MASK_DATE(), u"yyyy/MM/dd"_s),
        .code = UC_KH1 ? UC_KH1->UCKH() : UC_KS1->UCKS(),
        .name = Text1->text(),
        .either = Check1->isChecked(),
        .staff = UC_ZY1->UCBH(),
        .memo = Text2->text(),
    };
}

void StatementCriteriaDialog::accept()
{
    Bo_Cx = true;
    // The results are set before QDialog::accept closes the dialog, so they are in place when exec
    // returns.
    Str_Cxmc = OpCx[1]->isChecked() ? m_spec.detailKind : m_spec.summaryKind;
    const StatementWhere where = criteria().GetWhere(m_spec);
    Str_Where = where.Str_Where;
    whereFilter = where.filter;
    // Date_Qc is parsed only for the window and the opening balance; it never enters the filter.
    Date_Qc = QDate::fromString(UC_date1->C_MASK_DATE(), u"yyyy/MM/dd"_s);
    Date_Qm = QDate::fromString(UC_date2->C_MASK_DATE(), u"yyyy/MM/dd"_s);
    QDialog::accept();
}

void StatementCriteriaDialog::reject()
{
    // Closing the dialog with the title bar's button also reaches reject, so it counts as 取消.
    Bo_Cx = false;
    QDialog::reject();
}

void StatementCriteriaDialog::partnerPicked()
{
    // Fills the name box from the picked record's name column, as named by the side's spec; a null
    // value clears the box.
    const QVariant name = partnerPicker()->Rs_frm().value(m_spec.partnerName);
    Text1->setText(name.isNull() ? QString() : name.toString());
}

void StatementCriteriaDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The customer's dialog stands in the middle of the screen; the supplier's over its owner,
    // where Qt puts a dialog with a parent anyway.
    if (!m_spec.centredOnOwner) {
        // Runs after the base class has shown the dialog, then centres it on the available area of
        // its screen.
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
}

} // namespace jxc
