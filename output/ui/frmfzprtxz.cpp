/*
 * Builds the print dialog and turns the user's choice into two outputs. Str_PrtName is set
 * whenever List1's current row changes, and Int_PrtFs is set only by confirm. The caller sets
 * Str_QZ and calls load before exec. load fills List1 from the template repository and selects the
 * first row, which sets the path through currentRowChanged. 确定 or a double click maps the radio
 * buttons to 1, 2 or 3. 取消 and the close box leave Int_PrtFs as it was, 0 for a new dialog.
 */
#include "frmfzprtxz.h"

#include "core/appstate.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cmath>

namespace jxc {

namespace {

// Used both for the dialog's width and to stretch the PDF choice to the right edge: 6615 − 4545 =
// 2070 twips.
constexpr int WidthTwips = 6615;

int px(int twips)
{
    return int(std::lround(twips / 15.0));
}

QFont songti(double points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    return f;
}

} // namespace

FrmfzPrtxz::FrmfzPrtxz(AppState &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("打印对话框"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Wider than the list and the two keys need, for the caption of the PDF choice.
    setFixedSize(px(WidthTwips), px(3255));
    setFont(songti(9));

    List1 = new QListWidget(this);
    List1->setFont(songti(10.5));
    List1->setGeometry(px(105), px(180), px(4080), px(3000));
    Option1[0] = new QRadioButton(QStringLiteral("打印"), this);
    Option1[1] = new QRadioButton(QStringLiteral("预览"), this);
    Option1[2] = new QRadioButton(QStringLiteral("输出为 PDF 文件"), this);
    Option1[0]->setGeometry(px(4545), px(525), px(1200), px(300));
    Option1[1]->setGeometry(px(4545), px(915), px(1200), px(300));
    Option1[2]->setGeometry(px(4545), px(1305), px(WidthTwips - 4545), px(300));
    // 打印 starts selected, so confirming without touching the options gives Int_PrtFs 1.
    Option1[0]->setChecked(true);
    Command1 = new QPushButton(QStringLiteral("确定(&O)"), this);
    Command2 = new QPushButton(QStringLiteral("取消(&C)"), this);
    Command1->setGeometry(px(4515), px(1875), px(1200), px(360));
    Command2->setGeometry(px(4515), px(2460), px(1200), px(360));
    for (QWidget *w :
         {static_cast<QWidget *>(Option1[0]), static_cast<QWidget *>(Option1[1]), static_cast<QWidget *>(Option1[2]),
          static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command2)})
        w->setFont(songti(10.5));
    // Neither key becomes the default key when focused, so Enter does not confirm by itself.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(List1, &QListWidget::currentRowChanged, this, &FrmfzPrtxz::select);
    connect(List1, &QListWidget::itemDoubleClicked, this, &FrmfzPrtxz::confirm);
    connect(Command1, &QPushButton::clicked, this, &FrmfzPrtxz::confirm);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmfzPrtxz::load()
{
    m_rows = PrintTemplateRepository(m_app.db()).templates(Str_QZ);
    List1->clear();
    // With no templates, List1 stays empty and Str_PrtName keeps its value (empty for a new
    // dialog), so confirm then gives 0.
    if (m_rows.isEmpty())
        return;
    for (const PrintTemplateRow &row : m_rows)
        List1->addItem(row.PrintSM);
    List1->setCurrentRow(0);
}

void FrmfzPrtxz::select(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The full path is built in the report folder, for example "xs.rpt" becomes the report folder
    // joined with "xs.rpt".
    Str_PrtName = QDir(m_app.reportDir()).filePath(m_rows[row].PrintName);
}

void FrmfzPrtxz::confirm()
{
    // With no template selected the dialog still closes as accepted, but reports 0 whatever option
    // is chosen.
    if (Str_PrtName.isEmpty())
        Int_PrtFs = 0;
    else
        Int_PrtFs = Option1[0]->isChecked() ? 1 : Option1[1]->isChecked() ? 2 : 3;
    accept();
}

void FrmfzPrtxz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace jxc
