/*
 * Builds and drives the receipt and payment voucher window. The constructor lays out the title,
 * the input row, the shadowed frame and the bottom panel in twips from the kind's VoucherSpec. It
 * then creates a VoucherFile on the record bar and loads it. Data moves both ways: bindForm copies
 * each box edit into m_file->form, and showForm writes the form back into the boxes on formShown.
 * While it does so m_showing is raised, so those writes do not echo back into the form. The file's
 * signals set read-only state and the tool bar, while tool bar keys and list choices go to the
 * file.
 */
#include "settlement/ui/voucherwindow.h"

#include "controls/ui/banners.h"
#include "controls/ui/documenttoolbar.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "core/appstate.h"
#include "core/ui/columnlimit.h"
#include "masterdata/ui/filewindowparts.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_zy.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace jxc {

using filewindow::label;
using filewindow::named;

namespace {

// Places in twips. The frame is centred across the client area; its shadow lies 75 twips to the
// right and 195 down.
constexpr int FrameWidth = 9500;
constexpr int FrameHeight = 2550;
constexpr int FrameTop = 1560;
constexpr int InputsTop = 1080;
constexpr int BoxHeight = 300;
constexpr int PanelHeight = 945;
constexpr int CounterHeight = 270;

const QColor NumberRed(0xc0, 0x00, 0x00);
const QColor CaptionBlue(0x00, 0x00, 0xc0);
const QColor ShadowGrey(0x80, 0x80, 0x80);

// A line's blue, underlined lead ("今收到:", "交来:", "收款金额:").
QLabel *leadLabel(QWidget *parent, const QString &text, int top)
{
    // Each lead sits at x 150 inside the frame, 1000 twips wide, on the same top as the line's
    // boxes.
    QLabel *l = label(parent, text, rectTw(150, top, 1000, BoxHeight));
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, CaptionBlue);
    l->setPalette(pal);
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setGeometry(geometry);
    return e;
}

// Both Base and Window are set, with auto-fill, so a QLabel, which paints Window, and a QLineEdit,
// which paints Base, both show white.
void setWhite(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// QLineEdit::setText clears the selection and undo history and moves the caret, so an equal text
// is skipped. This matters because partnerFound redraws the whole form while the operator is
// typing a code.
void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

VoucherWindow::VoucherWindow(AppState &app, VoucherKind kind, QWidget *parent)
    : QWidget(parent), m_app(app), m_spec(VoucherSpec::of(kind))
{
    setWindowTitle(m_spec.caption);
    // A fixed-size spec gets CustomizeWindowHint without the min/max hints, so it has no maximise
    // button, and setFixedSize below pins it.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_spec.sizable)
        flags |= Qt::WindowMinMaxButtonsHint;
    else
        flags |= Qt::CustomizeWindowHint;
    setWindowFlags(flags);
    setFont(filewindow::songTi(10.5));
    resize(twips(m_spec.clientTwips.width()), twips(m_spec.clientTwips.height()));
    if (!m_spec.sizable)
        setFixedSize(size());

    Toolbar1 = new DocumentToolBar(this);
    Toolbar1->setGeometry(0, 0, width(), twips(DocumentToolBar::HeightTw));
    connect(Toolbar1, &DocumentToolBar::keyPressed, this, &VoucherWindow::toolKey);
    connect(Toolbar1, &DocumentToolBar::listChosen, this, &VoucherWindow::listMenu);
    // The order matters: buildFrame creates the partner picker that chainTabOrder and bindForm
    // use, and buildBottomPanel creates ASDConFrmB1, whose bar the VoucherFile needs.
    buildTitle();
    buildInputs();
    buildFrame();
    buildBottomPanel();
    // Tab runs number, date, staff, partner code, memo, document, amount, then the record bar's
    // buttons.
    filewindow::chainTabOrder(
        QList<QWidget *>{Text2, UC_date1->DTPicker1(), UC_ZY1->Text1(), partnerPicker()->Text1(), Text4, Text7, Tjsje} +
        filewindow::barButtons(ASDConFrmB1));

    m_file = new VoucherFile(app, *ASDConFrmB1->bar(), kind, this);
    bindForm();
    // These are connected before load, so the first record the file shows is drawn and the tool
    // bar matches its list.
    connect(m_file, &VoucherFile::formShown, this, &VoucherWindow::showForm);
    connect(m_file, &VoucherFile::editingChanged, this, &VoucherWindow::setEditing);
    connect(m_file, &VoucherFile::toolbarChanged, this, &VoucherWindow::refreshToolBar);
    // 打印 prints nothing: the vouchers have no print template.
    filewindow::showMessagesOf(m_file, this);

    // Boxes start read-only. If the load throws, the window stays open with empty boxes after the
    // critical message.
    setEditing(false);
    refreshToolBar();
    try {
        m_file->load();
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
}

VoucherWindow::~VoucherWindow()
{
    // The file answers the bar's events with the boxes; it goes before them.
    delete m_file;
    m_file = nullptr;
}

ASDConFrmB &VoucherWindow::bar() const
{
    return *ASDConFrmB1->bar();
}

CodePicker *VoucherWindow::partnerPicker() const
{
    // Only one picker exists, chosen by kind in buildFrame; before buildFrame both are null and
    // this returns null.
    if (UC_KH1)
        return UC_KH1;
    return UC_KS1;
}

void VoucherWindow::buildTitle()
{
    const int w = m_spec.clientTwips.width();
    lblTitle = named(new QLabel(m_spec.title, this), u"lblTitle"_s);
    QFont big = filewindow::songTi(18);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);
    // The title is centred, e.g. a 10000-twip client gives left (10000-3000)/2 = 3500.
    lblTitle->setGeometry(rectTw((w - 3000) / 2, 420, 3000, 480));
    // The two rules under the title.
    for (int top : {900, 960}) {
        auto *rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Plain);
        rule->setGeometry(rectTw((w - 2400) / 2, top, 2400, 15));
    }
    lblDH = named(new QLabel(this), u"lblDH"_s);
    lblDH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right-aligned number ends 300 twips from the right edge: (w-2900)+2600 = w-300.
    lblDH->setGeometry(rectTw(w - 2900, 540, 2600, BoxHeight));
    QPalette pal = lblDH->palette();
    pal.setColor(QPalette::WindowText, NumberRed);
    lblDH->setPalette(pal);
}

void VoucherWindow::buildInputs()
{
    // The input row starts where the frame does, e.g. client 10000 gives left 250, spanning to
    // 9750.
    const int left = (m_spec.clientTwips.width() - FrameWidth) / 2;
    label(this, u"单号:"_s, rectTw(left, InputsTop, 600, BoxHeight));
    Text2 = box(this, u"Text2"_s, rectTw(left + 600, InputsTop, 2100, BoxHeight));
    label(this, u"日期:"_s, rectTw(left + 3000, InputsTop, 600, BoxHeight));
    UC_date1 = named(new UC_date(this), u"UC_date1"_s);
    UC_date1->setGeometry(rectTw(left + 3600, InputsTop, 1800, BoxHeight));
    label(this, u"经办人:"_s, rectTw(left + 5700, InputsTop, 800, BoxHeight));
    UC_ZY1 = named(new UC_ZY(m_app, this), u"UC_ZY1"_s);
    UC_ZY1->setGeometry(rectTw(left + 6500, InputsTop, 3000, BoxHeight));
}

void VoucherWindow::buildFrame()
{
    // The frame and its 75-twip shadow offset are centred together, e.g. 10000 gives left
    // (10000-9500-75)/2 = 212. Frame2 is created first so Frame1, a later sibling, is drawn above
    // it.
    const int left = (m_spec.clientTwips.width() - FrameWidth - 75) / 2;
    Frame2 = named(new QFrame(this), u"Frame2"_s);
    Frame2->setGeometry(rectTw(left + 75, FrameTop + 195, 9480, 2400));
    Frame2->setAutoFillBackground(true);
    QPalette shadow = Frame2->palette();
    shadow.setColor(QPalette::Window, ShadowGrey);
    Frame2->setPalette(shadow);

    Frame1 = named(new QFrame(this), u"Frame1"_s);
    Frame1->setGeometry(rectTw(left, FrameTop, FrameWidth, FrameHeight));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setAutoFillBackground(true);

    // 今收到 / 现支付: the partner and its name.
    leadLabel(Frame1, m_spec.partnerLine, 300);
    label(Frame1, m_spec.partnerCaption, rectTw(1200, 300, 900, BoxHeight));
    CodePicker *picker = nullptr;
    // Customer picker for a receipt, supplier picker otherwise; both signals end in partnerPicked.
    if (m_spec.kind == VoucherKind::Receipt) {
        UC_KH1 = named(new UC_KH(m_app, Frame1), u"UC_KH1"_s);
        connect(UC_KH1, &UC_KH::SHOWKH, this, &VoucherWindow::partnerPicked);
        picker = UC_KH1;
    } else {
        UC_KS1 = named(new UC_KS(m_app, Frame1), u"UC_KS1"_s);
        connect(UC_KS1, &UC_KS::ShowKS, this, &VoucherWindow::partnerPicked);
        picker = UC_KS1;
    }
    picker->setGeometry(rectTw(2100, 300, 1900, BoxHeight));
    label(Frame1, m_spec.nameCaption, rectTw(4200, 300, 900, BoxHeight));
    Lkhmc = named(new QLabel(Frame1), u"Lkhmc"_s);
    Lkhmc->setGeometry(rectTw(5100, 300, 4200, BoxHeight));
    Lkhmc->setFrameShape(QFrame::Box);
    Lkhmc->setFrameShadow(QFrame::Plain);
    setWhite(Lkhmc);

    // 交来 / 关于: the memo, and the document it concerns below it.
    leadLabel(Frame1, m_spec.memoLine, 960);
    label(Frame1, u"摘    要"_s, rectTw(1200, 960, 900, BoxHeight));
    Text4 = box(Frame1, u"Text4"_s, rectTw(2100, 960, 7200, BoxHeight));
    label(Frame1, m_spec.documentCaption, rectTw(1200, 1380, 900, BoxHeight));
    Text7 = box(Frame1, u"Text7"_s, rectTw(2100, 1380, 2400, BoxHeight));

    // 收款金额 / 支付金额.
    leadLabel(Frame1, m_spec.amountLine, 1980);
    label(Frame1, u"金    额"_s, rectTw(1200, 1980, 900, BoxHeight));
    Tjsje = box(Frame1, u"Tjsje"_s, rectTw(2100, 1980, 2400, BoxHeight));
    setWhite(Tjsje);

    // Only with a database open are the boxes capped at the widths of their FzCw_Pzk columns; the
    // amount box is not capped.
    if (m_app.Db_Jxc)
        limitToColumns(m_app.db(), u"FzCw_Pzk"_s, {{Text2, u"YWDH"}, {Text4, u"PZZY"}, {Text7, u"JSPH"}});
}

void VoucherWindow::buildBottomPanel()
{
    const QSize client = m_spec.clientTwips;
    UCShowPage1 = named(new UCShowPage(this), u"UCShowPage1"_s);
    // The counter sits right-aligned, 60 twips above the bottom panel.
    UCShowPage1->setGeometry(
        rectTw(client.width() - 2900, client.height() - PanelHeight - CounterHeight - 60, 2685, CounterHeight));

    Picture1 = named(new QFrame(this), u"Picture1"_s);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setFrameShadow(QFrame::Raised);
    Picture1->setAutoFillBackground(true);
    Picture1->setGeometry(rectTw(0, client.height() - PanelHeight, client.width(), PanelHeight));
    label(Picture1, u"开票人员："_s, rectTw(120, 90, 1100, 270));
    Kpryname = named(label(Picture1, QString(), rectTw(1220, 90, 2200, 270)), u"Kpryname"_s);
    label(Picture1, u"审核人员："_s, rectTw(3720, 90, 1100, 270));
    Shryname = named(label(Picture1, QString(), rectTw(4820, 90, 2200, 270)), u"Shryname"_s);

    ASDConFrmB1 = named(new RecordBarWidget(m_app, Picture1), u"ASDConFrmB1"_s);
    // The record bar is inset 90 twips in the panel, 200 twips narrower than the client.
    ASDConFrmB1->setGeometry(rectTw(90, 450, client.width() - 200, 390));
}

void VoucherWindow::bindForm()
{
    // Every change of a box is the form's value at once, so a save sees what is shown.
    auto bind = [this](QLineEdit *edit, QString VoucherForm::*field) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &t) {
            if (!m_showing)
                m_file->form.*field = t;
        });
    };
    bind(Text2, &VoucherForm::Text2);
    bind(Text4, &VoucherForm::Text4);
    bind(Text7, &VoucherForm::Text7);
    bind(Tjsje, &VoucherForm::Tjsje);
    bind(partnerPicker()->Text1(), &VoucherForm::KHBH);
    connect(UC_date1, &UC_date::dateChanged, this, [this](const QDate &date) {
        if (!m_showing)
            m_file->form.RQ = date;
    });
    // The staff picker's code and name are copied together when it reports a choice.
    connect(UC_ZY1, &UC_ZY::Show, this, [this] {
        m_file->form.GZBH = UC_ZY1->UCBH();
        m_file->form.JBRY = UC_ZY1->UCMC();
    });
}

void VoucherWindow::partnerPicked()
{
    // The code comes from the picker's box and the name from the picker's record under the spec's
    // name field. partnerFound stores that name and redraws the form.
    const QSqlRecord &rs = partnerPicker()->Rs_frm();
    m_file->form.KHBH = partnerPicker()->Text1()->text();
    m_file->partnerFound(rs.value(m_spec.nameField).toString());
}

void VoucherWindow::showForm()
{
    const VoucherForm &f = m_file->form;
    m_showing = true;
    lblDH->setText(f.lblDH);
    setTextIfChanged(Text2, f.Text2);
    // An invalid date, as on a form with none, blanks the date mask instead of setting a date.
    if (f.RQ.isValid())
        UC_date1->setDate(f.RQ);
    else
        UC_date1->setC_MASK_DATE(QString());
    UC_ZY1->setUCBH(f.GZBH);
    UC_ZY1->setUCMC(f.JBRY);
    setTextIfChanged(partnerPicker()->Text1(), f.KHBH);
    Lkhmc->setText(f.Lkhmc);
    setTextIfChanged(Text4, f.Text4);
    setTextIfChanged(Text7, f.Text7);
    setTextIfChanged(Tjsje, f.Tjsje);
    Kpryname->setText(f.Kpryname);
    Shryname->setText(f.Shryname);
    UCShowPage1->setUPageCur(m_file->pageCur());
    UCShowPage1->setUPageSum(m_file->pageSum());
    m_showing = false;
}

void VoucherWindow::setEditing(bool editing)
{
    // Read-only is the inverse of editing for the four edits, the date's picker and both pickers'
    // lock, while the date's mask editing follows editing directly.
    for (QLineEdit *e : {Text2, Text7, Text4, Tjsje})
        e->setReadOnly(!editing);
    UC_date1->setC_MASKEdit_BO(editing);
    UC_date1->DTPicker1()->setReadOnly(!editing);
    UC_ZY1->setUClook(!editing);
    partnerPicker()->UClook = !editing;
}

void VoucherWindow::refreshToolBar()
{
    // 设置 and 税率 stand as on every document, and do nothing here.
    Toolbar1->setState({.approve = m_file->approveEnabled(),
                        .reverse = m_file->reverseEnabled(),
                        .columns = true,
                        .defaults = true,
                        .listCaption = m_file->listCaption(),
                        .approvedList = m_file->list() == VoucherList::Approved});
}

void VoucherWindow::toolKey(const QString &key)
{
    // Keys are upper-cased, so "sh" matches. SH acts only on the unapproved list and TD only on
    // the approved one. Any other key, "LM" and "CS" included, does nothing here.
    const QString k = key.toUpper();
    if (k == u"SH" && m_file->approveEnabled())
        m_file->SHDj();
    else if (k == u"TD" && m_file->reverseEnabled())
        m_file->TDDj();
    else if (k == u"EXIT")
        close();
}

void VoucherWindow::listMenu(const QString &key)
{
    // The key is passed as given; the file upper-cases it.
    m_file->switchList(key);
}

void VoucherWindow::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first. The counter and boxes keep their twip places, while the tool
    // bar keeps its height and the panel is re-anchored to the new bottom.
    QWidget::resizeEvent(event);
    // The controls keep their places; the tool bar spans the top and the panel the bottom.
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->height());
    Picture1->setGeometry(0, height() - twips(PanelHeight), width(), twips(PanelHeight));
}

} // namespace jxc
