/*
 * A line grid control: a QTableView over a LineGridModel, with one QLineEdit and two combo lists
 * that float over the current cell as its editors. The model owns the current row and column.
 * syncCurrent makes the view's selection follow them, with the view's rows one lower than the
 * model's. Keys typed in an editor reach eventFilter, then editorKey or listKey. Those move the
 * model inside modelCall, and place then sets the right editor on the new cell. m_busy stops the
 * view from echoing its own current changes back to the model. m_placing stops editors that are
 * being moved from completing the cell. m_scrollHide decides whether a scroll hides the editor.
 */
#include "documents/lines/ui/uc_flexgrid_xsd.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/recordchanged.h"
#include "core/ui/changedelsewhere.h"
#include "core/ui/messagebox.h"
#include "documents/lines/linegridrepository.h"
#include "documents/lines/ui/frmfzconcs.h"
#include "documents/lines/ui/frmfzconmx.h"
#include "masterdata/ui/frmlistsp.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

namespace jxc {

using namespace GridCol;

// The grid itself; it only lets the control bring its scroll bars up to date at once after lines
// were added, so that moving to a new last line scrolls it into view.
class LineGridView : public QTableView {
public:
    using QTableView::QTableView;
    // Makes the protected updateGeometries callable, so the scroll ranges are known before
    // scrollTo runs.
    void refreshGeometry() { updateGeometries(); }
};

namespace {

// Focus that comes and goes with the window or a list's drop-down is not the operator leaving
// or entering the cell.
bool windowFocus(QEvent *event)
{
    // Callers pass only FocusIn and FocusOut events, and both are QFocusEvent objects.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

UC_FlexGrid_Xsd::UC_FlexGrid_Xsd(AppState &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    setFont(f);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The surface around the cells is the system's button face.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);

    m_model = new LineGridModel(app, this);
    m_grid = new LineGridView(this);
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    // Rows are fixed at 300 twips each, in pixels at this screen's DPI.
    m_grid->verticalHeader()->setDefaultSectionSize(px(300));
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setFixedHeight(px(300));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    // The view never opens its own editors; all typing goes through the overlay editors below.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // With this off, Tab leaves the grid instead of moving from cell to cell.
    m_grid->setTabKeyNavigation(false);
    m_grid->setWordWrap(false);
    // A number or code wider than its column is cut at the edge, never shortened with "…".
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setCornerButtonEnabled(false);
    // The grid scrolls only where the control says so: a clicked cell moves into full view when
    // the editor is placed on it, never under the mouse between press and release.
    m_grid->setAutoScroll(false);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette gridPal = m_grid->palette();
    gridPal.setColor(QPalette::Base, Qt::white);
    m_grid->setPalette(gridPal);

    // The editors are children of the viewport, so visualRect, which is given in viewport
    // coordinates, places them over the cell directly.
    m_text1 = new QLineEdit(m_grid->viewport());
    m_text1->setFrame(false);
    QPalette editPal = m_text1->palette();
    editPal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xFF));
    editPal.setColor(QPalette::Text, Qt::black);
    m_text1->setPalette(editPal);
    m_text1->hide();
    // Keys, focus changes and double clicks on the editors are handled in eventFilter.
    m_text1->installEventFilter(this);
    m_combo3 = new QComboBox(m_grid->viewport());
    m_combo1 = new QComboBox(m_grid->viewport());
    for (QComboBox *list : {m_combo3, m_combo1}) {
        list->hide();
        list->installEventFilter(this);
    }

    // Every change of the editor's text reaches the cell at once.
    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &text) { m_model->editorChanged(text); });
    // m_combo3 edits the BZFS column and m_combo1 the HWMC column.
    connect(m_combo3, &QComboBox::currentIndexChanged, this, [this](int k) { m_model->setComboIndex(BZFS, k); });
    connect(m_combo1, &QComboBox::currentIndexChanged, this, [this](int k) { m_model->setComboIndex(HWMC, k); });

    connect(m_model, &LineGridModel::TotalsChanged, this, &UC_FlexGrid_Xsd::TotalsChanged);
    // Inside modelCall the change is left for the syncCurrent that runs at the end of that call.
    connect(m_model, &LineGridModel::currentCellChanged, this, [this] {
        if (m_busy == 0)
            syncCurrent();
    });
    connect(m_model, &LineGridModel::columnsLaidOut, this, &UC_FlexGrid_Xsd::applyColumns);
    // After a reset the column widths and hidden columns are applied again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &UC_FlexGrid_Xsd::applyColumns);
    // Told once the move that left the cell is over, not in the middle of it.
    connect(
        m_model, &LineGridModel::valueOutOfRange, this,
        [this] {
            MessageBox(QMessageBox::Warning, QString(), LineAmountOutOfRange::message(), QMessageBox::Ok, this).exec();
        },
        Qt::QueuedConnection);

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { viewCurrentChanged(current); });
    // A click has already moved the model through currentChanged, so the editor only needs
    // placing.
    connect(m_grid, &QTableView::clicked, this, [this] { place(); });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { gridScrolled(); });
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { gridScrolled(); });

    // This default opens FrmListSp; setGoodsCatalogue can replace it.
    m_catalogue = [&app](QWidget *parentWindow) { return FrmListSp::run(app, parentWindow); };
    resize(px(8430), px(3300));
}

UC_FlexGrid_Xsd::~UC_FlexGrid_Xsd()
{
    // No leave reactions while the widgets go away.
    m_text1->removeEventFilter(this);
    m_combo1->removeEventFilter(this);
    m_combo3->removeEventFilter(this);
}

int UC_FlexGrid_Xsd::px(int twips) const
{
    // There are 1440 twips to an inch. For example, 300 twips at 96 logical DPI becomes 20 pixels.
    return qRound(twips * logicalDpiX() / 1440.0);
}

QTableView *UC_FlexGrid_Xsd::Msflexgrid() const
{
    return m_grid;
}

template <typename F> void UC_FlexGrid_Xsd::modelCall(F f, bool scroll)
{
    // The counter drops again even if f throws. In that case syncCurrent does not run and the
    // exception passes on to the caller.
    struct Busy {
        int &n;
        explicit Busy(int &count) : n(count) { ++n; }
        ~Busy() { --n; }
    };
    {
        Busy busy(m_busy);
        f();
    }
    syncCurrent(scroll);
}

void UC_FlexGrid_Xsd::syncCurrent(bool scroll)
{
    // Model rows count from 1 and view rows from 0. Model row 3 is view row 2, and row 0 gives an
    // invalid index, which leaves the selection alone.
    const QModelIndex idx = m_model->index(m_model->currentRow() - 1, m_model->currentCol());
    // The currentChanged raised by setCurrentIndex below must not go back to the model.
    ++m_busy;
    m_grid->refreshGeometry();
    if (idx.isValid()) {
        m_grid->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
        if (scroll)
            m_grid->scrollTo(idx);
    }
    --m_busy;
}

void UC_FlexGrid_Xsd::viewCurrentChanged(const QModelIndex &current)
{
    // Changes made by syncCurrent, or those made while m_busy is above zero, are not the
    // operator's.
    if (m_busy > 0 || !current.isValid())
        return;
    // The operator chose this cell; the placement brings it into view.
    modelCall([&] { m_model->moveTo(current.row() + 1, current.column()); }, false);
}

void UC_FlexGrid_Xsd::applyColumns()
{
    for (int c = 0; c < m_model->Cols(); ++c) {
        const int w = m_model->columnWidth(c);
        // A width of 0 hides the column; any other width is in twips and becomes pixels.
        m_grid->setColumnHidden(c, w == 0);
        if (w != 0)
            m_grid->setColumnWidth(c, px(w));
    }
}

void UC_FlexGrid_Xsd::fillLists()
{
    for (QComboBox *list : {m_combo3, m_combo1}) {
        // With signals blocked, clearing and refilling a list writes no index into the model.
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(m_model->comboItems(list == m_combo3 ? BZFS : HWMC));
    }
}

// ---- Host protocol ----------------------------------------------------------------------------

void UC_FlexGrid_Xsd::IniFlexGrid()
{
    {
        // The text is cleared without telling the model.
        const QSignalBlocker block(m_text1);
        m_text1->clear();
    }
    // A new set-up drops the lines on screen; the cell being edited is not completed.
    m_placing = true;
    hideEditors();
    m_placing = false;
    m_scrollHide = true;
    modelCall([&] { m_model->IniFlexGrid(); });
    fillLists();
    // A set-up brings the header back to 300 twips; GridBank sets it to 280.
    m_grid->horizontalHeader()->setFixedHeight(px(300));
    applyColumns();
}

void UC_FlexGrid_Xsd::IniGridBank()
{
    modelCall([&] { m_model->IniGridBank(); });
}

void UC_FlexGrid_Xsd::IniColumns()
{
    modelCall([&] { m_model->IniColumns(); });
}

void UC_FlexGrid_Xsd::IniCs()
{
    // IniCs and JSRowHJ call the model directly, outside modelCall, so the view is not synced
    // afterwards.
    m_model->IniCs();
}

QList<DocumentLine> UC_FlexGrid_Xsd::SaveGridRec()
{
    QList<DocumentLine> lines;
    modelCall([&] { lines = m_model->SaveGridRec(); });
    return lines;
}

void UC_FlexGrid_Xsd::GridBrsh()
{
    modelCall([&] { m_model->GridBrsh(); });
    // After the refresh the editor is placed on the model's current cell.
    place();
}

void UC_FlexGrid_Xsd::GridBank()
{
    modelCall([&] { m_model->GridBank(); });
    m_grid->horizontalHeader()->setFixedHeight(px(280));
}

void UC_FlexGrid_Xsd::JSRowHJ()
{
    m_model->JSRowHJ();
}

void UC_FlexGrid_Xsd::JsAllRowJe()
{
    // The cell being edited is completed first, as if the editor had lost the focus.
    if (m_model->gridedit() && (m_text1->isVisible() || m_combo1->isVisible() || m_combo3->isVisible())) {
        m_model->leaveReaction();
        m_placing = true;
        hideEditors();
        m_placing = false;
    }
    m_model->JsAllRowJe();
}

void UC_FlexGrid_Xsd::setGridedit(bool on)
{
    m_model->setGridedit(on);
    // gridedit is already off, so any focus-out caused by hiding the editors runs no leave
    // reaction.
    if (!on)
        hideEditors();
}

void UC_FlexGrid_Xsd::LM()
{
    FrmfzConMx dialog(m_model->layout(), this);
    dialog.exec();
    // A dialog closed without saving changes nothing.
    if (!dialog.Bo_Save)
        return;
    try {
        modelCall([&] { m_model->saveLayout(dialog.layout()); });
    } catch (const RecordChanged &e) {
        // The model has laid the columns out as the other workstation stored them.
        showChangedElsewhere(this, e.text(), [this] {
            syncCurrent(false);
            place();
        });
        return;
    } catch (const DbError &e) {
        MessageBox(QMessageBox::Critical, QString(), e.text(), QMessageBox::Ok, this).exec();
        return;
    }
    place();
}

void UC_FlexGrid_Xsd::CS()
{
    // The locations as they stand now: another window may have added one since the grid was set up.
    QStringList locations;
    try {
        locations = LineGridRepository(m_app.db()).locations();
    } catch (const DbError &e) {
        MessageBox(QMessageBox::Critical, QString(), e.text(), QMessageBox::Ok, this).exec();
        return;
    }
    // Both lambdas share shown: defaultsRows fills it with the rows the dialog shows, and
    // saveDefaults receives it back with the values.
    ShownRows shown;
    FrmFzConCs dialog([&] { return m_model->defaultsRows(&shown); }, locations,
                      [&](const DocumentDefaults &values) { return m_model->saveDefaults(values, shown); }, this);
    dialog.exec();
    if (dialog.Bo_Save)
        place();
}

// ---- Editing ------------------------------------------------------------------------------------

void UC_FlexGrid_Xsd::loadEditor(const QString &text)
{
    {
        // The text is set quietly, then the model is told once directly, whether or not the text
        // changed.
        const QSignalBlocker block(m_text1);
        m_text1->setText(text);
    }
    m_model->editorChanged(text);
}

void UC_FlexGrid_Xsd::hideEditors()
{
    m_text1->hide();
    m_combo1->hide();
    m_combo3->hide();
}

void UC_FlexGrid_Xsd::place()
{
    // Placing scrolls the grid. With m_scrollHide off, gridScrolled does not hide the editor being
    // placed; the old value comes back at the end.
    const bool savedScrollHide = m_scrollHide;
    m_scrollHide = false;
    m_placing = true;
    const int col = m_model->currentCol();
    const QModelIndex idx = m_model->index(m_model->currentRow() - 1, col);
    if (!m_model->gridedit()) {
        hideEditors();
    } else if (idx.isValid() && m_model->columnWidth(col) > 0) {
        // A locked column shows its value but takes no typing.
        m_text1->setReadOnly(GridColumns::isLocked(col));
        loadEditor(m_model->editorTextFor(col));
        m_grid->scrollTo(idx);
        const QRect cellRect = m_grid->visualRect(idx);
        if (col == BZFS || col == HWMC) {
            QComboBox *list = col == BZFS ? m_combo3 : m_combo1;
            QComboBox *other = col == BZFS ? m_combo1 : m_combo3;
            {
                const QSignalBlocker block(list);
                list->setCurrentIndex(m_model->comboSync(col));
            }
            // The list takes the cell's left, top and width, but keeps its own hinted height.
            list->setGeometry(cellRect.x(), cellRect.y(), cellRect.width(), list->sizeHint().height());
            list->show();
            list->raise();
            list->setFocus();
            m_text1->hide();
            other->hide();
        } else {
            m_text1->setGeometry(cellRect);
            m_text1->show();
            m_text1->raise();
            m_text1->setFocus();
            m_text1->selectAll();
            m_combo1->hide();
            m_combo3->hide();
        }
    } else {
        // No line, or an Enter stop on a hidden column: nothing to type into there.
        m_grid->setFocus();
        hideEditors();
    }
    m_placing = false;
    m_scrollHide = savedScrollHide;
}

void UC_FlexGrid_Xsd::enterNext()
{
    // Moved stands until EnterNext returns.
    auto result = LineGridModel::EnterResult::Moved;
    modelCall([&] { result = m_model->EnterNext(); });
    // On CodeRejected the editor is cleared, and its textChanged passes the empty text to the
    // model. The editor is not placed again.
    if (result == LineGridModel::EnterResult::CodeRejected) {
        // The code is emptied and the editor stays on it.
        m_text1->setText(QString());
        return;
    }
    place();
}

bool UC_FlexGrid_Xsd::editorKey(QKeyEvent *key)
{
    // Only Control counts; the keypad flag is ignored, so Ctrl with a keypad arrow also moves.
    const bool ctrlOnly = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    bool handled = true;
    // The moves below scroll the grid without hiding the editor. Afterwards the flag is set back
    // to true, not to its earlier value.
    m_scrollHide = false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterNext();
        break;
    case Qt::Key_Up:
        if (m_model->currentRow() > 1) {
            modelCall([&] { m_model->moveUp(); });
            place();
        }
        break;
    case Qt::Key_Down:
        if (m_model->currentRow() < m_model->Rows() - 1) {
            modelCall([&] { m_model->moveDown(); });
            place();
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_D:
        // Left, Right and D without Control go to the line edit as usual.
        if (!ctrlOnly) {
            handled = false;
            break;
        }
        modelCall([&] {
            if (key->key() == Qt::Key_Left)
                m_model->PrevCol();
            else if (key->key() == Qt::Key_Right)
                m_model->NextCol();
            else
                m_model->DelRow();
        });
        place();
        break;
    default:
        handled = false;
        break;
    }
    m_scrollHide = true;
    return handled;
}

bool UC_FlexGrid_Xsd::listKey(QKeyEvent *key)
{
    const bool ctrlOnly = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    bool handled = true;
    m_scrollHide = false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        enterNext();
    } else if (ctrlOnly && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_D)) {
        modelCall([&] {
            if (key->key() == Qt::Key_Left)
                m_model->PrevCol();
            else if (key->key() == Qt::Key_Right)
                m_model->NextCol();
            else
                m_model->DelRow();
        });
        place();
    } else {
        // Up and Down change the list's choice.
        handled = false;
    }
    m_scrollHide = true;
    return handled;
}

void UC_FlexGrid_Xsd::pickFromCatalogue()
{
    // The row is noted before the dialog opens, and the model is moved back to it after the pick,
    // in the current column.
    const int noted = m_model->currentRow();
    // With no catalogue set, an empty pick goes to the model.
    const CataloguePick pick = m_catalogue ? m_catalogue(this) : CataloguePick{};
    modelCall([&] {
        m_model->SpListPick(pick);
        m_model->moveTo(noted, m_model->currentCol());
    });
    place();
}

void UC_FlexGrid_Xsd::gridScrolled()
{
    // Nothing happens while a move is being placed, or while no editor is showing.
    if (!m_scrollHide || !(m_text1->isVisible() || m_combo1->isVisible() || m_combo3->isVisible()))
        return;
    // The editor does not scroll with the lines: the cell is completed and the editor hidden.
    m_grid->setFocus();
    hideEditors();
}

bool UC_FlexGrid_Xsd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text1) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return editorKey(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            // Focus that comes from the window being activated or a drop-down closing is not the
            // operator entering the cell.
            if (m_model->gridedit() && !windowFocus(event))
                m_model->editorGotFocus();
            break;
        case QEvent::FocusOut:
            // A real departure completes the cell and hides the editor; moves made by place and
            // window focus changes do not.
            if (!m_placing && !windowFocus(event) && m_model->gridedit()) {
                m_model->leaveReaction();
                m_text1->hide();
            }
            break;
        case QEvent::MouseButtonDblClick:
            // A double click in the goods code column of an existing line opens the catalogue.
            if (m_model->gridedit() && m_model->currentCol() == SPBH && m_model->currentRow() > 0)
                pickFromCatalogue();
            break;
        default:
            break;
        }
    } else if (watched == m_combo1 || watched == m_combo3) {
        auto *list = static_cast<QComboBox *>(watched);
        if (event->type() == QEvent::KeyPress)
            return listKey(static_cast<QKeyEvent *>(event));
        // A list that loses the focus hides without writing its choice.
        if (event->type() == QEvent::FocusOut && !m_placing && !windowFocus(event))
            list->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void UC_FlexGrid_Xsd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The view keeps a 50 twip margin at the right and bottom and never gets a size below zero.
    m_grid->setGeometry(0, 0, qMax(0, width() - px(50)), qMax(0, height() - px(50)));
}

} // namespace jxc
