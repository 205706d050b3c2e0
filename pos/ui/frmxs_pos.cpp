#include "pos/ui/frmxs_pos.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/failuretext.h"
#include "core/ui/childwindowkeys.h"
#include "core/ui/messagebox.h"
#include "core/ui/programend.h"
#include "core/ui/taskwindowopener.h"
#include "core/valuehelpers.h"
#include "documents/lines/linepricing.h"
#include "masterdata/ui/filewindowparts.h"
#include "masterdata/ui/frmlistsp.h"
#include "output/reporterror.h"
#include "output/ui/reportprinting.h"
#include "pos/ui/frmxs_poshelp.h"
#include "pos/ui/frmxs_posshow.h"
#include "pos/ui/frmxs_posxz.h"
#include "pos/ui/tillgridmodel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

const QColor Navy(0x00, 0x00, 0x80);
// The window's back colour, the classic scroll-bar grey.
const QColor WindowGrey(0xD4, 0xD0, 0xC8);

QFont namedFont(const QString &family, qreal points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont song(qreal points, bool bold = false)
{
    QFont f = filewindow::songTi(points);
    f.setBold(bold);
    return f;
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

} // namespace

FrmXs_Pos::FrmXs_Pos(AppState &app, QWidget *parent) : QWidget(parent), m_app(app), m_session(app, *this)
{
    m_catalogue = [this](QWidget *owner) { return FrmListSp::run(m_app, owner); };
    m_printer = [this](const TillReceiptPage &page) { return printReport(page, m_app); };
    // The key language takes a key released with Alt held as the plain key: a letter is typed.
    ChildWindowKeys::typeAltLetters(this);
    ProgramEnd::askFirst(this);
    build();
}

FrmXs_Pos::~FrmXs_Pos() = default;

void FrmXs_Pos::build()
{
    setWindowTitle(u"零售窗口"_s);
    setFont(song(9));
    resize(twips(9660), twips(6915));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowGrey);
    setPalette(pal);

    auto label = [this](const QString &name, const QString &text, const QRect &r, const QFont &f,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(f);
        l->setAlignment(align);
        l->setGeometry(r);
        return l;
    };
    // The fixed captions (the Label1 array) take their size from their text.
    auto caption = [this](const QString &text, int left, int top, const QFont &f) {
        auto *l = new QLabel(text, this);
        l->setObjectName(u"Label1"_s);
        l->setFont(f);
        l->move(twips(left), twips(top));
        l->adjustSize();
        return l;
    };
    auto line = [this](int top, const QColor &colour, int width) {
        auto *f = new QWidget(this);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, colour);
        f->setPalette(p);
        f->setGeometry(0, twips(top), width, 1);
        // Drawn on the window itself, under the controls.
        f->lower();
    };

    // Top band: date, shadowed title, clock.
    LDate = label(u"LDate"_s, QString(), rectTw(90, 165, 1680, 285), song(12));
    Label2[1] = label(u"Label2_1"_s, u"前台零售"_s, rectTw(3045, 105, 3435, 345), namedFont(u"楷体_GB2312"_s, 15, true),
                      Qt::AlignCenter);
    Label2[0] = label(u"Label2_0"_s, u"前台零售"_s, rectTw(3045, 90, 3435, 345), namedFont(u"楷体_GB2312"_s, 15, true),
                      Qt::AlignCenter);
    setTextColour(Label2[0], Navy);
    setTextColour(Label2[1], Qt::white);
    Label2[0]->raise();
    mTime = label(u"mTime"_s, QString(), rectTw(7335, 180, 1980, 270), song(12));

    // Info row.
    const QFont info = song(10.5);
    caption(u"单号:"_s, 120, 675, info);
    Label_Xsdh = label(u"Label_Xsdh"_s, QString(), rectTw(735, 675, 1470, 210), info);
    caption(u"收款员："_s, 2205, 675, info);
    Label_Sky = label(u"Label_Sky"_s, QString(), rectTw(3015, 660, 1035, 210), info);
    caption(u"营业员："_s, 4080, 675, info);
    Label_GZBH = label(u"Label_GZBH"_s, QString(), rectTw(4905, 675, 1110, 210), info);
    Label_YYY = label(u"Label_YYY"_s, QString(), rectTw(6150, 675, 1155, 210), info);
    caption(u"机器代码："_s, 7380, 675, info);
    Label_JQBH = label(u"Label_JQBH"_s, QString(), rectTw(8385, 675, 945, 210), info);
    line(904, QColor(0x80, 0x80, 0x80), 4000);
    line(919, Qt::white, 4000);

    // Column headings above the grid.
    const QFont heading = song(9, true);
    const std::pair<const char16_t *, int> headings[] = {{u"条码", 390},     {u"商品编码", 1860}, {u"商品名称", 3375},
                                                         {u"单位", 5235},    {u"数量", 5985},     {u"单价", 6765},
                                                         {u"折扣(%)", 7545}, {u"实收金额", 8475}};
    for (const auto &[text, left] : headings)
        caption(QString::fromUtf16(text), left, 1080, heading);

    // The receipt lines.
    m_model = new TillGridModel(m_session.receipt(), this);
    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setModel(m_model);
    MSFlexGrid1->setGeometry(rectTw(0, 1335, 9435, 3855));
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(twips(260));
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone); // cut at the edge, never "…"
    QPalette gp = MSFlexGrid1->palette();
    gp.setColor(QPalette::Base, Qt::white);
    gp.setColor(QPalette::Text, Qt::black);
    MSFlexGrid1->setPalette(gp);
    const int widths[TillReceipt::Columns] = {0, 1800, 1200, 2500, 500, 600, 1000, 500, 1100};
    MSFlexGrid1->setColumnHidden(0, true);
    for (int c = 1; c < TillReceipt::Columns; ++c)
        MSFlexGrid1->setColumnWidth(c, twips(widths[c]));
    connect(MSFlexGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { gridClicked(i.row() + 1); });
    line(5045, Qt::white, twips(8363));
    line(5060, QColor(0x80, 0x80, 0x80), twips(8363));

    // Totals.
    const QFont bold9 = song(9, true);
    const QFont bold105 = song(10.5, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    caption(u"贵宾卡号："_s, 120, 5325, bold9);
    Label_Card = label(u"Label_Card"_s, QString(), rectTw(1215, 5340, 15, 225), bold9);
    setTextColour(Label_Card, Navy);
    caption(u"付款金额："_s, 120, 5580, bold9);
    Label_FKJE = label(u"Label_FKJE"_s, QString(), rectTw(1215, 5580, 1770, 225), bold105, right);
    setTextColour(Label_FKJE, Navy);
    caption(u"找零金额："_s, 120, 5850, bold9);
    Label_ZLJE = label(u"Label_ZLJE"_s, QString(), rectTw(1170, 5805, 1815, 225), bold105, right);
    setTextColour(Label_ZLJE, Navy);
    caption(u"金额合计："_s, 4185, 5295, bold9);
    Label_XJJE = label(u"Label_XJJE"_s, QString(), rectTw(5205, 5280, 1305, 225), bold105, right);
    caption(u"折让金额："_s, 4185, 5580, bold9);
    Label_ZK = label(u"Label_ZK"_s, QString(), rectTw(5205, 5550, 1275, 225), bold105, right);
    setTextColour(Label_ZK, Navy);
    caption(u"实际应收："_s, 4185, 5865, bold9);
    Label_ZJJE = label(u"Label_ZJJE"_s, QString(), rectTw(5205, 5820, 1290, 225), bold105, right);
    caption(u"销售标志："_s, 6810, 5295, bold9);
    Label_XSBZ = label(u"Label_XSBZ"_s, QString(), rectTw(7860, 5295, 1530, 225), bold9);
    caption(u"数量："_s, 7200, 5565, bold9);
    Label_SL = label(u"Label_SL"_s, QString(), rectTw(7845, 5535, 1500, 225), bold9);
    setTextColour(Label_SL, Navy);
    caption(u"付款币种："_s, 6810, 5820, bold9);
    Label_FKBZ = label(u"Label_FKBZ"_s, QString(), rectTw(7860, 5805, 1665, 225), bold9);
    setTextColour(Label_FKBZ, Navy);
    caption(u"汇率："_s, 7200, 6090, bold9);
    Label_HL = label(u"Label_HL"_s, QString(), rectTw(7860, 6090, 1560, 225), bold9);
    setTextColour(Label_HL, Navy);

    // The input line.
    caption(u"输入    ："_s, 135, 6270, bold105);
    Text_Sr = new QLineEdit(this);
    Text_Sr->setObjectName(u"Text_Sr"_s);
    Text_Sr->setFont(song(9.75, true));
    Text_Sr->setGeometry(rectTw(1290, 6135, 2490, 345));
    Text_Sr->installEventFilter(this);

    // Status bar: panel 1 names the window, 2 to 4 are written at start-up.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(twips(240) + 4);
    const int panelWidths[5] = {0, 160, 140, 160, 220};
    for (int i = 1; i <= 4; ++i) {
        panel[i] = new QLabel(StatusBar1);
        panel[i]->setObjectName(u"panel%1"_s.arg(i));
        panel[i]->setMinimumWidth(panelWidths[i]);
        StatusBar1->addWidget(panel[i], i == 4 ? 1 : 0);
    }
    panel[1]->setText(u"零售窗口"_s);

    setTabOrder(Text_Sr, MSFlexGrid1);
    Text_Sr->setFocus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { mTime->setText(TillSession::clockText(QTime::currentTime())); });
    Timer1->start();
}

void FrmXs_Pos::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The status bar keeps to the bottom edge; nothing else moves.
    StatusBar1->setGeometry(0, height() - StatusBar1->height(), width(), StatusBar1->height());
}

void FrmXs_Pos::setVisible(bool visible)
{
    // The start-up runs when the window is first shown. A till that cannot load its rights,
    // settings, currencies and receipt number does not open half-loaded, to sell without them:
    // it says why, as a window that cannot load does, and closes. Shown again, it loads again.
    if (visible && !m_session.loaded()) {
        const QString failure = startUp();
        if (!failure.isEmpty()) {
            showMessage(nullptr, TaskWindowOpener::openFailedText(u"零售窗口"_s, failure), MessageIcon::Critical);
            close();
            return;
        }
    }
    QWidget::setVisible(visible);
}

void FrmXs_Pos::closeEvent(QCloseEvent *event)
{
    // A receipt the customer has paid for does not go unseen while nobody knows whether it was
    // stored.
    const bool mayClose = m_session.mayClose();
    refresh();
    if (!mayClose) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FrmXs_Pos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Text_Sr->setFocus();
}

QString FrmXs_Pos::startUp()
{
    try {
        m_session.Form_Load();
    } catch (const std::exception &e) {
        return failureText(e);
    }
    if (m_session.settings().title) {
        Label2[0]->setText(*m_session.settings().title);
        Label2[1]->setText(*m_session.settings().title);
    }
    refresh();
    return QString();
}

bool FrmXs_Pos::Form_Load()
{
    const QString failure = startUp();
    if (!failure.isEmpty())
        showMessage(this, failure, MessageIcon::Critical);
    return failure.isEmpty();
}

void FrmXs_Pos::NewLsd()
{
    try {
        m_session.NewLsd();
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
    refresh();
}

void FrmXs_Pos::refresh()
{
    const TillReceipt &r = m_session.receipt();
    panel[2]->setText(m_session.panel2());
    panel[3]->setText(m_session.panel3());
    panel[4]->setText(m_session.panel4());
    // A date wider than the design box shows whole, short of the title.
    LDate->setText(TillSession::dateText(m_session.LDate()));
    LDate->resize(std::clamp(LDate->sizeHint().width(), twips(1680), twips(3045 - 90)), LDate->height());
    Label_Xsdh->setText(m_session.Label_Xsdh());
    Label_Sky->setText(m_session.Str_Sky());
    Label_JQBH->setText(m_session.JQBH);
    Label_GZBH->setText(r.Label_GZBH());
    Label_YYY->setText(r.Label_YYY());
    Label_Card->setText(r.Label_Card());
    Label_Card->adjustSize();
    Label_FKJE->setText(FmtMoney(QVariant::fromValue(m_session.Cy_Fkje())));
    Label_ZLJE->setText(FmtMoney(QVariant::fromValue(m_session.Cy_Zlje())));
    Label_XJJE->setText(r.Label_XJJE());
    Label_ZK->setText(r.Label_ZK());
    Label_ZJJE->setText(r.Label_ZJJE());
    Label_XSBZ->setText(r.Label_XSBZ());
    Label_SL->setText(LinePricing::plainNumber(r.Sng_Sl()));
    Label_FKBZ->setText(m_session.currency().Str_Hbmc());
    Label_HL->setText(LinePricing::plainNumber(m_session.currency().Sng_Hl()));
    // A return shows the flag and the two totals in dark red, the lines in red.
    const QColor flagColour = r.isReturn() ? QColor(192, 0, 0) : QColor(Qt::black);
    for (QLabel *l : {Label_XSBZ, Label_XJJE, Label_ZJJE})
        setTextColour(l, flagColour);
    m_model->reload();
    showCurrentLine();
}

void FrmXs_Pos::showCurrentLine()
{
    const int current = m_session.receipt().current();
    if (current <= 0) {
        MSFlexGrid1->clearSelection();
        return;
    }
    // The whole line shows highlighted.
    const QModelIndex index = m_model->index(current - 1, 1);
    MSFlexGrid1->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    MSFlexGrid1->scrollTo(index);
}

void FrmXs_Pos::gridClicked(int row)
{
    m_session.click(row);
    showCurrentLine();
    Text_Sr->setFocus();
}

TillKey FrmXs_Pos::keyOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Only the keypad flag counts: Shift, Ctrl and Alt are not looked at.
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TillKey::Enter;
    case Qt::Key_Minus:
        return keypad ? TillKey::KeypadMinus : TillKey::Other;
    case Qt::Key_Asterisk:
        return keypad ? TillKey::KeypadMultiply : TillKey::Other;
    case Qt::Key_Slash:
        return keypad ? TillKey::KeypadDivide : TillKey::Other;
    case Qt::Key_Plus:
        return keypad ? TillKey::KeypadPlus : TillKey::Other;
    case Qt::Key_F2:
        return TillKey::F2;
    case Qt::Key_F3:
        return TillKey::F3;
    case Qt::Key_F5:
        return TillKey::F5;
    case Qt::Key_F6:
        return TillKey::F6;
    case Qt::Key_F7:
        return TillKey::F7;
    case Qt::Key_F8:
        return TillKey::F8;
    case Qt::Key_F9:
        return TillKey::F9;
    case Qt::Key_F10:
        return TillKey::F10;
    case Qt::Key_F11:
        return TillKey::F11;
    case Qt::Key_F12:
        return TillKey::F12;
    case Qt::Key_Home:
        return TillKey::Home;
    case Qt::Key_End:
        return TillKey::End;
    case Qt::Key_Up:
        return TillKey::Up;
    case Qt::Key_Down:
        return TillKey::Down;
    default:
        return TillKey::Other;
    }
}

bool FrmXs_Pos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Text_Sr)
        return QWidget::eventFilter(watched, event);
    // A key acts when it comes up in the input line after going down there. The Enter that
    // closes a message box or the amount window comes up over the input line too: it is no key
    // of the till, or a message repeated while the till cannot go on would come back at every
    // Enter that closes it.
    if (event->type() == QEvent::FocusOut)
        m_down.clear();
    if (event->type() == QEvent::KeyPress) {
        if (auto *key = static_cast<QKeyEvent *>(event); !key->isAutoRepeat())
            m_down.insert(key->key());
        return false;
    }
    if (event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // A held key repeats its release; it acts once, when it is really let go.
    if (key->isAutoRepeat() || !m_down.remove(key->key()))
        return false;
    const TillKey till = keyOf(key->key(), key->modifiers());
    if (till == TillKey::Other)
        return false;
    QString input = Text_Sr->text();
    bool tab = false;
    try {
        tab = m_session.KeyUp(till, input);
    } catch (const DbError &e) {
        // A look-up that failed changed nothing; the operator reads why.
        showMessage(this, e.text(), MessageIcon::Critical);
    }
    if (input != Text_Sr->text())
        Text_Sr->setText(input);
    refresh();
    Text_Sr->setFocus();
    // F10 moves on to the next control once the input line has the focus again.
    if (tab)
        QCoreApplication::postEvent(Text_Sr, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return false;
}

void FrmXs_Pos::message(const QString &text, MessageIcon icon)
{
    showMessage(this, text, icon);
}

bool FrmXs_Pos::askYesNo(const QString &text)
{
    MessageBox box(QMessageBox::NoIcon, QString(), shownLines(text), QMessageBox::Yes | QMessageBox::No, this);
    return box.exec() == QMessageBox::Yes;
}

CataloguePick FrmXs_Pos::chooseGoods()
{
    return m_catalogue ? m_catalogue(this) : CataloguePick();
}

void FrmXs_Pos::showKeyHelp()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&FrmXs_Pos::F2Pressed))) {
        emit F2Pressed();
        return;
    }
    FrmXs_PosHelp help(this);
    help.exec();
}

void FrmXs_Pos::cashierLogin()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&FrmXs_Pos::F3Pressed))) {
        emit F3Pressed();
        return;
    }
    std::optional<Frmxs_PosXz> login;
    try {
        login.emplace(m_app.db(), this);
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
        return;
    }
    login->exec();
    if (!login->Bo_Cx)
        return;
    const QString machine = JQBH();
    setJQBH(login->JQBH);
    // A start-up that fails leaves the till as it was, on its own machine.
    if (!Form_Load())
        setJQBH(machine);
}

void FrmXs_Pos::pay(const TillPayTexts &texts)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&FrmXs_Pos::payRequested))) {
        emit payRequested(texts);
        return;
    }
    FrmXs_PosShow show(this);
    show.Label2->setText(texts.due);
    show.Label4->setText(texts.paid);
    show.Label6->setText(texts.change);
    // PShow_JSLSD: settled while the amount window still shows, the receipt printed from the
    // texts it shows.
    connect(&show, &FrmXs_PosShow::JSLSD, this, [this, &show] {
        const TillPayTexts shown{show.Label2->text(), show.Label4->text(), show.Label6->text()};
        try {
            m_session.PShow_JSLSD(shown);
        } catch (const DbError &e) {
            showMessage(this, e.text(), MessageIcon::Critical);
        }
        refresh();
    });
    m_pshow = &show;
    show.showModal();
    m_pshow = nullptr;
    if (show.Bo_JS)
        repaint();
}

void FrmXs_Pos::tillChanged()
{
    // What the cashier typed meanwhile stays in the input line: no key has taken it.
    refresh();
}

QString FrmXs_Pos::printReceipt(const TillReceiptPage &page)
{
    try {
        return m_printer(page);
    } catch (const ReportError &e) {
        return e.text();
    }
}

} // namespace jxc
