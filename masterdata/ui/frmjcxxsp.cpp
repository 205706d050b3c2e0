/*
 * Builds the goods-file window and ties it to a GoodsFile that answers the record bar. Every edit
 * writes straight into the file's form, and the file's formShown, pictureChanged and
 * editingChanged signals push the form back into the boxes and lock or unlock them. The order in
 * the constructor matters: the bar widget exists before GoodsFile is made over its bar, and every
 * signal is connected before load(), so whatever load() shows reaches the window. A DbError while
 * filling the lookups or loading is shown in a message box and does not leave the constructor.
 * Focus-out filtering cuts over-long name, price and note texts by GoodsFile's rules.
 */
#include "masterdata/ui/frmjcxxsp.h"

#include "controls/ui/banners.h"
#include "controls/ui/comboxz.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/ui/columnlimit.h"
#include "core/ui/frmfzphto.h"
#include "masterdata/ui/filewindowparts.h"
#include "output/ui/reportprinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace jxc {

namespace {

using filewindow::named;

} // namespace

FrmJcxxSp::FrmJcxxSp(AppState &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmJcxxSp"));
    setWindowTitle(QStringLiteral("产品档案"));
    setFont(filewindow::songTi(10.5));
    // The window has a fixed size in twips; every geometry below is absolute, in twips through
    // rectTw.
    setFixedSize(twips(9570), twips(6900));

    UCGraphview1 = new UCGraphview(this);
    UCGraphview1->setGeometry(0, 0, width(), twips(555));

    // The frame between the banner and the bottom strip.
    QFrame *frame = filewindow::sunkenFrame(this, rectTw(60, 615, 9450, 5295));

    struct Field {
        const char16_t *label;
        int top;
    };
    // Fields are 420 twips apart; each caption sits 40 twips below its box's top, so the 270-high
    // caption is centred on the 345-high box.
    const Field fields[] = {{u"货品编号", 200}, {u"货品名称", 620}, {u"条码", 1040},  {u"单位", 1460},
                            {u"品牌", 1880},    {u"价格1", 2300},   {u"价格2", 2720}, {u"备注", 3140}};
    for (const Field &f : fields) {
        auto *label = new QLabel(QString::fromUtf16(f.label), frame);
        label->setGeometry(rectTw(200, f.top + 40, 900, 270));
    }
    // Every single-line box lies in one column at x 1150, 3900 wide.
    auto lineEdit = [&](const char *name, int top) {
        auto *e = new QLineEdit(frame);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(rectTw(1150, top, 3900, 345));
        return e;
    };
    Text1 = lineEdit("Text1", 200);
    Text7 = lineEdit("Text7", 620);
    Text2 = lineEdit("Text2", 1040);
    ComBoXz1 = named(new ComBoXz(frame), QStringLiteral("ComBoXz1"));
    ComBoXz1->setGeometry(rectTw(1150, 1460, 3900, 345));
    ComBoXz4 = named(new ComBoXz(frame), QStringLiteral("ComBoXz4"));
    ComBoXz4->setGeometry(rectTw(1150, 1880, 3900, 345));
    Text11 = lineEdit("Text11", 2300);
    Text12 = lineEdit("Text12", 2720);
    Text10 = named(new QPlainTextEdit(frame), QStringLiteral("Text10"));
    Text10->setGeometry(rectTw(1150, 3140, 3900, 1950));

    Picture3 = named(new QLabel(frame), QStringLiteral("Picture3"));
    PicPath = named(new QLabel(frame), QStringLiteral("PicPath"));
    filewindow::setUpPhotoBox(Picture3, rectTw(5590, 150, 3660, 3795), PicPath, rectTw(5590, 3990, 3660, 540));
    // The three picture buttons sit under the path, 1250 twips apart.
    const char16_t *captions[] = {u"插入图片", u"删除图片", u"&I 全屏"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf16(captions[i]), frame);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setGeometry(rectTw(5590 + i * 1250, 4620, 1160, 390));
    }

    // Bottom strip: 保留底稿 and the record counter, the record bar below them.
    ChkOld = named(new QCheckBox(QStringLiteral("保留底稿"), this), QStringLiteral("ChkOld"));
    ChkOld->setGeometry(rectTw(120, 6030, 1800, 330));
    UCShowPage1 = new UCShowPage(this);
    // The counter is right-aligned: 9570 − 2880 − 60 puts its left edge at 6630.
    UCShowPage1->setGeometry(rectTw(9570 - 2880 - 60, 6030, 2880, 330));
    ASDConFrmB1 = named(new RecordBarWidget(app, this), QStringLiteral("ASDConFrmB1"));
    // The bar sits 60 twips above the bottom edge: 6900 − 390 − 60 gives a top of 6450.
    ASDConFrmB1->setGeometry(rectTw(60, 6900 - 390 - 60, 9450, 390));

    // Tab order as designed: the bar, then 备注, 价格1, 价格2, 货品名称, 货品编号, 单位, 品牌,
    // 保留底稿, 条码 and the three picture buttons.
    filewindow::chainTabOrder(filewindow::barButtons(ASDConFrmB1)
                              << Text10 << Text11 << Text12 << Text7 << Text1 << ComBoXz1->Combo1()
                              << ComBoXz4->Combo1() << ChkOld << Text2 << Command1[0] << Command1[1] << Command1[2]);

    // GoodsFile drives the bar's own ASDConFrmB and has this window as its parent.
    m_file = new GoodsFile(app, *ASDConFrmB1->bar(), this);

    // Each box holds what its column holds.
    const QString table = QStringLiteral("BOMPM");
    // The code, name and bar-code boxes take the lengths of their BOMPM columns.
    limitToColumns(app.db(), table, {{Text1, u"PartNumber"}, {Text7, u"PartName"}, {Text2, u"SPTM"}});
    limitToColumn(ComBoXz1->Combo1(), app.db(), table, QStringLiteral("PartUnit"));
    limitToColumn(ComBoXz4->Combo1(), app.db(), table, QStringLiteral("SPSB"));
    limitToColumn(Text10, app.db(), table, QStringLiteral("PartSM"));

    // Every change of a box is the form's value at once, so a save always sees what is shown.
    auto bind = [this](QLineEdit *edit, QString GoodsForm::*field) {
        // field is a pointer to a GoodsForm member, so one lambda serves all five boxes: typing
        // "12.5" into Text11 sets form.Text11 to "12.5".
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &t) { m_file->form.*field = t; });
    };
    bind(Text1, &GoodsForm::Text1);
    bind(Text7, &GoodsForm::Text7);
    bind(Text2, &GoodsForm::Text2);
    bind(Text11, &GoodsForm::Text11);
    bind(Text12, &GoodsForm::Text12);
    // This signal passes no text, so the whole note is read again on each change.
    connect(Text10, &QPlainTextEdit::textChanged, this, [this] { m_file->form.Text10 = Text10->toPlainText(); });
    // The combo's edit text, not an item index, is what goes into the form.
    connect(ComBoXz1->Combo1(), &QComboBox::editTextChanged, this,
            [this](const QString &t) { m_file->form.ComBoXz1 = t; });
    connect(ComBoXz4->Combo1(), &QComboBox::editTextChanged, this,
            [this](const QString &t) { m_file->form.ComBoXz4 = t; });
    connect(ChkOld, &QCheckBox::toggled, this, [this](bool on) { m_file->ChkOld = on; });

    // Text1 is filtered for select-all on focus; the other four are filtered to cut their text on
    // leaving.
    for (QWidget *w : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text7), static_cast<QWidget *>(Text11),
                       static_cast<QWidget *>(Text12), static_cast<QWidget *>(Text10)})
        w->installEventFilter(this);

    connect(Command1[0], &QPushButton::clicked, this, &FrmJcxxSp::insertPicture);
    connect(Command1[1], &QPushButton::clicked, m_file, &GoodsFile::clearPicture);
    connect(Command1[2], &QPushButton::clicked, this, &FrmJcxxSp::fullScreen);

    connect(m_file, &GoodsFile::formShown, this, &FrmJcxxSp::showForm);
    connect(m_file, &GoodsFile::pictureChanged, this, &FrmJcxxSp::ShowPhoto);
    connect(m_file, &GoodsFile::editingChanged, this, &FrmJcxxSp::setEditing);
    connect(m_file, &GoodsFile::printRequested, this, &FrmJcxxSp::print);
    filewindow::showMessagesOf(m_file, this);

    // The real dialog by default; a test assigns its own.
    choosePicture = filewindow::choosePictureFile;

    // The window opens locked until the file reports editing.
    setEditing(false);
    try {
        ComBoXz1->setLookupTable(app.db(), QStringLiteral("FZJLDW"), QStringLiteral("JLDW"));
        ComBoXz4->setLookupTable(app.db(), QStringLiteral("FZSPSB"), QStringLiteral("SPSB"));
        m_file->load();
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
    UCGraphview1->setStr_Label1(QStringLiteral("商品管理"));
}

ASDConFrmB &FrmJcxxSp::bar() const
{
    return *ASDConFrmB1->bar();
}

void FrmJcxxSp::showForm()
{
    // A copy, since each setText below fires a binding that writes into m_file->form while it is
    // still being read.
    const GoodsForm f = m_file->form;
    Text1->setText(f.Text1);
    Text2->setText(f.Text2);
    Text7->setText(f.Text7);
    ComBoXz4->setComBoValue(f.ComBoXz4);
    Text10->setPlainText(f.Text10);
    Text11->setText(f.Text11);
    Text12->setText(f.Text12);
    ComBoXz1->setComBoValue(f.ComBoXz1);
    ShowPhoto();
    // The counter comes from the file after the fields are filled.
    UCShowPage1->setUPageCur(m_file->pageCur());
    UCShowPage1->setUPageSum(m_file->pageSum());
}

void FrmJcxxSp::ShowPhoto()
{
    filewindow::showPhoto(Picture3, PicPath, m_file->form.PicPath);
}

void FrmJcxxSp::setEditing(bool editing)
{
    // ChkOld and the full-screen button stay usable, so the picture can be viewed while browsing.
    for (QLineEdit *e : {Text1, Text2, Text7, Text11, Text12})
        e->setReadOnly(!editing);
    Text10->setReadOnly(!editing);
    Command1[0]->setEnabled(editing);
    Command1[1]->setEnabled(editing);
    ComBoXz1->PComBoEdit(editing);
    ComBoXz4->PComBoEdit(editing);
}

void FrmJcxxSp::print()
{
    // Prints report type "SP" for the record printSelection() picks.
    DocumentPrinter(m_app, this).printByType(QStringLiteral("SP"), m_file->printSelection());
}

void FrmJcxxSp::insertPicture()
{
    // With no dialog set, the click counts as a cancel.
    const QString chosen = choosePicture ? choosePicture(this, m_lastPicture) : QString();
    if (chosen.isEmpty())
        return;
    // Only a real choice is remembered, so after a cancel the dialog still opens at the last
    // picture.
    m_lastPicture = chosen;
    m_file->insertPicture(chosen);
}

void FrmJcxxSp::fullScreen()
{
    // Made without a parent, so it opens as its own top-level window.
    auto *viewer = new FrmfzPhto();
    viewer->showPicture(m_file->form.PicPath);
}

bool FrmJcxxSp::eventFilter(QObject *watched, QEvent *event)
{
    // Whole code selected on entry, so typing replaces it.
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus, which would place the cursor instead.
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        // A text is rewritten only when it is over length; setText fires textChanged, so the bound
        // form field takes the cut text too.
        if (watched == Text7 && Text7->text().size() > GoodsFile::NameLength)
            Text7->setText(GoodsFile::cutName(Text7->text()));
        else if (watched == Text11 && Text11->text().size() > GoodsFile::PriceLength)
            Text11->setText(GoodsFile::cutPrice(Text11->text()));
        else if (watched == Text12 && Text12->text().size() > GoodsFile::PriceLength)
            Text12->setText(GoodsFile::cutPrice(Text12->text()));
        else if (watched == Text10 && Text10->toPlainText().size() > GoodsFile::NoteLength)
            Text10->setPlainText(GoodsFile::cutNote(Text10->toPlainText()));
    }
    // The event is passed on, never swallowed, so each box still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

} // namespace jxc
