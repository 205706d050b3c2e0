/*
 * Builds the customer or supplier file window on top of a PartnerFile that holds the record rules.
 * Every box edit is written straight into PartnerFile's form, and PartnerFile drives the window
 * back through formShown, which copies the form into the boxes, editingChanged, which switches
 * them read-only, and printRequested. Boxes are numbered from 1 to match PartnerFile's box and
 * combo numbers, with Text18 the remark. Layout and tab order follow the PartnerSpec of the kind;
 * the supplier window is taller to fit a two-line address caption.
 */
#include "masterdata/ui/partnerwindow.h"

#include "controls/ui/banners.h"
#include "controls/ui/comboxz.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/ui/columnlimit.h"
#include "masterdata/ui/filewindowparts.h"
#include "output/ui/reportprinting.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace jxc {

namespace {

using filewindow::named;

// The frame's grid, in twips: ten rows; a left block of label and box (or two pairs side by
// side) and a right block of label and box.
constexpr int FrameLeft = 60;
constexpr int FrameTop = 615;
constexpr int RowTop = 150;
// Row n's top is FrameTop + RowTop + n × RowPitch, e.g. row 3 at 615 + 150 + 1350 = 2115 twips,
// plus the supplier's extra height from row 3 down.
constexpr int RowPitch = 450;
constexpr int BoxHeight = 345;
constexpr int LabelLeft = 120;
constexpr int LabelWidth = 1000;
// The columns follow from one another: boxes at 1150, the second label at 3000, its box at 4150,
// the left block ending at 5500, the right labels at 5700 and their boxes at 6730 twips.
constexpr int BoxLeft = LabelLeft + LabelWidth + 30;
constexpr int PairBoxWidth = 1750;
constexpr int Label2Left = BoxLeft + PairBoxWidth + 100;
constexpr int Label2Width = 1120;
constexpr int Box2Left = Label2Left + Label2Width + 30;
constexpr int LeftBlockRight = Box2Left + 1350;
constexpr int RightLabelLeft = LeftBlockRight + 200;
constexpr int RightBoxLeft = RightLabelLeft + LabelWidth + 30;
constexpr int BottomPanel = 840;

} // namespace

PartnerWindow::PartnerWindow(AppState &app, PartnerKind kind, QWidget *parent) : QWidget(parent), m_app(app)
{
    const PartnerSpec &spec = PartnerSpec::of(kind);
    setObjectName(kind == PartnerKind::Customer ? QStringLiteral("frmJcxxKS") : QStringLiteral("frmJcxxCS"));
    setWindowTitle(spec.caption);
    setFont(filewindow::songTi(9));
    setAttribute(Qt::WA_DeleteOnClose);
    // The client size in twips comes from the spec, so each kind has its own fixed size.
    setFixedSize(twips(spec.clientTwips.width()), twips(spec.clientTwips.height()));

    // Index 0 of Text and ComBoXz_ stays null; every loop runs from 1 so box numbers match
    // PartnerFile's boxField, boxLimit and form.Text.
    for (int box = 1; box <= 17; ++box)
        Text[box] = named(new QLineEdit(this), QStringLiteral("Text%1").arg(box));
    Text18 = named(new QPlainTextEdit(this), QStringLiteral("Text18"));
    Text18->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int combo = 1; combo <= 3; ++combo)
        ComBoXz_[combo] = named(new ComBoXz(this), QStringLiteral("ComBoXz%1").arg(combo));
    UCGraphview1 = new UCGraphview(this);
    UCShowPage1 = new UCShowPage(this);
    ASDConFrmB1 = named(new RecordBarWidget(app, this), QStringLiteral("ASDConFrmB1"));

    // The file must exist before layOut and setTabOrders, which both read its spec.
    m_file = new PartnerFile(app, *ASDConFrmB1->bar(), kind, this);
    layOut();
    setTabOrders();

    // Every box takes no more than its column holds; fax and bank account hold no more than
    // their field at any time.
    for (int box = 1; box <= 17; ++box)
        limitToColumn(Text[box], app.db(), spec.table, m_file->boxField(box));
    // Called after the column limits; a QLineEdit keeps only the last maximum length set, so boxes
    // 9 and 16 end with PartnerFile's limit.
    Text[9]->setMaxLength(m_file->boxLimit(9));
    Text[16]->setMaxLength(m_file->boxLimit(16));
    for (int combo = 1; combo <= 3; ++combo)
        limitToColumn(ComBoXz_[combo]->Combo1(), app.db(), spec.table, m_file->comboField(combo));

    // Every change of a box is the form's value at once, so a save sees what is shown.
    for (int box = 1; box <= 17; ++box) {
        connect(Text[box], &QLineEdit::textChanged, this,
                [this, box](const QString &t) { m_file->form.Text[box] = t; });
        // Lets eventFilter cut a box to its field when it loses the focus.
        Text[box]->installEventFilter(this);
    }
    connect(Text18, &QPlainTextEdit::textChanged, this, [this] { m_file->form.Text[18] = Text18->toPlainText(); });
    for (int combo = 1; combo <= 3; ++combo)
        connect(ComBoXz_[combo]->Combo1(), &QComboBox::editTextChanged, this,
                [this, combo](const QString &t) { m_file->form.ComBoXz[combo] = t; });

    connect(m_file, &PartnerFile::formShown, this, &PartnerWindow::showForm);
    connect(m_file, &PartnerFile::editingChanged, this, &PartnerWindow::setEditing);
    connect(m_file, &PartnerFile::printRequested, this, &PartnerWindow::print);
    filewindow::showMessagesOf(m_file, this);

    // The default printer; print() builds a new one through this on each request.
    makePrinter = [](AppState &a, QWidget *owner) { return std::make_unique<DocumentPrinter>(a, owner); };

    // The window starts read-only until PartnerFile reports editing.
    setEditing(false);
    // The combo lookups are set before the first load; a DbError from either is shown as a
    // critical message, the load is skipped when a lookup failed, and the window stays open.
    try {
        for (int combo = 1; combo <= 3; ++combo)
            ComBoXz_[combo]->setLookupTable(app.db(), PartnerFile::comboTable(combo), PartnerFile::comboField(combo));
        m_file->load();
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
    // Outside the try, so the banner shows even when loading failed.
    UCGraphview1->setStr_Label1(spec.banner);
}

PartnerWindow::~PartnerWindow() = default;

ASDConFrmB &PartnerWindow::bar() const
{
    return *ASDConFrmB1->bar();
}

void PartnerWindow::layOut()
{
    const PartnerSpec &spec = m_file->spec();
    const int w = spec.clientTwips.width();
    const int h = spec.clientTwips.height();
    // The supplier's address caption takes two lines; the supplier window is that much taller.
    const int addressExtra =
        spec.kind == PartnerKind::Supplier ? h - PartnerSpec::of(PartnerKind::Customer).clientTwips.height() : 0;

    UCGraphview1->setGeometry(0, 0, twips(w), twips(555));

    // Lowered so the frame lies behind the boxes created before it.
    filewindow::sunkenFrame(this, rectTw(FrameLeft, FrameTop, w - 2 * FrameLeft, h - FrameTop - BottomPanel - 30))
        ->lower();

    const QFont fieldFont = filewindow::songTi(10.5);
    // Row 2, the address row, is the taller one: rows above it keep their place and every row
    // after it moves down by addressExtra.
    auto rowTop = [&](int row) { return FrameTop + RowTop + row * RowPitch + (row > 2 ? addressExtra : 0); };
    auto label = [&](const QString &text, int left, int width, int row, int height = BoxHeight) {
        auto *l = new QLabel(text, this);
        l->setFont(fieldFont);
        l->setGeometry(rectTw(left, rowTop(row), width, height));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    auto place = [&](QWidget *box, int left, int right, int row) {
        box->setFont(fieldFont);
        box->setGeometry(rectTw(left, rowTop(row), right - left, BoxHeight));
    };
    const int rightEdge = w - FrameLeft - 120;

    // Left block.
    label(spec.codeCaption, LabelLeft, LabelWidth, 0);
    place(Text[1], BoxLeft, BoxLeft + PairBoxWidth, 0);
    label(spec.shortCaption, Label2Left, Label2Width, 0);
    place(Text[2], Box2Left, LeftBlockRight, 0);
    label(spec.nameCaption, LabelLeft, LabelWidth, 1);
    place(Text[3], BoxLeft, LeftBlockRight, 1);
    if (spec.kind == PartnerKind::Supplier) {
        // "供 应 商 地    址" wraps after "供 应 商".
        QLabel *l = label(spec.addressCaption, LabelLeft, LabelWidth, 2, BoxHeight + addressExtra);
        // The character at index 5, the space after 商, gives way to the line break.
        l->setText(spec.addressCaption.left(5) + u'\n' + spec.addressCaption.mid(6));
    } else {
        label(spec.addressCaption, LabelLeft, LabelWidth, 2);
    }
    place(Text[4], BoxLeft, LeftBlockRight, 2);
    // Centres the address box in its taller row by moving it down half the extra height.
    if (addressExtra > 0)
        Text[4]->move(Text[4]->x(), twips(rowTop(2) + addressExtra / 2));
    label(QStringLiteral("电  话 1"), LabelLeft, LabelWidth, 3);
    place(Text[8], BoxLeft, LeftBlockRight, 3);
    label(QStringLiteral("传    真"), LabelLeft, LabelWidth, 4);
    place(Text[9], BoxLeft, LeftBlockRight, 4);
    label(QStringLiteral("行业名称"), LabelLeft, LabelWidth, 5);
    place(ComBoXz_[2], BoxLeft, BoxLeft + PairBoxWidth, 5);
    label(QStringLiteral("级    别"), Label2Left, Label2Width, 5);
    place(ComBoXz_[3], Box2Left, LeftBlockRight, 5);
    label(QStringLiteral("联 系 人"), LabelLeft, LabelWidth, 6);
    place(Text[10], BoxLeft, BoxLeft + PairBoxWidth, 6);
    label(QStringLiteral("邮    编"), Label2Left, Label2Width, 6);
    place(Text[13], Box2Left, LeftBlockRight, 6);
    label(QStringLiteral("总 经 理"), LabelLeft, LabelWidth, 7);
    place(Text[14], BoxLeft, BoxLeft + PairBoxWidth, 7);
    label(QStringLiteral("法人代表"), Label2Left, Label2Width, 7);
    place(Text[15], Box2Left, LeftBlockRight, 7);
    label(QStringLiteral("银行帐号"), LabelLeft, LabelWidth, 8);
    place(Text[16], BoxLeft, LeftBlockRight, 8);
    label(QStringLiteral("纳税人号"), LabelLeft, LabelWidth, 9);
    place(Text[17], BoxLeft, LeftBlockRight, 9);

    // Right block.
    label(QStringLiteral("行政区名"), RightLabelLeft, LabelWidth, 0);
    place(ComBoXz_[1], RightBoxLeft, rightEdge, 0);
    label(QStringLiteral("英文简称"), RightLabelLeft, LabelWidth, 1);
    place(Text[5], RightBoxLeft, rightEdge, 1);
    QLabel *englishName = label(QStringLiteral("英文名称"), RightLabelLeft, LabelWidth, 2);
    place(Text[6], RightBoxLeft, rightEdge, 2);
    if (addressExtra > 0) {
        // Level with the address box, which stands in the middle of its taller row.
        Text[6]->move(Text[6]->x(), Text[4]->y());
        englishName->move(englishName->x(), Text[4]->y());
    }
    label(QStringLiteral("电  话 2"), RightLabelLeft, LabelWidth, 3);
    place(Text[7], RightBoxLeft, rightEdge, 3);
    label(QStringLiteral("电子邮箱"), RightLabelLeft, LabelWidth, 4);
    place(Text[11], RightBoxLeft, rightEdge, 4);
    label(QStringLiteral("网    址"), RightLabelLeft, LabelWidth, 5);
    place(Text[12], RightBoxLeft, rightEdge, 5);
    label(QStringLiteral("备    注"), RightLabelLeft, LabelWidth, 6);
    Text18->setFont(fieldFont);
    // Spans rows 6 to 9: three pitches and one box height, 1695 twips.
    Text18->setGeometry(rectTw(RightBoxLeft, rowTop(6), rightEdge - RightBoxLeft, 3 * RowPitch + BoxHeight));

    // Bottom panel: the record counter above the bar's right part, the bar across the width.
    const int panelTop = h - BottomPanel;
    // The counter, 2880 twips wide, sits 90 twips in from the right edge; the bar starts 390 twips
    // into the panel, below it.
    UCShowPage1->setGeometry(rectTw(w - 2880 - 90, panelTop + 30, 2880, 330));
    ASDConFrmB1->setGeometry(rectTw(FrameLeft, panelTop + 390, w - 2 * FrameLeft, 390));
}

void PartnerWindow::setTabOrders()
{
    // Bar buttons come first, then the boxes in the order of the kind, then the combos from 3 down
    // to 1; chainTabOrder receives them in that order.
    QList<QWidget *> order = filewindow::barButtons(ASDConFrmB1);
    QList<QWidget *> customer{Text[7], Text[6],  Text[5],  Text18,   Text[4],  Text[3],  Text[2],  Text[1],  Text[8],
                              Text[9], Text[11], Text[12], Text[13], Text[14], Text[15], Text[16], Text[17], Text[10]};
    QList<QWidget *> supplier{Text18,   Text[4],  Text[3],  Text[2],  Text[1],  Text[8],  Text[9], Text[11], Text[12],
                              Text[13], Text[14], Text[15], Text[16], Text[17], Text[10], Text[7], Text[6],  Text[5]};
    order << (m_file->spec().kind == PartnerKind::Customer ? customer : supplier);
    order << ComBoXz_[3]->Combo1() << ComBoXz_[2]->Combo1() << ComBoXz_[1]->Combo1();
    filewindow::chainTabOrder(order);
}

void PartnerWindow::showForm()
{
    // A copy, because each setText below raises textChanged, which writes back into m_file->form
    // while the loop is still reading it.
    const PartnerForm f = m_file->form;
    for (int box = 1; box <= 17; ++box)
        Text[box]->setText(f.Text[box]);
    Text18->setPlainText(f.Text[18]);
    for (int combo = 1; combo <= 3; ++combo)
        ComBoXz_[combo]->setComBoValue(f.ComBoXz[combo]);
    // The record counter is refreshed with every record shown.
    UCShowPage1->setUPageCur(m_file->pageCur());
    UCShowPage1->setUPageSum(m_file->pageSum());
}

void PartnerWindow::setEditing(bool editing)
{
    for (int box = 1; box <= 17; ++box)
        Text[box]->setReadOnly(!editing);
    Text18->setReadOnly(!editing);
    for (int combo = 1; combo <= 3; ++combo)
        ComBoXz_[combo]->PComBoEdit(editing);
}

void PartnerWindow::print()
{
    const PartnerSpec &spec = m_file->spec();
    // The printer lives only for this call and is destroyed on return.
    const std::unique_ptr<DocumentPrinter> printer = makePrinter(m_app, this);
    // A spec with a print type prints by that type; otherwise its fixed print file goes to
    // preview.
    if (!spec.printType.isEmpty())
        printer->printByType(spec.printType, m_file->printSelection());
    else
        printer->printFixed(spec.printFile, m_file->printSelection(), PrintDestination::Preview);
}

bool PartnerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a focus-out is handled; every event goes on to QWidget's filter afterwards.
    if (event->type() == QEvent::FocusOut) {
        // Box 1 is never cut here, nor any box PartnerFile cuts while it is typed in; the loop
        // stops at the box that lost the focus.
        for (int box = 2; box <= 17; ++box) {
            if (watched != Text[box] || PartnerFile::cutsOnChange(box))
                continue;
            // Leaving a box cuts it to what its field holds (the postal code to its digits).
            const QString left = m_file->leaveBox(box, Text[box]->text());
            // Setting only a changed text avoids a needless textChanged, which would write the
            // same value into the form again.
            if (left != Text[box]->text())
                Text[box]->setText(left);
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace jxc
