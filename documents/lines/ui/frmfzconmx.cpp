/*
 * Shows one read-only row per column layout: its number, its title, the 显示 and 回车 marks, and its
 * width. A click on a mark cell toggles that flag in the working ColumnSetup and redraws every
 * mark. 确定 and 取消 only set Bo_Save and close. layout() then applies the marks to the rows the
 * dialog was given.
 */
#include "documents/lines/ui/frmfzconmx.h"

#include "core/ui/screencentre.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace jxc {

namespace {

// Twips to pixels at the screen's resolution.
int px(const QWidget *w, int twips)
{
    // At 96 dpi, for example, the 1200-twip button width becomes 80 pixels.
    return qRound(twips * w->logicalDpiX() / 1440.0);
}

// The only text a mark cell holds besides empty; showMarks writes one or the other.
const QString Mark = QStringLiteral("√");

} // namespace

FrmfzConMx::FrmfzConMx(const QList<ColumnLayout> &Rs_Lm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_rsLm(Rs_Lm), m_setup(Rs_Lm)
{
    setWindowTitle(QStringLiteral("商品信息栏设置"));
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);
    // The outer size less the frame: the client area holds the grid and the buttons.
    setFixedSize(px(this, 4035 - 30), px(this, 6315 - 60));
    // Centred on the screen, not over the grid; owned by the document window, so not in the task bar.
    centreOnScreen(this);

    MSFlexGrid1 = new QTableWidget(0, 5, this);
    // The grid is 3930 twips wide inside a client area 4005 wide, which leaves 45 twips at each
    // side.
    MSFlexGrid1->setGeometry(px(this, 45), px(this, 75), px(this, 3930), px(this, 5565));
    MSFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("栏目名称"), QStringLiteral("显示"),
                                            QStringLiteral("回车"), QStringLiteral("栏宽")});
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(px(this, 300));
    MSFlexGrid1->horizontalHeader()->setFixedHeight(px(this, 300));
    MSFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The widths leave room for the vertical scroll bar; the last column takes what is left.
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With editing and selection off, the only way to change anything is a click on a mark cell.
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone); // cut at the edge, never "…"
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    const int widths[] = {500, 1000, 500, 500, 1000};
    for (int c = 0; c < 5; ++c)
        MSFlexGrid1->setColumnWidth(c, px(this, widths[c]));
    // Cell text is drawn in the palette's highlight colour.
    QPalette p = MSFlexGrid1->palette();
    p.setColor(QPalette::Text, palette().color(QPalette::Highlight));
    MSFlexGrid1->setPalette(p);

    // The etched separator above the buttons.
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, px(this, 5670), width(), 2);

    Command1 = new QPushButton(QStringLiteral("&O 确定"), this);
    Command1->setGeometry(px(this, 765), px(this, 5805), px(this, 1200), px(this, 360));
    Command2 = new QPushButton(QStringLiteral("&C 取消"), this);
    Command2->setGeometry(px(this, 2205), px(this, 5805), px(this, 1200), px(this, 360));
    Command1->setDefault(true);

    // Every cell gets an item here, the mark cells empty, because showMarks and clicked
    // dereference item(k, 2) and item(k, 3) without checking.
    MSFlexGrid1->setRowCount(m_setup.count());
    for (int k = 0; k < m_setup.count(); ++k) {
        const ColumnLayout &row = m_setup.rows().at(k);
        auto *lm = new QTableWidgetItem(QString::number(row.LM));
        auto *title = new QTableWidgetItem(row.LMMC);
        auto *width = new QTableWidgetItem(QString::number(row.Width));
        MSFlexGrid1->setItem(k, 0, lm);
        MSFlexGrid1->setItem(k, 1, title);
        MSFlexGrid1->setItem(k, 4, width);
        for (int c : {2, 3}) {
            auto *mark = new QTableWidgetItem;
            mark->setTextAlignment(Qt::AlignCenter);
            MSFlexGrid1->setItem(k, c, mark);
        }
    }
    // The marks are drawn from the ColumnSetup, which starts out as a copy of Rs_Lm.
    showMarks();

    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &FrmfzConMx::clicked);
    connect(Command1, &QPushButton::clicked, this, [this] {
        Bo_Save = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Bo_Save = false;
        reject();
    });
}

void FrmfzConMx::showMarks()
{
    for (int k = 0; k < m_setup.count(); ++k) {
        const ColumnLayout &row = m_setup.rows().at(k);
        MSFlexGrid1->item(k, 2)->setText(row.SHOW ? Mark : QString());
        MSFlexGrid1->item(k, 3)->setText(row.ENTR ? Mark : QString());
    }
}

// The clicked row index goes straight to the toggle. Clicks on columns 0, 1 and 4 change nothing,
// but the marks are still redrawn.
void FrmfzConMx::clicked(int row, int column)
{
    if (column == 2)
        m_setup.toggleShow(row);
    else if (column == 3)
        m_setup.toggleEnter(row);
    // All rows are redrawn, not just the clicked one, so any flag the toggle itself changed
    // elsewhere is shown too.
    showMarks();
}

} // namespace jxc
