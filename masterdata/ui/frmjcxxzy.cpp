/*
 * Staff record window: its widgets edit the fields of a StaffForm held by a StaffFile, which loads
 * records, moves through them with the record bar, saves, and handles the picture. Every widget
 * change is written into m_file->form as it happens. The file talks back through signals:
 * formShown redraws all the widgets, pictureChanged redraws the photo, editingChanged sets the
 * read-only state and printRequested prints. The constructor creates m_file before the bindings
 * and connects every signal before load(), so the first record loaded is already shown.
 * choosePicture and makePrinter are public hooks that get defaults here.
 */
#include "masterdata/ui/frmjcxxzy.h"

#include "controls/ui/banners.h"
#include "controls/ui/comboxz.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/ui/columnlimit.h"
#include "masterdata/ui/filewindowparts.h"
#include "masterdata/ui/optionaldatefield.h"
#include "output/ui/reportprinting.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace jxc {

namespace {

using filewindow::named;

// Every layout number below is in twips, turned into pixels by twips() or rectTw(); the client
// area is 9765 by 6510 twips.
constexpr int ClientWidth = 9765;
constexpr int ClientHeight = 6510;
constexpr int BottomStrip = 870;
constexpr int FrameLeft = 60;
constexpr int FrameTop = 615;
// Fields start 150 twips inside the sunken frame, and row n sits at RowTop + n * RowPitch, so row
// 3 is at 765 + 1260 = 2025.
constexpr int RowTop = FrameTop + 150;
constexpr int RowPitch = 420;
constexpr int BoxHeight = 345;
constexpr int LabelLeft = 150;
constexpr int LabelWidth = 900;
constexpr int BoxLeft = 1080;
constexpr int Label2Left = 3230;
constexpr int Box2Left = 4160;
constexpr int FieldsRight = 6300;
constexpr int PhotoLeft = 6495;
constexpr int PhotoWidth = 3060;
constexpr int PhotoHeight = 3075;

} // namespace

frmjcxxzy::frmjcxxzy(AppState &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("frmjcxxzy"));
    setWindowTitle(QStringLiteral("职员管理"));
    setFont(filewindow::songTi(10.5));
    // Closing the window deletes it together with its child widgets.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(ClientWidth), twips(ClientHeight));

    auto lineEdit = [this](const char *name) { return named(new QLineEdit(this), QLatin1String(name)); };
    Text1 = lineEdit("Text1");
    Text2 = lineEdit("Text2");
    Text11 = lineEdit("Text11");
    Text12 = lineEdit("Text12");
    Text13 = lineEdit("Text13");
    Text9 = lineEdit("Text9");
    Text10 = lineEdit("Text10");
    Text5 = lineEdit("Text5");
    Text8 = lineEdit("Text8");
    Text3 = named(new QPlainTextEdit(this), QStringLiteral("Text3"));
    UC_date1 = named(new OptionalDateField(this), QStringLiteral("UC_date1"));
    UC_date2 = named(new OptionalDateField(this), QStringLiteral("UC_date2"));
    UC_date3 = named(new OptionalDateField(this), QStringLiteral("UC_date3"));
    ComBoXz1 = named(new ComBoXz(this), QStringLiteral("ComBoXz1"));
    ComBoXz2 = named(new ComBoXz(this), QStringLiteral("ComBoXz2"));
    Picture3 = named(new QLabel(this), QStringLiteral("Picture3"));
    PicPath = named(new QLabel(this), QStringLiteral("PicPath"));
    Option1[0] = new QRadioButton(QStringLiteral("男"), this);
    Option1[1] = new QRadioButton(QStringLiteral("女"), this);
    // Checked before the toggled binding below exists, so this default is not written into the
    // form.
    Option1[0]->setChecked(true);
    Command1[0] = new QPushButton(QStringLiteral("插入图片"), this);
    Command1[1] = new QPushButton(QStringLiteral("删除图片"), this);
    UCGraphview1 = new UCGraphview(this);
    UCShowPage1 = new UCShowPage(this);
    ASDConFrmB1 = named(new RecordBarWidget(app, this), QStringLiteral("ASDConFrmB1"));

    // The file drives the bar it is given, so ASDConFrmB1 must exist first. m_file must also exist
    // before the bindings below, whose lambdas dereference it.
    m_file = new StaffFile(app, *ASDConFrmB1->bar(), this);
    layOut();

    // Each box holds what its field holds.
    const QString table = QStringLiteral("JcxxZy");
    // Each box's maximum length is read from the matching JcxxZy column in the database; the two
    // combo editors are limited the same way on the next lines.
    limitToColumns(app.db(), table,
                   {{Text1, u"GZBH"},
                    {Text2, u"ZYXM"},
                    {Text8, u"SFZH"},
                    {Text9, u"LXDH"},
                    {Text10, u"CHJH"},
                    {Text13, u"YZBM"},
                    {Text5, u"ZZDZ"}});
    limitToColumn(ComBoXz1->Combo1(), app.db(), table, QStringLiteral("BMMC"));
    limitToColumn(ComBoXz2->Combo1(), app.db(), table, QStringLiteral("ZW"));
    // Wage and bonus take their limit from StaffFile's amount length, not from a column width.
    Text11->setMaxLength(StaffFile::AmountLength);
    Text12->setMaxLength(StaffFile::AmountLength);

    // Every change of a box is the form's value at once, so a save sees what is shown.
    auto bind = [this](QLineEdit *edit, QString StaffForm::*field) {
        // The pointer to member lets one lambda serve every line edit: field picks which QString
        // of the form receives the text.
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &t) { m_file->form.*field = t; });
    };
    bind(Text1, &StaffForm::Text1);
    bind(Text2, &StaffForm::Text2);
    bind(Text8, &StaffForm::Text8);
    bind(Text9, &StaffForm::Text9);
    bind(Text10, &StaffForm::Text10);
    bind(Text13, &StaffForm::Text13);
    bind(Text5, &StaffForm::Text5);
    bind(Text11, &StaffForm::Text11);
    bind(Text12, &StaffForm::Text12);
    connect(Text3, &QPlainTextEdit::textChanged, this, [this] { m_file->form.Text3 = Text3->toPlainText(); });
    // Only the first button is watched: the two radio buttons share a parent and are
    // auto-exclusive, so checking 女 unchecks 男, and its toggled(false) sets male to false.
    connect(Option1[0], &QRadioButton::toggled, this, [this](bool on) { m_file->form.male = on; });
    auto bindDate = [this](OptionalDateField *field, QDate StaffForm::*date) {
        connect(field, &OptionalDateField::dateChanged, this, [this, date](const QDate &d) { m_file->form.*date = d; });
    };
    bindDate(UC_date1, &StaffForm::UC_date1);
    bindDate(UC_date2, &StaffForm::UC_date2);
    bindDate(UC_date3, &StaffForm::UC_date3);
    // The form keeps the edit text of the inner combo, for this combo and for the position combo
    // below.
    connect(ComBoXz1->Combo1(), &QComboBox::editTextChanged, this,
            [this](const QString &t) { m_file->form.ComBoXz1 = t; });
    connect(ComBoXz2->Combo1(), &QComboBox::editTextChanged, this,
            [this](const QString &t) { m_file->form.ComBoXz2 = t; });

    connect(Command1[0], &QPushButton::clicked, this, &frmjcxxzy::insertPicture);
    // Deleting goes straight to the file; the photo is redrawn through pictureChanged, not here.
    connect(Command1[1], &QPushButton::clicked, m_file, &StaffFile::clearPicture);
    connect(m_file, &StaffFile::formShown, this, &frmjcxxzy::showForm);
    connect(m_file, &StaffFile::pictureChanged, this, &frmjcxxzy::ShowPhoto);
    connect(m_file, &StaffFile::editingChanged, this, &frmjcxxzy::setEditing);
    connect(m_file, &StaffFile::printRequested, this, &frmjcxxzy::print);
    filewindow::showMessagesOf(m_file, this);

    // Defaults for the two hooks; a new printer is made for each print.
    choosePicture = filewindow::choosePictureFile;
    makePrinter = [](AppState &a, QWidget *owner) { return std::make_unique<DocumentPrinter>(a, owner); };

    // The window starts read-only; the file turns editing on through editingChanged.
    setEditing(false);
    // The lookups fill both combos before load(), so the first record's department and position
    // are set into combos that already hold their lists. A DbError at any step skips the rest and
    // is shown as a critical message, and the window stays open.
    try {
        ComBoXz1->setLookupTable(app.db(), QStringLiteral("fzbmmc"), QStringLiteral("BMMC"));
        ComBoXz2->setLookupTable(app.db(), QStringLiteral("fzzw"), QStringLiteral("zwmc"));
        m_file->load();
    } catch (const DbError &e) {
        showMessage(this, e.text(), MessageIcon::Critical);
    }
    UCGraphview1->setStr_Label1(QStringLiteral("职员档案管理"));
}

frmjcxxzy::~frmjcxxzy() = default;

ASDConFrmB &frmjcxxzy::bar() const
{
    return *ASDConFrmB1->bar();
}

void frmjcxxzy::layOut()
{
    // The title strip runs across the full width and is 555 twips high.
    UCGraphview1->setGeometry(0, 0, twips(ClientWidth), twips(555));

    const int stripTop = ClientHeight - BottomStrip;
    // The frame runs from 615 down to 45 twips above the bottom strip, so it is 5640 - 615 - 45 =
    // 4980 high. It is created after the fields, so lower() sends it beneath them in the stacking
    // order; without that it would be drawn over them.
    filewindow::sunkenFrame(this, rectTw(FrameLeft, FrameTop, ClientWidth - 2 * FrameLeft, stripTop - FrameTop - 45))
        ->lower();

    auto rowTop = [](int row) { return RowTop + row * RowPitch; };
    auto label = [&](const char16_t *text, int left, int row) {
        auto *l = new QLabel(QString::fromUtf16(text), this);
        l->setGeometry(rectTw(left, rowTop(row), LabelWidth, BoxHeight));
    };
    // A caption and its box, from the caption's left to the box's right edge.
    auto field = [&](const char16_t *caption, QWidget *box, int labelLeft, int boxLeft, int boxRight, int row) {
        label(caption, labelLeft, row);
        box->setGeometry(rectTw(boxLeft, rowTop(row), boxRight - boxLeft, BoxHeight));
    };
    // Two columns of label and field, then rows across the width.
    auto leftField = [&](const char16_t *caption, QWidget *box, int row) {
        // Left boxes stop 120 twips short of the right-hand captions: they run from 1080 to 3110,
        // 2030 wide. Right boxes run from 4160 to 6300, 2140 wide.
        field(caption, box, LabelLeft, BoxLeft, Label2Left - 120, row);
    };
    auto rightField = [&](const char16_t *caption, QWidget *box, int row) {
        field(caption, box, Label2Left, Box2Left, FieldsRight, row);
    };
    auto wideField = [&](const char16_t *caption, QWidget *box, int row) {
        field(caption, box, LabelLeft, BoxLeft, FieldsRight, row);
    };
    leftField(u"工作编号", Text1, 0);
    rightField(u"职员姓名", Text2, 0);
    leftField(u"出生日期", UC_date1, 1);
    rightField(u"部门名称", ComBoXz1, 1);
    leftField(u"工    资", Text11, 2);
    rightField(u"职    务", ComBoXz2, 2);
    leftField(u"奖    金", Text12, 3);
    rightField(u"雇佣日期", UC_date2, 3);
    leftField(u"邮    编", Text13, 4);
    rightField(u"离开日期", UC_date3, 4);
    wideField(u"联系电话", Text9, 5);
    wideField(u"传呼机号", Text10, 6);
    wideField(u"住宅地址", Text5, 7);
    wideField(u"身份证号", Text8, 8);
    label(u"备注", LabelLeft, 9);
    // The note box fills the space from row 9 to 120 twips above the frame's bottom edge:
    // rowTop(9) = 4545 and the bottom is 5475, so it is 930 high.
    const int noteBottom = stripTop - 45 - 120;
    Text3->setGeometry(rectTw(BoxLeft, rowTop(9), FieldsRight - BoxLeft, noteBottom - rowTop(9)));

    // The photo column at the right.
    filewindow::setUpPhotoBox(Picture3, rectTw(PhotoLeft, RowTop, PhotoWidth, PhotoHeight), PicPath,
                              rectTw(PhotoLeft, RowTop + PhotoHeight + 30, PhotoWidth, 600));
    // This row is 690 twips below the photo's bottom (765 + 3075), which clears the 600-high path
    // label. The sex row is at 4530 and the buttons 450 lower, at 4980.
    const int sexTop = RowTop + PhotoHeight + 690;
    auto *sex = new QLabel(QStringLiteral("性    别"), this);
    sex->setGeometry(rectTw(PhotoLeft, sexTop, LabelWidth, BoxHeight));
    Option1[0]->setGeometry(rectTw(PhotoLeft + 1050, sexTop, 900, BoxHeight));
    Option1[1]->setGeometry(rectTw(PhotoLeft + 2050, sexTop, 900, BoxHeight));
    const int buttonsTop = sexTop + 450;
    Command1[0]->setGeometry(rectTw(PhotoLeft, buttonsTop, 1450, 390));
    // The delete button lines up with the photo's right edge: 6495 + 3060 - 1450 = 8105.
    Command1[1]->setGeometry(rectTw(PhotoLeft + PhotoWidth - 1450, buttonsTop, 1450, 390));

    // Bottom strip: the record counter at the right, the record bar below it.
    UCShowPage1->setGeometry(rectTw(ClientWidth - 2880 - 90, stripTop + 45, 2880, 330));
    // Centred by integer division, (9765 - 9630) / 2 = 67, with its bottom 45 twips above the
    // client's bottom.
    ASDConFrmB1->setGeometry(rectTw((ClientWidth - 9630) / 2, ClientHeight - 390 - 45, 9630, 390));

    // Tab order as designed, the record bar last.
    filewindow::chainTabOrder(QList<QWidget *>{Option1[0], Option1[1], ComBoXz2->Combo1(), Text1, Text2, Text5, Text8,
                                               Text9, Text10, Text11, Text12, Text13, ComBoXz1->Combo1(), UC_date3,
                                               UC_date2, UC_date1, Text3, Command1[0], Command1[1]} +
                              filewindow::barButtons(ASDConFrmB1));
}

void frmjcxxzy::showForm()
{
    // The copy is taken before any setter runs, because each setter below fires its widget's
    // change signal and so rewrites the matching form field through the bindings.
    const StaffForm f = m_file->form;
    Text1->setText(f.Text1);
    Text2->setText(f.Text2);
    Text8->setText(f.Text8);
    Text9->setText(f.Text9);
    Text10->setText(f.Text10);
    Text13->setText(f.Text13);
    Text5->setText(f.Text5);
    Text11->setText(f.Text11);
    Text12->setText(f.Text12);
    Text3->setPlainText(f.Text3);
    // Index 0 is 男; checking 女 clears 男 and so sets male to false through its binding.
    Option1[f.male ? 0 : 1]->setChecked(true);
    UC_date1->setDate(f.UC_date1);
    UC_date2->setDate(f.UC_date2);
    UC_date3->setDate(f.UC_date3);
    ComBoXz1->setComBoValue(f.ComBoXz1);
    ComBoXz2->setComBoValue(f.ComBoXz2);
    // The widgets echo their values back into the form; it stays exactly as the file set it.
    m_file->form = f;
    UCShowPage1->setUPageCur(m_file->pageCur());
    UCShowPage1->setUPageSum(m_file->pageSum());
}

void frmjcxxzy::ShowPhoto()
{
    // Redraws Picture3 and its path label from the form's PicPath as the file holds it now.
    filewindow::showPhoto(Picture3, PicPath, m_file->form.PicPath);
}

void frmjcxxzy::setEditing(bool editing)
{
    // Line edits are made read-only rather than disabled, so their text can still be selected and
    // copied.
    for (QLineEdit *e : {Text1, Text2, Text5, Text8, Text9, Text10, Text11, Text12, Text13})
        e->setReadOnly(!editing);
    Text3->setReadOnly(!editing);
    for (OptionalDateField *d : {UC_date1, UC_date2, UC_date3})
        d->setReadOnly(!editing);
    // Buttons and radio buttons have no read-only state, so they are disabled instead; the combos
    // use ComBoXz's own switch.
    Command1[0]->setEnabled(editing);
    Command1[1]->setEnabled(editing);
    Option1[0]->setEnabled(editing);
    Option1[1]->setEnabled(editing);
    ComBoXz1->PComBoEdit(editing);
    ComBoXz2->PComBoEdit(editing);
}

void frmjcxxzy::insertPicture()
{
    // An unset hook counts as a cancelled dialog; the last choice tells the dialog where to open.
    const QString chosen = choosePicture ? choosePicture(this, m_lastPicture) : QString();
    if (chosen.isEmpty())
        return;
    // Remembered only when a file was chosen, so cancelling keeps the previous starting place.
    m_lastPicture = chosen;
    m_file->insertPicture(chosen);
}

void frmjcxxzy::print()
{
    // The printer lives only for this statement: the unique_ptr is a temporary, destroyed after
    // printFixed returns. The file decides which records are printed, and the output goes to
    // preview.
    makePrinter(m_app, this)
        ->printFixed(QStringLiteral("rptlist_zy.rpt"), m_file->printSelection(), PrintDestination::Preview);
}

} // namespace jxc
