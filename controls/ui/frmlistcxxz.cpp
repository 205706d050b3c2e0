/*
 * Runs the 查询条件 window: a grid of criteria rows edited through CriteriaModel and CriteriaDelegate
 * over the dialog's own CriteriaBuilder, which confirm asks to build the result. m_builder is
 * declared before m_model, so it already exists when the model is handed a reference to it. Bo_Cx
 * becomes true only when the build succeeds, and Cancel sets it false.
 */
#include "controls/ui/frmlistcxxz.h"

#include "controls/ui/criteriamodel.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace jxc {

FrmListCxxz::FrmListCxxz(const LookupDefinition &RS_Cx, QWidget *parent)
    : QDialog(parent), m_def(RS_Cx), m_model(new CriteriaModel(m_builder, this)), m_grid(new QTableView(this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this)), m_ok(new QPushButton(QStringLiteral("确定"), this))
{
    setWindowTitle(QStringLiteral("查询条件"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(twips(8025), twips(4200));
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);

    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new CriteriaDelegate(*m_model, m_grid));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(twips(300));
    m_grid->horizontalHeader()->setFixedHeight(twips(400));
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setTextElideMode(Qt::ElideNone); // cut at the edge, never "…"
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);

    const int buttonW = twips(1200), buttonH = twips(310), gap = 8;
    const int buttonsTop = height() - buttonH - gap;
    // OK sits gap from the right edge and Cancel one gap to its left: Cancel's right edge is width
    // − 2 × gap − buttonW, and OK's left edge is width − gap − buttonW.
    m_grid->setGeometry(gap, gap, width() - 2 * gap, buttonsTop - 2 * gap);
    m_ok->setGeometry(width() - gap - buttonW, buttonsTop, buttonW, buttonH);
    m_cancel->setGeometry(width() - 2 * (gap + buttonW), buttonsTop, buttonW, buttonH);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        Bo_Cx = false;
        reject();
    });
    connect(m_ok, &QPushButton::clicked, this, &FrmListCxxz::confirm);
    IniBank();
}

void FrmListCxxz::IniBank()
{
    // The current cell is cleared before the model refills its rows, and the five column widths
    // are set after the refill.
    m_grid->setCurrentIndex(QModelIndex());
    m_model->IniBank(m_def);
    const int widths[] = {200, 2500, 1500, 2500, 800};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, twips(widths[c]));
}

void FrmListCxxz::confirm()
{
    // An editor still open hands its text over first.
    m_ok->setFocus();
    m_result = m_builder.build();
    if (!m_result.ok) {
        showMessage(this, m_result.error, MessageIcon::Exclamation);
        // The builder names the row at fault; the cursor goes to that row's column 3 and the
        // window stays open.
        m_grid->setCurrentIndex(m_model->index(m_result.errorRow, 3));
        return;
    }
    Bo_Cx = true;
    Str_PWhere = m_result.text;
    accept();
}

} // namespace jxc
