/*
 * The criteria dialog of the sales ranking: the constructor lays out the dimension buttons, the
 * condition fields and three option rows, starts the dates on the stored open period and loads the
 * location, category and colour lists. criteria() reads every control into a SalesRankingCriteria.
 * 确定 turns that into the condition, its text, BO_FL and the dimension text, then sets Bo_Cx and
 * accepts. 取消 clears Bo_Cx and rejects.
 */
#include "reports/ui/frmfxxsphxz.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "core/appstate.h"
#include "core/openperiod.h"
#include "masterdata/ui/filewindowparts.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_listsp.h"
#include "masterdata/ui/uc_zy.h"
#include "reports/criterialists.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// A row of option buttons in a group of their own; the first is chosen.
QWidget *optionRow(QWidget *parent, std::initializer_list<const char16_t *> captions, QRadioButton **out)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The group belongs to box, so each row's buttons exclude only each other. out must have one
    // slot per caption.
    auto *group = new QButtonGroup(box);
    int i = 0;
    for (const char16_t *caption : captions) {
        out[i] = new QRadioButton(QString::fromUtf16(caption), box);
        group->addButton(out[i]);
        row->addWidget(out[i]);
        ++i;
    }
    out[0]->setChecked(true);
    row->addStretch();
    return box;
}

} // namespace

Frmfxxsphxz::Frmfxxsphxz(AppState &app, QWidget *parent)
    : QDialog(parent), m_from(new UC_date(this)), m_to(new UC_date(this)), m_staff(new UC_ZY(app, this)),
      m_location(new QComboBox(this)), m_customer(new UC_KH(app, this)),
      m_customerOr(new QCheckBox(QStringLiteral("或"), this)), m_customerName(new QLineEdit(this)),
      m_goods(new UC_ListSP(app, this)), m_goodsOr(new QCheckBox(QStringLiteral("或"), this)),
      m_goodsName(new QLineEdit(this)), m_category(new QComboBox(this)), m_colour(new QComboBox(this)),
      m_ok(new QPushButton(QStringLiteral("&O 确定"), this)), m_cancel(new QPushButton(QStringLiteral("&C 取消"), this))
{
    setWindowTitle(QStringLiteral("销售排行"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);
    setFixedSize(twips(7260), twips(6510));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(twips(240), twips(150), twips(240), twips(150));
    page->setSpacing(twips(60));

    // 查询角度: the five dimension buttons (numbered as ever: there is no button 4).
    auto *dims = new QWidget(this);
    auto *dimGrid = new QGridLayout(dims);
    dimGrid->setContentsMargins(0, 0, 0, 0);
    dimGrid->addWidget(new QLabel(QStringLiteral("查询角度:"), dims), 0, 0);
    auto *dimGroup = new QButtonGroup(dims);
    // Dimension 4 gets no button, so m_dimension[4] stays null. Buttons go three to a row: k 0 to
    // 2 fill row 0 at columns 1 to 3, and k 3 and 4 (dimensions 3 and 5) fill row 1 at columns 1
    // and 2, beside the label in column 0.
    const int indexes[] = {0, 1, 2, 3, 5};
    for (int k = 0; k < 5; ++k) {
        const int i = indexes[k];
        m_dimension[i] = new QRadioButton(SalesRankingFilter::Get_Cxmc(RankingDimension(i)), dims);
        // Named OpCx0 to OpCx5 after the dimension number, with 4 skipped.
        m_dimension[i]->setObjectName(QStringLiteral("OpCx%1").arg(i));
        dimGroup->addButton(m_dimension[i]);
        dimGrid->addWidget(m_dimension[i], k / 3, 1 + k % 3);
    }
    m_dimension[0]->setChecked(true);
    page->addWidget(dims);
    page->addWidget(filewindow::horizontalRule(this, QRect())); // placed by the layout
    page->addWidget(new QLabel(QStringLiteral("查询条件:"), this));

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(twips(90));
    form->setVerticalSpacing(twips(45));
    int row = 0;
    // Each call takes the next grid row: the caption goes in column 0, the field in column 1 and
    // an optional extra, such as an 或 box, in column 2. Column 1 stretches.
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        form->addWidget(new QLabel(caption, this), row, 0);
        form->addWidget(field, row, 1);
        if (extra)
            form->addWidget(extra, row, 2);
        ++row;
    };
    auto *dates = new QWidget(this);
    auto *dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(m_from);
    dateRow->addWidget(new QLabel(QStringLiteral("截止"), dates));
    dateRow->addWidget(m_to);
    dateRow->addStretch();
    addRow(QStringLiteral("开票日期 从"), dates);
    addRow(QStringLiteral("销售人员 为"), m_staff);
    addRow(QStringLiteral("货    位 为"), m_location);
    addRow(QStringLiteral("客户编号 为"), m_customer, m_customerOr);
    addRow(QStringLiteral("客户名称 为"), m_customerName);
    addRow(QStringLiteral("货品编号 为"), m_goods, m_goodsOr);
    addRow(QStringLiteral("货品名称 为"), m_goodsName);
    addRow(QStringLiteral("货品类别 为"), m_category);
    addRow(QStringLiteral("货品颜色 为"), m_colour);
    form->setColumnStretch(1, 1);
    page->addLayout(form);
    page->addWidget(filewindow::horizontalRule(this, QRect())); // placed by the layout

    auto *options = new QGridLayout;
    options->addWidget(new QLabel(QStringLiteral("是否包含未核单据:"), this), 0, 0);
    // optionRow checks the first choice, so the defaults are 不含, 不含 and 不分类.
    options->addWidget(optionRow(this, {u"不含", u"包含", u"仅为未核单据"}, m_approval), 0, 1);
    options->addWidget(new QLabel(QStringLiteral("是否包含销退单据:"), this), 1, 0);
    options->addWidget(optionRow(this, {u"不含", u"包含", u"仅为退货单据"}, m_returns), 1, 1);
    options->addWidget(new QLabel(QStringLiteral("是否对货品号分类:"), this), 2, 0);
    options->addWidget(optionRow(this, {u"不分类", u"分类"}, m_grouping), 2, 1);
    page->addLayout(options);
    page->addWidget(filewindow::horizontalRule(this, QRect())); // placed by the layout

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    page->addLayout(buttons);
    // Made the default button, so Enter confirms the dialog.
    m_ok->setDefault(true);

    // IniForm: the pickers open their lists, the customer code may be typed, the dates span
    // the open period and the lists start at "(全部)".
    m_staff->setUClook(false);
    m_customer->UClook = false;
    m_customer->setUcTextLook(false);
    m_location->setEditable(false);
    // Category and colour are editable, so a value outside their lists can be typed; a location
    // can only be picked.
    m_category->setEditable(true);
    m_colour->setEditable(true);
    // The month open now: another workstation may have closed or reversed one since this one
    // loaded its settings.
    const OpenPeriod open = storedOpenPeriod(app);
    m_from->setDate(open.first);
    m_to->setDate(open.last);
    // If the read fails, the error is shown and the dialog still opens, with all three lists
    // empty.
    try {
        const CriteriaLists lists = CriteriaLists::load(app.db());
        m_location->addItems(lists.locations);
        m_category->addItems(lists.categories);
        m_colour->addItems(lists.colours);
    } catch (const DbError &e) {
        showMessage(this, QStringLiteral("读取货位、类别和颜色失败：") + e.text(), MessageIcon::Critical);
    }
    m_location->setCurrentIndex(0);
    // On an editable list, setCurrentText puts (全部) in its field even where the list has no such
    // entry.
    m_category->setCurrentText(QStringLiteral("(全部)"));
    m_colour->setCurrentText(QStringLiteral("(全部)"));

    // Picking a customer or goods copies its name (KHMC or PartName) from the picker's record into
    // the name field, where it can still be edited.
    connect(m_customer, &UC_KH::SHOWKH, this,
            [this] { m_customerName->setText(m_customer->Rs_frm().value(QStringLiteral("KHMC")).toString()); });
    connect(m_goods, &UC_ListSP::SHOWSP, this,
            [this] { m_goodsName->setText(m_goods->Rs_frm().value(QStringLiteral("PartName")).toString()); });
    connect(m_ok, &QPushButton::clicked, this, &Frmfxxsphxz::ok);
    // Cancel clears Bo_Cx even after an earlier 确定.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        Bo_Cx = false;
        reject();
    });
}

QRadioButton *Frmfxxsphxz::OpCx(int index) const
{
    // An index out of range, or 4, which has no button, gives null.
    return index >= 0 && index < 6 ? m_dimension[index] : nullptr;
}

SalesRankingCriteria Frmfxxsphxz::criteria() const
{
    SalesRankingCriteria c;
    // The group is exclusive, so at most one button matches. With none checked, the default of
    // SalesRankingCriteria stays.
    for (int i : {0, 1, 2, 3, 5})
        if (m_dimension[i]->isChecked())
            c.OpCx = RankingDimension(i);
    c.from = m_from->date();
    c.to = m_to->date();
    // The button index is the choice: 0 不含, 1 包含, 2 only unapproved documents or only returns.
    for (int i = 0; i < 3; ++i) {
        if (m_approval[i]->isChecked())
            c.OpSh = i;
        if (m_returns[i]->isChecked())
            c.OpTh = i;
    }
    c.location = m_location->currentText();
    c.staffCode = m_staff->UCBH();
    c.customerCode = m_customer->UCKH();
    c.customerName = m_customerName->text();
    c.customerOr = m_customerOr->isChecked();
    c.goodsCode = m_goods->UCSP();
    c.goodsName = m_goodsName->text();
    c.goodsOr = m_goodsOr->isChecked();
    c.category = m_category->currentText();
    c.colour = m_colour->currentText();
    // BO_FL is true whenever 不分类 is not checked, that is, when 分类 is chosen.
    c.BO_FL = !m_grouping[0]->isChecked();
    return c;
}

void Frmfxxsphxz::ok()
{
    const SalesRankingCriteria c = criteria();
    // The condition is built once, and Str_WhereSql is the operator's reading of that same object,
    // so the two cannot differ.
    whereCondition = SalesRankingFilter::Get_WhereSql(c);
    Str_WhereSql = whereCondition.text;
    BO_FL = c.BO_FL;
    // This is the caption text of the chosen button, since the buttons are labelled by the same
    // Get_Cxmc.
    Str_Cxmc = SalesRankingFilter::Get_Cxmc(c.OpCx);
    Bo_Cx = true;
    accept();
}

} // namespace jxc
