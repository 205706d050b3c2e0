/*
 * Lets the operator build a pick list from the goods records. The upper table lists each record
 * with its JG[0] price formatted by FmtMoney4. A double-click copies that row's code and name into
 * the lower table. run() executes the dialog modally and returns pick(), which holds Bo_OK and,
 * only when confirmed, one line per lower row in the order added.
 */
#include "documents/lines/ui/goodscatalogue.h"

#include "core/valuehelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Both tables are read-only, select whole single rows, and let the last column take the remaining
// width.
QTableWidget *makeList(const QStringList &titles, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(titles.size()), parent);
    t->setHorizontalHeaderLabels(titles);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Right alignment is used for the price and quantity columns.
QTableWidgetItem *item(const QString &text, bool right = false)
{
    auto *i = new QTableWidgetItem(text);
    if (right)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

SimpleGoodsCatalogue::SimpleGoodsCatalogue(const QList<GoodsRecord> &goods, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("货品目录"));
    resize(640, 480);

    MSFlexGrid1 = makeList(
        {QStringLiteral("货品编号"), QStringLiteral("货品名称"), QStringLiteral("单位"), QStringLiteral("单价")}, this);
    // The row count is set first, since setItem places items only in rows that already exist.
    MSFlexGrid1->setRowCount(int(goods.size()));
    for (int r = 0; r < goods.size(); ++r) {
        const GoodsRecord &g = goods.at(r);
        MSFlexGrid1->setItem(r, 0, item(g.PartNumber));
        MSFlexGrid1->setItem(r, 1, item(g.PartName));
        MSFlexGrid1->setItem(r, 2, item(g.PartUnit));
        MSFlexGrid1->setItem(r, 3, item(FmtMoney4(QVariant::fromValue(g.JG[0])), true));
    }
    MSFlexGrid1->setColumnWidth(0, 130);
    MSFlexGrid1->setColumnWidth(1, 200);
    MSFlexGrid1->setColumnWidth(2, 50);

    MSFlexGrid3 = makeList(
        {QStringLiteral("货品编号"), QStringLiteral("货品名称"), QStringLiteral("货位名称"), QStringLiteral("数量")},
        this);
    MSFlexGrid3->setColumnWidth(0, 130);
    MSFlexGrid3->setColumnWidth(1, 200);

    auto *ok = new QPushButton(QStringLiteral("确定 (&O)"), this);
    auto *cancel = new QPushButton(QStringLiteral("取消 (&C)"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFlexGrid1, 3);
    layout->addWidget(new QLabel(QStringLiteral("已选货品（双击货品加入）"), this));
    layout->addWidget(MSFlexGrid3, 2);
    layout->addLayout(buttons);

    // The column that was double-clicked is ignored; any cell of a row picks that row.
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose(row); });
    connect(ok, &QPushButton::clicked, this, [this] {
        Bo_OK = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        Bo_OK = false;
        reject();
    });
}

// Each double-click appends a new row, so a goods row double-clicked twice gives two lines.
// Location and quantity are left blank, and the lower table takes no edits in this dialog.
void SimpleGoodsCatalogue::choose(int row)
{
    const int r = MSFlexGrid3->rowCount();
    MSFlexGrid3->insertRow(r);
    MSFlexGrid3->setItem(r, 0, item(MSFlexGrid1->item(row, 0)->text()));
    MSFlexGrid3->setItem(r, 1, item(MSFlexGrid1->item(row, 1)->text()));
    MSFlexGrid3->setItem(r, 2, item(QString()));
    MSFlexGrid3->setItem(r, 3, item(QString(), true));
}

CataloguePick SimpleGoodsCatalogue::pick() const
{
    CataloguePick p;
    p.Bo_OK = Bo_OK;
    // A cancelled pick carries no lines, whatever the lower table holds.
    if (!Bo_OK)
        return p;
    for (int r = 0; r < MSFlexGrid3->rowCount(); ++r)
        p.lines << CatalogueLine{MSFlexGrid3->item(r, 0)->text(), MSFlexGrid3->item(r, 1)->text(),
                                 MSFlexGrid3->item(r, 2)->text(), MSFlexGrid3->item(r, 3)->text()};
    return p;
}

CataloguePick SimpleGoodsCatalogue::run(const QList<GoodsRecord> &goods, QWidget *parent)
{
    // The dialog lives on the stack; pick() reads its tables after exec returns and before the
    // dialog is destroyed.
    SimpleGoodsCatalogue dialog(goods, parent);
    dialog.exec();
    return dialog.pick();
}

} // namespace jxc
