/*
 * Builds the trade document window and passes values between its boxes and a TradeDocument. The
 * constructor lays out the tool bar, banner, header, line grid and bottom panel in twips from the
 * design. It then creates the document over the record bar and a WidgetLineGrid that wraps the
 * grid. The document drives the screen through its signals: form and totals shown, editing
 * switched, tool bar refreshed, print and message. The window writes each box change straight into
 * m_doc->form. m_showing stops those writes while showForm fills the boxes, so the form is not
 * echoed back into itself. Each resize spreads the rows across again through TradeLayout.
 */
#include "documents/lines/ui/tradedocumentwindow.h"

#include "controls/ui/banners.h"
#include "controls/ui/documenttoolbar.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "core/appstate.h"
#include "core/ui/columnlimit.h"
#include "documents/lines/tradelayout.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "documents/lines/ui/widgetlinegrid.h"
#include "masterdata/ui/frmlistsp.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_zy.h"
#include "output/ui/reportprinting.h"

#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// Heights in twips: BoxHeight for each header caption and box, TotalsHeight for the captions and
// boxes of the totals row.
constexpr int BoxHeight = 330;
constexpr int TotalsHeight = 280;
// What the window's frame adds to its inner size, in twips: the layout rules are written for
// the outer size.
constexpr int FrameWidth = 100;
constexpr int FrameHeight = 350;

// A caption of the header or of the totals row (lblLabels(index)), centred in its cell at the left.
QLabel *captionLabel(QWidget *parent, int index, const QString &caption, int top, int height)
{
    // Every caption starts 900 twips wide at the left edge; applyLayout later moves it across to
    // its cell. The object name carries the index that lblLabels also uses.
    auto *l = new QLabel(caption, parent);
    l->setObjectName(u"lblLabels_%1"_s.arg(index));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(rectTw(0, top, 900, height));
    return l;
}

// Writes only when the text differs. QLineEdit::setText clears the selection and the undo history
// and moves the cursor to the end, so an unchanged box keeps all three.
void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

TradeDocumentWindow::TradeDocumentWindow(AppState &app, const DocumentKind &kind, const TradeWindowDesign &design,
                                         QWidget *parent)
    : QWidget(parent), m_app(app), m_spec(kind), m_design(design)
{
    const TradeWindowDesign &d = m_design;
    setWindowTitle(m_spec.caption);
    QFont font(u"宋体"_s);
    font.setPointSizeF(10.5);
    setFont(font);
    // The design gives the size in twips; twips() turns it into pixels for resize.
    resize(twips(d.width), twips(d.height));

    buildToolBar();
    UCGraphview1 = new UCGraphview(this);
    UCGraphview1->setObjectName(u"UCGraphview1"_s);
    UCGraphview1->setGeometry(0, twips(DocumentToolBar::HeightTw), width(), twips(d.bannerHeight));
    buildHeader();

    UC_FlexGrid_Xsd1 = new UC_FlexGrid_Xsd(app, this);
    UC_FlexGrid_Xsd1->setObjectName(u"UC_FlexGrid_Xsd1"_s);
    // The grid fills the space between gridTop and the bottom panel, less an 80 twip gap, and is
    // 100 twips narrower than the window. For example, height 6000, gridTop 1500 and panelHeight
    // 1200 give a grid 3220 twips high.
    UC_FlexGrid_Xsd1->setGeometry(rectTw(0, d.gridTop, d.width - 100, d.height - d.gridTop - d.panelHeight - 80));
    // The grid's goods catalogue opens FrmListSp with this window's AppState.
    UC_FlexGrid_Xsd1->setGoodsCatalogue([&app](QWidget *p) { return FrmListSp::run(app, p); });
    buildBottomPanel();

    // Tab order: the header row by row, the grid, then the record bar.
    const QList<QWidget *> order{Text7,  partnerPicker->Text1(),        UC_date1->DTPicker1(), UC_ZY1->Text1(),
                                 Text21, UC_FlexGrid_Xsd1->Msflexgrid()};
    // Each widget is chained to the one after it: six widgets give five setTabOrder calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The line grid adapter must exist before the document, which takes it by reference together
    // with the record bar built in buildBottomPanel.
    m_lines = std::make_unique<WidgetLineGrid>(*UC_FlexGrid_Xsd1);
    m_doc = new TradeDocument(app, m_spec, *ASDConFrmB1->bar(), *m_lines, this);
    // bindForm's handlers dereference m_doc, so they are connected only after the document exists.
    bindForm();
    connect(m_doc, &TradeDocument::formShown, this, &TradeDocumentWindow::showForm);
    connect(m_doc, &TradeDocument::totalsShown, this, &TradeDocumentWindow::showTotals);
    connect(m_doc, &TradeDocument::editingChanged, this, &TradeDocumentWindow::setEditing);
    connect(m_doc, &TradeDocument::toolbarChanged, this, &TradeDocumentWindow::refreshToolBar);
    connect(m_doc, &TradeDocument::printRequested, this, &TradeDocumentWindow::print);
    connect(m_doc, &TradeDocument::message, this,
            [this](const QString &text, MessageIcon icon) { showMessage(this, text, icon); });

    // The boxes start locked; the document's editingChanged unlocks them.
    setEditing(false);
    try {
        // load can already emit formShown, toolbarChanged and the others, so every connection
        // above has to be in place first. A database error is shown as a message and the
        // constructor still completes.
        m_doc->load();
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
}

TradeDocumentWindow::~TradeDocumentWindow()
{
    // The document answers the bar's events with the grid; it goes before either of them.
    delete m_doc;
    m_doc = nullptr;
}

ASDConFrmB &TradeDocumentWindow::bar() const
{
    // Hands out the record bar that RecordBarWidget holds; it exists from buildBottomPanel on.
    return *ASDConFrmB1->bar();
}

void TradeDocumentWindow::buildToolBar()
{
    Toolbar1 = new DocumentToolBar(this);
    Toolbar1->setGeometry(0, 0, width(), twips(DocumentToolBar::HeightTw));
    // The window keeps its own pointers to the tool bar's buttons and menu actions, so they are
    // reachable from the window itself.
    listButton = Toolbar1->listButton;
    menuWHDJ = Toolbar1->menuWHDJ;
    menuYHDJ = Toolbar1->menuYHDJ;
    buttonSH = Toolbar1->buttonSH;
    buttonTD = Toolbar1->buttonTD;
    buttonLM = Toolbar1->buttonLM;
    buttonCS = Toolbar1->buttonCS;
    buttonExit = Toolbar1->buttonExit;
    // Button presses come back as key strings to toolKey, and choices in the list menu come back
    // to listMenu.
    connect(Toolbar1, &DocumentToolBar::keyPressed, this, &TradeDocumentWindow::toolKey);
    connect(Toolbar1, &DocumentToolBar::listChosen, this, &TradeDocumentWindow::listMenu);
}

void TradeDocumentWindow::buildHeader()
{
    const TradeWindowDesign &d = m_design;
    // Stores each caption in lblLabels under its index; applyLayout finds the captions through
    // these same indexes.
    auto label = [this](int index, const QString &caption, int top, int height) {
        lblLabels[index] = captionLabel(this, index, caption, top, height);
    };
    label(7, m_spec.fphmCaption, d.text7Top, BoxHeight);
    label(20, m_spec.partnerCaption, d.partnerTop, BoxHeight);
    label(8, u"开票日期"_s, d.dateTop, BoxHeight);
    label(9, m_spec.staffCaption, d.staffTop, BoxHeight);
    label(12, m_spec.partnerNameCaption, d.nameTop, BoxHeight);
    label(2, u"备    注"_s, d.remarkTop, BoxHeight);

    Text7 = new QLineEdit(this);
    Text7->setObjectName(u"Text7"_s);
    Text7->setGeometry(rectTw(900, d.text7Top, 1800, BoxHeight));
    Text7->installEventFilter(this);
    // The document kind decides the partner picker: customers get UC_KH, any other kind gets
    // UC_KS. Both report a pick to partnerPicked and are kept as a CodePicker.
    if (m_spec.picker == PartnerKind::Customer) {
        auto *picker = new UC_KH(m_app, this);
        picker->setObjectName(u"UC_KH1"_s);
        connect(picker, &UC_KH::SHOWKH, this, &TradeDocumentWindow::partnerPicked);
        partnerPicker = picker;
    } else {
        auto *picker = new UC_KS(m_app, this);
        picker->setObjectName(u"UC_KS1"_s);
        connect(picker, &UC_KS::ShowKS, this, &TradeDocumentWindow::partnerPicked);
        partnerPicker = picker;
    }
    partnerPicker->setGeometry(rectTw(3600, d.partnerTop, 1800, BoxHeight));
    UC_date1 = new UC_date(this);
    UC_date1->setObjectName(u"UC_date1"_s);
    UC_date1->setGeometry(rectTw(6300, d.dateTop, 1800, BoxHeight));
    UC_ZY1 = new UC_ZY(m_app, this);
    UC_ZY1->setObjectName(u"UC_ZY1"_s);
    UC_ZY1->setGeometry(rectTw(9000, d.staffTop, 1800, BoxHeight));
    // Text7 is tied to the FPHM column of the kind's header table.
    limitToColumn(Text7, m_app.db(), m_spec.headerTable, u"FPHM"_s);
    Text9 = new QLineEdit(this);
    Text9->setObjectName(u"Text9"_s);
    // The partner name is never typed: it is filled from the partner pick, and Tab skips the box.
    Text9->setReadOnly(true);
    Text9->setFocusPolicy(Qt::NoFocus);
    Text9->setGeometry(rectTw(900, d.nameTop, 4500, BoxHeight));
    Text21 = new RemarkBox(this);
    Text21->setObjectName(u"Text21"_s);
    // With this set, Tab moves the focus on instead of inserting a tab character into the remark.
    Text21->setTabChangesFocus(true);
    Text21->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text21->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text21->document()->setDocumentMargin(1);
    // As high as the name box: a line of 宋体 10.5 does not fit the remark's own 280 twips once
    // the box has a frame.
    Text21->setGeometry(rectTw(6300, d.remarkTop, 4500, BoxHeight));
}

void TradeDocumentWindow::buildBottomPanel()
{
    // Only applyLayout gives the panel its place and size, at the bottom of the window, on each
    // resize.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(u"Picture1"_s);
    if (m_design.panelFrame) {
        Picture1->setFrameShape(QFrame::StyledPanel);
        Picture1->setFrameShadow(QFrame::Raised);
    }
    Picture1->setAutoFillBackground(true);

    // The totals captions are placed inside the panel, all on the row at totalsTop.
    auto label = [this](int index, const QString &caption) {
        lblLabels[index] = captionLabel(Picture1, index, caption, m_design.totalsTop, TotalsHeight);
    };
    // Builds one total box: right-aligned, frameless, read-only, at 900 twips from the left until
    // applyLayout spreads the row. It takes the design's background colour only when that colour
    // is valid.
    auto total = [this](const QString &name) {
        auto *e = new QLineEdit(Picture1);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFrame(false);
        e->setReadOnly(true);
        e->setGeometry(rectTw(900, m_design.totalsTop, 1800, TotalsHeight));
        QFont f = e->font();
        f.setBold(m_design.boldTotals);
        e->setFont(f);
        QPalette pal = e->palette();
        if (m_design.totalsBack.isValid())
            pal.setColor(QPalette::Base, m_design.totalsBack);
        // A kind whose totals take no typing gets disabled boxes.
        if (!m_spec.totalsEnabled) {
            // Display only; the figures stay as dark as typed text.
            e->setEnabled(false);
            // The active text colour is copied into the disabled state, so the disabled grey does
            // not fade the figures.
            pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
            // With no design background, the disabled box takes the window colour.
            if (!m_design.totalsBack.isValid())
                pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Active, QPalette::Window));
        }
        e->setPalette(pal);
        return e;
    };
    label(14, u"货款合计"_s);
    Text14 = total(u"Text14"_s);
    label(15, u"税款合计"_s);
    Text15 = total(u"Text15"_s);
    label(16, u"价税合计"_s);
    Text16 = total(u"Text16"_s);
    label(13, u"数量合计"_s);
    // The design names the quantity box, so each kind keeps its own object name.
    quantityTotal = total(m_design.quantityBoxName);

    // The operators' row: a caption and the name beside it, for who wrote and who approved.
    auto operatorLabel = [this](const QString &name, const QString &text, int index) {
        auto *l = new QLabel(text, Picture1);
        l->setObjectName(name);
        // operators holds, in order, the clerk caption, the clerk name, the approver caption and
        // the approver name, so the calls below pass indexes 0 to 3.
        const QRect &r = m_design.operators[index];
        l->setGeometry(rectTw(r.x(), r.y(), r.width(), r.height()));
        return l;
    };
    Label2 = operatorLabel(u"Label2"_s, u"开票人员："_s, 0);
    Kpryname = operatorLabel(u"Kpryname"_s, QString(), 1);
    Label3 = operatorLabel(u"Label3"_s, u"审核人员："_s, 2);
    Shryname = operatorLabel(u"Shryname"_s, QString(), 3);

    UcShowPage1 = new UCShowPage(Picture1);
    UcShowPage1->setObjectName(u"UcShowPage1"_s);
    // The counter takes its left, top and width from the design; its height is always 270 twips.
    UcShowPage1->setGeometry(rectTw(m_design.counter.x(), m_design.counter.y(), m_design.counter.width(), 270));

    ASDConFrmB1 = new RecordBarWidget(m_app, Picture1);
    ASDConFrmB1->setObjectName(u"ASDConFrmB1"_s);
    // The bar starts 200 twips narrower than the design width; applyLayout later sets its width
    // from TradeLayout.
    ASDConFrmB1->setGeometry(rectTw(m_design.barLeft, m_design.barTop, m_design.width - 200, 390));
}

void TradeDocumentWindow::bindForm()
{
    // Every change of a box is the form's value at once, so a save sees what is shown.
    connect(Text7, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_showing)
            m_doc->form.FPHM = t;
    });
    connect(partnerPicker->Text1(), &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_showing)
            m_doc->form.partnerCode = t;
    });
    connect(UC_date1, &UC_date::dateChanged, this, [this] {
        if (!m_showing)
            m_doc->form.KPRQ = UC_date1->C_MASK_DATE();
    });
    connect(UC_ZY1, &UC_ZY::Show, this, [this] {
        // The staff picker's Show writes both the code and the name at the same moment, with no
        // m_showing check.
        m_doc->form.GZBH = UC_ZY1->UCBH();
        m_doc->form.staffName = UC_ZY1->UCMC();
    });
    connect(Text21, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_doc->form.BZ = Text21->toPlainText();
    });
}

void TradeDocumentWindow::partnerPicked()
{
    // The kind names the fields of the picked record that hold the partner's code and name; the
    // name goes on to the document as a QVariant.
    const QSqlRecord &rs = partnerPicker->Rs_frm();
    m_doc->partnerPicked(rs.value(m_spec.partnerCode).toString(), rs.value(m_spec.partnerName));
}

void TradeDocumentWindow::showForm()
{
    const TradeForm &f = m_doc->form;
    // While this flag is set, the textChanged handlers from bindForm leave the form alone, so
    // filling the boxes does not write their values back.
    m_showing = true;
    UCGraphview1->setDH(f.DH);
    UC_date1->setC_MASK_DATE(f.KPRQ);
    setTextIfChanged(Text7, f.FPHM);
    Text21->setRemark(f.BZ);
    setTextIfChanged(Text9, f.partnerName);
    UC_ZY1->setUCBH(f.GZBH);
    UC_ZY1->setUCMC(f.staffName);
    // The code alone, as typed: nothing is looked up and no pick is raised.
    setTextIfChanged(partnerPicker->Text1(), f.partnerCode);
    Kpryname->setText(f.Kpryname);
    Shryname->setText(f.Shryname);
    // The record counter shows the document's current page and its page count.
    UcShowPage1->setUPageCur(m_doc->pageCur());
    UcShowPage1->setUPageSum(m_doc->pageSum());
    m_showing = false;
    // Called after the flag is cleared; it only writes the total boxes, which bindForm does not
    // watch.
    showTotals();
}

void TradeDocumentWindow::showTotals()
{
    const TradeForm &f = m_doc->form;
    setTextIfChanged(Text14, f.HKHJ);
    setTextIfChanged(Text15, f.SKHJ);
    setTextIfChanged(Text16, f.JSHJ);
    setTextIfChanged(quantityTotal, f.SL);
}

void TradeDocumentWindow::setEditing(bool editing)
{
    // The date, the staff picker and the partner picker each have their own lock, all driven by
    // the same flag.
    UC_date1->setC_MASKEdit_BO(editing);
    UC_date1->DTPicker1()->setReadOnly(!editing);
    UC_ZY1->setUClook(!editing);
    partnerPicker->UClook = !editing;
    for (QLineEdit *e : {Text7, Text14, Text15, Text16})
        e->setReadOnly(!editing);
    // The quantity box unlocks only where the design allows it. Otherwise it stays as
    // buildBottomPanel left it.
    if (m_design.quantityUnlocks)
        quantityTotal->setReadOnly(!editing);
    Text21->setReadOnly(!editing);
    // The name box, and on the return the four total boxes, show the state by their colour.
    QList<QLineEdit *> coloured{Text9};
    // Text9 always shows the state by colour. The total boxes do so only for kinds whose totals
    // take typing.
    if (m_spec.totalsEnabled)
        coloured << Text14 << Text15 << Text16 << quantityTotal;
    for (QLineEdit *e : coloured) {
        QPalette pal = e->palette();
        // The tooltip background marks editing and the light colour marks browsing, both taken
        // from the window's palette.
        pal.setColor(QPalette::Base, palette().color(editing ? QPalette::ToolTipBase : QPalette::Light));
        e->setPalette(pal);
        e->setAutoFillBackground(true);
    }
}

void TradeDocumentWindow::refreshToolBar()
{
    // approvedList is set only when the document's list picture is 1.
    Toolbar1->setState({.approve = m_doc->approveEnabled(),
                        .reverse = m_doc->reverseEnabled(),
                        .columns = m_doc->columnsEnabled(),
                        .defaults = m_doc->defaultsEnabled(),
                        .listCaption = m_doc->listCaption(),
                        .approvedList = m_doc->listPicture() == 1});
    // The banner shows the document's current title.
    UCGraphview1->setStr_Label1(m_doc->title());
}

void TradeDocumentWindow::toolKey(const QString &key)
{
    // A key acts only while its button is enabled: the list and the see-costs right decide.
    const QString k = key.toUpper();
    // The key is upper-cased first, so "Exit" and "exit" both match "EXIT".
    if (k == u"SH" && m_doc->approveEnabled())
        m_doc->DJ_SH();
    else if (k == u"TD" && m_doc->reverseEnabled())
        m_doc->DJ_TD();
    else if (k == u"LM" && m_doc->columnsEnabled())
        UC_FlexGrid_Xsd1->LM();
    else if (k == u"CS" && m_doc->defaultsEnabled())
        UC_FlexGrid_Xsd1->CS();
    else if (k == u"EXIT")
        closeWindow();
}

void TradeDocumentWindow::listMenu(const QString &key)
{
    try {
        // A database error while switching lists is shown and the window stays as it was.
        m_doc->switchList(key);
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
}

void TradeDocumentWindow::print()
{
    // A printer built for this call prints by the kind's code with the lines the document has
    // selected.
    DocumentPrinter(m_app, this).printByType(m_spec.code, m_doc->printSelection());
}

void TradeDocumentWindow::closeWindow()
{
    // The widget chain is walked upward. Inside an MDI area the first QMdiSubWindow found is
    // closed; with no such ancestor, the window closes itself.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            sub->close();
            return;
        }
    }
    close();
}

bool TradeDocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    // When Text7 loses the focus, its text is cut to what TradeDocument::cutFphm allows. The text
    // is set only if the cut changed it. The textChanged that follows then updates form.FPHM
    // through bindForm.
    if (watched == Text7 && event->type() == QEvent::FocusOut) {
        const QString cut = TradeDocument::cutFphm(Text7->text());
        if (cut != Text7->text())
            Text7->setText(cut);
    }
    return QWidget::eventFilter(watched, event);
}

void TradeDocumentWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first; width() and height() already hold the new size.
    applyLayout();
}

void TradeDocumentWindow::applyLayout()
{
    Toolbar1->setGeometry(0, 0, width(), twips(DocumentToolBar::HeightTw));
    UCGraphview1->setGeometry(0, UCGraphview1->y(), width(), UCGraphview1->height());
    Picture1->setGeometry(0, height() - twips(m_design.panelHeight), width(), twips(m_design.panelHeight));

    const TradeWindowDesign &d = m_design;
    // Pixels become twips at 15 per pixel, plus the frame, because TradeLayout works on the outer
    // size. For example, 800 by 500 pixels gives 12100 by 7850 twips.
    const TradeLayout l = TradeLayout::compute(width() * 15 + FrameWidth, height() * 15 + FrameHeight, d.gridTop);
    QRect grid = UC_FlexGrid_Xsd1->geometry();
    // Each part of the result is optional. With no gridHeight the grid keeps its height; with no
    // widths only the height may change and the rows stay where they are.
    if (l.gridHeight)
        grid.setHeight(twips(*l.gridHeight));
    if (l.widths)
        grid.setWidth(twips(l.gridWidth));
    UC_FlexGrid_Xsd1->setGeometry(grid);
    if (!l.widths)
        return;
    QRect barRect = ASDConFrmB1->geometry();
    barRect.setWidth(twips(l.barWidth));
    ASDConFrmB1->setGeometry(barRect);

    // Each widget of a row to its cell, across; its top and height stay.
    auto placeRow = [](const auto &widgets, const auto &cells) {
        // Widget i goes to cell i, so each cell list must hold at least as many cells as the row
        // has widgets: 8 for the totals and the first header row, 4 for the second.
        for (size_t i = 0; i < widgets.size(); ++i) {
            QWidget *w = widgets[i];
            w->setGeometry(twips(cells[i].left), w->y(), twips(cells[i].width), w->height());
        }
    };
    placeRow(std::array<QWidget *, 8>{lblLabels[14], Text14, lblLabels[15], Text15, lblLabels[16], Text16,
                                      lblLabels[13], quantityTotal},
             l.totals);
    placeRow(std::array<QWidget *, 8>{lblLabels[7], Text7, lblLabels[20], partnerPicker, lblLabels[8], UC_date1,
                                      lblLabels[9], UC_ZY1},
             l.headerRow1);
    placeRow(std::array<QWidget *, 4>{lblLabels[12], Text9, lblLabels[2], Text21}, l.headerRow2);
}

} // namespace jxc
