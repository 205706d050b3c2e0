/*
 * Goods catalogue dialog. The search boxes, the 或 checks and the category combo are gathered into
 * a CatalogueSearch and passed to a GoodsCataloguePicker. The picker keeps the goods found, the
 * current goods item, that item's stock per location and the chosen lines. Each user action calls
 * the picker first and then redraws from it: the goods grid through a model over the picker's
 * goods list, and the location and chosen grids by rebuilding them. A frameless line edit laid
 * over a chosen line's quantity cell edits quantities. Bo_OK records how the dialog closed, and
 * pick() passes it to the picker.
 */
#include "masterdata/ui/frmlistsp.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "masterdata/ui/cataloguegoodsmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

namespace jxc {

namespace {

// The grids show no header row or column of their own: caption lines above them stand over
// the columns instead.
void plainGrid(QTableView *grid, const QList<int> &widthsTw)
{
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Row height is set in pixels, 18, not through twips() like the column widths.
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone); // cut at the edge, never "…"
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Widths are given in twips; if the list is shorter than the column count, the remaining
    // columns keep their default width.
    for (int i = 0; i < widthsTw.size(); ++i)
        grid->setColumnWidth(i, twips(widthsTw[i]));
}

void captionLine(QWidget *parent, int leftTw, int topTw, const QList<int> &widthsTw, const QStringList &titles)
{
    // Captions start 30 twips in from the grid's left edge and move on by each column's width. For
    // the goods grid at 90 they stand at 120, 1920, 3820, 4320 and 5420. widthsTw needs at least
    // as many entries as titles.
    int x = leftTw + 30;
    for (int i = 0; i < titles.size(); ++i) {
        auto *label = new QLabel(titles[i], parent);
        label->setGeometry(rectTw(x, topTw, widthsTw[i], 240));
        x += widthsTw[i];
    }
}

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Enter in a search box must not close the window.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The goods columns are a little narrower than designed, and the unit column a little wider, so
// that all five fit beside the scroll bar and "单位" stands clear of "单价".
const QList<int> GoodsWidths{1800, 1900, 500, 1100, 1100};
// The goods columns add up to 6400 twips in a 6735-wide grid, the location columns to 2400 in
// 2985, and the chosen columns to 6000 in 6525. The rest is taken by the frame and the scroll bar.
const QList<int> LocationWidths{1200, 1200};
const QList<int> ChosenWidths{2000, 2000, 1000, 1000};

} // namespace

FrmListSp::FrmListSp(AppState &app, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_app(app), m_picker(app.db())
{
    setObjectName(QStringLiteral("FrmListSp"));
    setWindowTitle(QStringLiteral("货品目录"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twips(9795), twips(6825));

    captionLine(this, 90, 60, GoodsWidths,
                {QStringLiteral("货品编号"), QStringLiteral("货品名称"), QStringLiteral("单位"), QStringLiteral("单价"),
                 QStringLiteral("库存总量")});
    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(rectTw(90, 300, 6735, 3975));
    m_goodsModel = new CatalogueGoodsModel(this);
    MSFlexGrid1->setModel(m_goodsModel);
    plainGrid(MSFlexGrid1, GoodsWidths);

    Command3 = button(QStringLiteral("确定 (&O)"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(rectTw(7000, 300, 1200, 350));
    Command2 = button(QStringLiteral("取消 (&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(rectTw(8350, 300, 1200, 350));

    (new QLabel(QStringLiteral("存货编号"), this))->setGeometry(rectTw(7000, 820, 2550, 240));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(rectTw(7000, 1080, 2550, 330));
    Check1 = new QCheckBox(QStringLiteral("或"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rectTw(7000, 1470, 1200, 270));
    (new QLabel(QStringLiteral("存货名称"), this))->setGeometry(rectTw(7000, 1800, 2550, 240));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(rectTw(7000, 2060, 2550, 330));
    Check2 = new QCheckBox(QStringLiteral("或"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(rectTw(7000, 2450, 1200, 270));
    (new QLabel(QStringLiteral("    类别"), this))->setGeometry(rectTw(7000, 2840, 800, 240));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(rectTw(7800, 2790, 1750, 330));
    Command1 = button(QStringLiteral("搜索 (&S)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(rectTw(7000, 3300, 2550, 350));

    captionLine(this, 90, 4365, LocationWidths, {QStringLiteral("货位"), QStringLiteral("货位库存")});
    MSFlexGrid2 = new QTableWidget(0, 2, this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setHorizontalHeaderLabels({QStringLiteral("货位名称"), QStringLiteral("库存量")});
    MSFlexGrid2->setGeometry(rectTw(90, 4605, 2985, 1965));
    plainGrid(MSFlexGrid2, LocationWidths);

    captionLine(
        this, 3180, 4365, ChosenWidths,
        {QStringLiteral("货品编号"), QStringLiteral("货品名称"), QStringLiteral("货位"), QStringLiteral("数量")});
    MSFlexGrid3 = new QTableWidget(0, 4, this);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    MSFlexGrid3->setHorizontalHeaderLabels(
        {QStringLiteral("货品编号"), QStringLiteral("货品名称"), QStringLiteral("货位名称"), QStringLiteral("数量")});
    MSFlexGrid3->setGeometry(rectTw(3180, 4605, 6525, 1965));
    plainGrid(MSFlexGrid3, ChosenWidths);

    // The editor is a child of the viewport, so visualItemRect, which is in viewport coordinates,
    // places it exactly over a cell. It does not follow scrolling, which is why any scroll hides
    // it.
    Text3 = new QLineEdit(MSFlexGrid3->viewport());
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setFrame(false);
    Text3->hide();

    // The filter completes the patterns of Text1 and Text2 when they lose focus, closes the editor
    // when Text3 loses focus, and takes over the space key on the goods grid.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this);

    connect(Command3, &QPushButton::clicked, this, [this] {
        Bo_OK = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        Bo_OK = false;
        reject();
    });
    connect(Command1, &QPushButton::clicked, this, &FrmListSp::FillSpGrid);

    // A single click makes the row current in the picker and shows that item's stock by location.
    connect(MSFlexGrid1, &QTableView::clicked, this, [this](const QModelIndex &index) {
        m_picker.clickGoods(index.row());
        MSFlexGrid1->selectRow(index.row());
        fillLocations();
    });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        m_picker.doubleClickGoods(index.row());
        fillChosen();
    });
    // Keyboard moves and selectGoodsRow keep the picker's current goods item in step with the
    // grid's current row.
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_picker.setCurrentGoods(current.row()); });

    connect(MSFlexGrid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        m_picker.doubleClickLocation(row);
        fillChosen();
    });

    connect(MSFlexGrid3, &QTableWidget::cellClicked, this, &FrmListSp::chosenClicked);
    connect(MSFlexGrid3, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        hideQuantityEditor();
        m_picker.removeLine(row);
        fillChosen();
    });
    // The editor sits at fixed viewport coordinates, so a scroll would leave it over the wrong
    // cell; it is hidden instead.
    connect(MSFlexGrid3->verticalScrollBar(), &QScrollBar::valueChanged, this, &FrmListSp::hideQuantityEditor);
    connect(MSFlexGrid3->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FrmListSp::hideQuantityEditor);
    connect(Text3, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text changes are ignored while no line is being edited, or once the line is gone.
        if (m_editedLine < 0 || m_editedLine >= MSFlexGrid3->rowCount())
            return;
        m_picker.setQuantityText(m_editedLine, text);
        // The cell shows the quantity as the picker stored it, which may differ from the raw text
        // typed.
        MSFlexGrid3->item(m_editedLine, 3)->setText(m_picker.lines().at(m_editedLine).quantity);
    });

    // Load: the categories with "(全部)" shown, then every goods item.
    try {
        // On a DbError the message is shown, the combo keeps what it had, and the search below
        // still runs.
        Combo1->addItems(m_picker.catalogue().categories());
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
    // On an empty combo index 0 does not exist, so no item is current and the search runs with an
    // empty category.
    Combo1->setCurrentIndex(0);
    FillSpGrid();
}

FrmListSp::~FrmListSp() = default;

CataloguePick FrmListSp::pick() const
{
    // Bo_OK decides whether the picker returns the chosen lines.
    return m_picker.pick(Bo_OK);
}

CataloguePick FrmListSp::run(AppState &app, QWidget *parent)
{
    // The dialog is built on the stack: exec() blocks until it closes, and pick() is read while w
    // still exists.
    FrmListSp w(app, parent);
    w.exec();
    return w.pick();
}

void FrmListSp::FillSpGrid()
{
    CatalogueSearch search;
    search.code = Text1->text();
    search.name = Text2->text();
    search.category = Combo1->currentText();
    search.orCodeName = Check1->isChecked();
    search.orCategory = Check2->isChecked();
    try {
        m_picker.search(search);
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
    // The model is set again after every search, even one that failed, so the grid redraws from
    // the picker's goods list as it now stands.
    m_goodsModel->setRows(&m_picker.goods());
    selectGoodsRow(m_picker.currentGoods());
}

void FrmListSp::selectGoodsRow(int row)
{
    // A value of -1 means no current goods item, and the grid is left as it is.
    if (row < 0)
        return;
    const QModelIndex index = m_goodsModel->index(row, 0);
    // setCurrentIndex emits currentRowChanged, which writes the same row back into the picker.
    MSFlexGrid1->setCurrentIndex(index);
    MSFlexGrid1->selectRow(row);
    MSFlexGrid1->scrollTo(index);
}

void FrmListSp::fillLocations()
{
    const QList<LocationStockRow> &rows = m_picker.locations();
    MSFlexGrid2->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        MSFlexGrid2->setItem(i, 0, new QTableWidgetItem(rows[i].location));
        auto *stock = new QTableWidgetItem(GoodsCatalogueQuery::stockText(rows[i].stock));
        stock->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MSFlexGrid2->setItem(i, 1, stock);
    }
}

void FrmListSp::fillChosen()
{
    const QList<CatalogueLine> &lines = m_picker.lines();
    // The grid is rebuilt in full from the picker's lines, so row i shows line i.
    MSFlexGrid3->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        MSFlexGrid3->setItem(i, 0, new QTableWidgetItem(lines[i].code));
        MSFlexGrid3->setItem(i, 1, new QTableWidgetItem(lines[i].name));
        MSFlexGrid3->setItem(i, 2, new QTableWidgetItem(lines[i].location));
        auto *qty = new QTableWidgetItem(lines[i].quantity);
        qty->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MSFlexGrid3->setItem(i, 3, qty);
    }
}

void FrmListSp::chosenClicked(int row, int column)
{
    // Column 3 is the quantity; a click anywhere else closes any open editor and just selects the
    // row.
    if (column != 3) {
        hideQuantityEditor();
        MSFlexGrid3->selectRow(row);
        return;
    }
    // Set before Text3->setText below, so that call already passes the starting text through
    // setQuantityText for this line.
    m_editedLine = row;
    QTableWidgetItem *cell = MSFlexGrid3->item(row, 3);
    // The picker supplies the text that editing starts from, and the cell shows it while the
    // editor is open.
    const QString start = m_picker.beginQuantity(row);
    cell->setText(start);
    Text3->setGeometry(MSFlexGrid3->visualItemRect(cell));
    Text3->setText(start);
    Text3->selectAll();
    Text3->show();
    Text3->raise();
    Text3->setFocus();
}

void FrmListSp::hideQuantityEditor()
{
    if (!Text3->isVisible())
        return;
    Text3->hide();
    // Reset so that text changes after hiding no longer reach the picker.
    m_editedLine = -1;
}

bool FrmListSp::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::FocusOut) {
        auto *box = static_cast<QLineEdit *>(watched);
        // The wildcard is added when the box loses focus, so the next search uses the completed
        // pattern.
        box->setText(GoodsCatalogueQuery::withTrailingWildcard(box->text()));
    } else if (watched == Text3 && event->type() == QEvent::FocusOut) {
        hideQuantityEditor();
    } else if (watched == MSFlexGrid1 && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        // Space is consumed here: the picker acts on it, and all three views are redrawn from the
        // picker's new state.
        m_picker.spaceOnGoods();
        selectGoodsRow(m_picker.currentGoods());
        fillLocations();
        fillChosen();
        return true;
    }
    // Focus-out events are not consumed, so they still reach the boxes after the handling above.
    return QDialog::eventFilter(watched, event);
}

} // namespace jxc
