/*
 * Runs the 单项查询 window over a LookupList: a grid of the list's rows through LookupListModel and
 * three buttons that hand the choice back to the list. The grid's 0-based rows become the list's
 * 1-based rows, with 0 meaning no row. Clicks go to the list's click and the current row to
 * setCurrentRow. OK and Cancel call the list's ok or cancel before closing, and the query button
 * opens FrmListCxxz over the list's definition and applies its criteria.
 */
#include "controls/ui/frmlistcxdj.h"

#include "controls/lookuplist.h"
#include "controls/ui/frmlistcxxz.h"
#include "controls/ui/lookuplistmodel.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/database.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace jxc {

FrmListCxDJ::FrmListCxDJ(LookupList &list, QWidget *parent)
    : QDialog(parent), m_list(list), m_model(new LookupListModel(list, this)), m_grid(new QTableView(this)),
      m_cancel(new QPushButton(QStringLiteral("&C 取消"), this)),
      m_query(new QPushButton(QStringLiteral("&F 查询"), this)), m_ok(new QPushButton(QStringLiteral("&O 确定"), this))
{
    setWindowTitle(QStringLiteral("单项查询"));
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);
    setFixedSize(twips(9195), twips(6120));

    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(twips(270));
    m_grid->horizontalHeader()->setFixedHeight(twips(400));
    m_grid->horizontalHeader()->setDefaultSectionSize(twips(1000));
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    // A value wider than its column is cut at the edge, never shortened with "…".
    m_grid->setTextElideMode(Qt::ElideNone);

    // The three buttons sit centred in one row, 3 × gap apart, gap above the bottom edge. With
    // buttons 80 wide in a window 613 wide, left = (613 − 240 − 48) / 2 = 162.
    const int buttonW = twips(1200), buttonH = twips(360), gap = 8;
    const int buttonsTop = height() - buttonH - gap;
    m_grid->setGeometry(0, 0, width(), buttonsTop - gap);
    const int left = (width() - 3 * buttonW - 2 * 3 * gap) / 2;
    m_cancel->setGeometry(left, buttonsTop, buttonW, buttonH);
    m_query->setGeometry(left + buttonW + 3 * gap, buttonsTop, buttonW, buttonH);
    m_ok->setGeometry(left + 2 * (buttonW + 3 * gap), buttonsTop, buttonW, buttonH);

    // Column 0 holds the mark and is kept hidden: this hides it again whenever the model is reset,
    // and exec hides it once more after loading.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_grid->setColumnHidden(0, true); });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) { gridClicked(i.row() + 1); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { gridClicked(i.row() + 1); });
    // An invalid current index, as when no row is current, reaches the list as row 0.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_list.setCurrentRow(current.isValid() ? current.row() + 1 : 0); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_list.cancel();
        reject();
    });
    connect(m_query, &QPushButton::clicked, this, &FrmListCxDJ::criteriaSearch);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_list.ok();
        accept();
    });
}

int FrmListCxDJ::exec()
{
    try {
        // The dialog is not visible yet, so showMessageIfAny puts load messages over the parent; a
        // database error is shown over the parent too, and the window still opens afterwards.
        showMessageIfAny(m_list.load());
    } catch (const DbError &e) {
        showMessage(parentWidget(), e.text(), MessageIcon::Critical);
    }
    m_grid->setColumnHidden(0, true);
    // The window opens with the header row current: the grid must not take the focus first and
    // make its first row current.
    m_ok->setFocus();
    return QDialog::exec();
}

void FrmListCxDJ::showMessageIfAny(const QString &message)
{
    if (!message.isEmpty())
        showMessage(isVisible() ? this : parentWidget(), message);
}

void FrmListCxDJ::gridClicked(int row)
{
    if (m_list.click(row))
        accept();
}

void FrmListCxDJ::criteriaSearch()
{
    FrmListCxxz criteria(m_list.RS_Cx(), this);
    criteria.exec();
    if (!criteria.Bo_Cx)
        return;
    try {
        showMessageIfAny(m_list.applyCriteria(criteria.result()));
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
}

} // namespace jxc
