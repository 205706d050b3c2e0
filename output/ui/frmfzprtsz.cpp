/*
 * Builds the template settings window at fixed twip-based positions and keeps two lists in step.
 * Choosing a document type in List1 stores its code in m_qz and reads that type's templates into
 * m_templates and List2. Choosing a template fills the name box and the path label. 设置首项, 添加报表 and
 * 删除报表 write through m_repo at once and then read the templates again, so List2 shows what is
 * stored. A DbError from any of those three actions is caught by one wrapper that shows its text
 * and rereads the list.
 */
#include "frmfzprtsz.h"

#include "reportprinting.h"

#include "core/appstate.h"
#include "core/recordchanged.h"
#include "core/ui/changedelsewhere.h"
#include "core/ui/columnlimit.h"
#include "core/ui/filedialog.h"
#include "core/ui/listclick.h"
#include "core/ui/messagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace jxc {

namespace {

// Converts twips to pixels at 15 twips to a pixel, rounded to the nearest; for example 8340 twips
// gives 556 pixels and 4740 gives 316.
int px(int twips)
{
    return int(std::lround(twips / 15.0));
}

} // namespace

FrmFzPrtSz::FrmFzPrtSz(AppState &app, QWidget *parent) : QDialog(parent), m_app(app), m_repo(app.db())
{
    setWindowTitle(QStringLiteral("打印报表设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(8340), px(4740));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    setFont(font);

    List1 = new QListWidget(this);
    List1->setGeometry(px(195), px(270), px(2325), px(4200));
    List2 = new QListWidget(this);
    List2->setGeometry(px(2550), px(270), px(4065), px(3480));
    auto *nameLabel = new QLabel(QStringLiteral("报表名称:"), this);
    nameLabel->setGeometry(px(2595), px(3810), px(1035), px(315));
    Text1 = new QLineEdit(this);
    Text1->setGeometry(px(3630), px(3810), px(3000), px(315));
    // The name box is bound to the column PrintSM of SysFzDjPrint through limitToColumn, so what
    // can be typed follows that column.
    limitToColumn(Text1, app.db(), QStringLiteral("SysFzDjPrint"), QStringLiteral("PrintSM"));
    auto *pathLabel = new QLabel(QStringLiteral("报表路径:"), this);
    pathLabel->setGeometry(px(2595), px(4170), px(1035), px(315));
    Label1 = new QLabel(this);
    Label1->setGeometry(px(3660), px(4170), px(3000), px(525));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label shows the whole path even when it is longer than one line.
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // All five keys share one column at x 6945 and one size of 1200 × 360 twips. autoDefault is
    // off so that giving a key the focus does not make it the default key for Enter.
    auto button = [&](const QString &caption, int top) {
        auto *b = new QPushButton(caption, this);
        b->setGeometry(px(6945), px(top), px(1200), px(360));
        b->setAutoDefault(false);
        return b;
    };
    CmdDefault = button(QStringLiteral("设置首项"), 555);
    CmdPrinter = button(QStringLiteral("打印设置"), 1035);
    CmdAdd = button(QStringLiteral("添加报表"), 1935);
    CmdDelete = button(QStringLiteral("删除报表"), 2415);
    CmdClose = button(QStringLiteral("关闭"), 3705);

    // A click on a type lists its templates; a click on a template fills the name box and the path
    // label.
    onListClick(List1, [this](const QModelIndex &type) { selectType(type.row()); });
    onListClick(List2, [this](const QModelIndex &entry) { selectTemplate(entry.row()); });
    // A database failure (the file locked by another workstation past the wait) is shown, and
    // the lists are read again so that they show what is stored.
    auto guarded = [this](void (FrmFzPrtSz::*action)()) {
        // The returned slot runs the member action and catches only DbError. 打印设置 and 关闭 are
        // connected without it.
        return [this, action] {
            try {
                (this->*action)();
            } catch (const DbError &e) {
                showMessage(e.text());
                listTemplates();
            }
        };
    };
    connect(CmdDefault, &QPushButton::clicked, this, guarded(&FrmFzPrtSz::makeDefault));
    connect(CmdPrinter, &QPushButton::clicked, this, &FrmFzPrtSz::setUpPrinter);
    connect(CmdAdd, &QPushButton::clicked, this, guarded(&FrmFzPrtSz::addTemplate));
    connect(CmdDelete, &QPushButton::clicked, this, guarded(&FrmFzPrtSz::deleteTemplate));
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::close);

    // Filling the lists in the constructor means they are ready before the window is first shown.
    load();
}

void FrmFzPrtSz::load()
{
    m_types = m_repo.documentTypes();
    List1->clear();
    for (const DocumentTypeRow &t : m_types)
        List1->addItem(t.BHMC);
    // Choosing the first shows it, as a click does.
    if (!m_types.isEmpty())
        List1->setCurrentRow(0);
}

void FrmFzPrtSz::selectType(int row)
{
    // The name and path are cleared before the range check, so a row of −1, as when the list is
    // emptied, leaves them blank. m_qz then keeps the previous type.
    Text1->clear();
    Label1->clear();
    if (row < 0 || row >= m_types.size())
        return;
    m_qz = m_types[row].QZ;
    listTemplates();
}

void FrmFzPrtSz::listTemplates()
{
    // Besides the rows, the repository records in m_templatesShown the rows as read. makeDefault
    // hands these back so that a change made elsewhere can be detected.
    m_templates = m_repo.templates(m_qz, &m_templatesShown);
    List2->clear();
    // A type without templates leaves List2 empty with no current row, so later actions on List2
    // find row −1.
    if (m_templates.isEmpty())
        return;
    for (const PrintTemplateRow &t : m_templates)
        List2->addItem(t.PrintSM);
    List2->setCurrentRow(0);
}

void FrmFzPrtSz::selectTemplate(int row)
{
    Text1->clear();
    Label1->clear();
    if (row < 0 || row >= m_templates.size())
        return;
    // The description as stored: no blank is added, so making a template the default with the
    // name box untouched keeps its description as it was.
    Text1->setText(m_templates[row].PrintSM);
    // The stored file name is joined to the report folder and shown with native separators. For
    // example, a folder "C:/app/rpt" and a PrintName of "xs.rpt" show as "C:\app\rpt\xs.rpt" on
    // Windows.
    Label1->setText(QDir::toNativeSeparators(QDir(m_app.reportDir()).filePath(m_templates[row].PrintName)));
}

void FrmFzPrtSz::makeDefault()
{
    // Works on List2's current row, not on a typed name; an empty list gives −1 and nothing is
    // written.
    const int row = List2->currentRow();
    if (row < 0 || row >= m_templates.size())
        return;
    try {
        // The text in the name box goes with the file name, so editing it before 设置首项 also changes
        // the stored description.
        m_repo.makeDefault(m_qz, m_templates[row].PrintName, Text1->text(), m_templatesShown);
    } catch (const RecordChanged &e) {
        // A RecordChanged is reported with a callback that rereads the list, so the user then sees
        // the stored rows.
        showChangedElsewhere(this, e.text(), [this] { listTemplates(); });
        return;
    }
    listTemplates();
}

void FrmFzPrtSz::addTemplate()
{
    // A name is required first, before the file dialog opens.
    if (Text1->text().isEmpty()) {
        showMessage(QStringLiteral("请先输入报表名称"));
        return;
    }
    const QString chosen = askTemplateFile();
    // Only the file name is kept, without its folder; the path is rebuilt from the report folder
    // when shown or used. A cancelled dialog gives an empty name and ends here.
    const QString fileName = QFileInfo(chosen).fileName();
    if (fileName.isEmpty())
        return;
    if (m_qz.isEmpty())
        return;
    // The list is reread only when the repository reports Added; any other result leaves List2 as
    // it was.
    if (m_repo.add(m_qz, Text1->text(), fileName) == PrintTemplateRepository::AddResult::Added)
        listTemplates();
}

void FrmFzPrtSz::deleteTemplate()
{
    const int row = List2->currentRow();
    // Nothing selected, including an empty list, gets a message instead of a delete.
    if (row < 0 || row >= m_templates.size() || List2->count() == 0) {
        showMessage(QStringLiteral("请选择报表"));
        return;
    }
    // The row is removed by type and file name, and the list is then reread.
    m_repo.remove(m_qz, m_templates[row].PrintName);
    listTemplates();
}

QString FrmFzPrtSz::askTemplateFile()
{
    // Opens in the report folder with a filter for *.rpt files.
    return FileDialog::openFileName(this, QStringLiteral("选择报表"), m_app.reportDir(),
                                    QStringLiteral("所有文件 (*.rpt)"));
}

void FrmFzPrtSz::showMessage(const QString &text)
{
    MessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, this);
    box.exec();
}

void FrmFzPrtSz::setUpPrinter()
{
    choosePrinter(m_app, this);
}

void FrmFzPrtSz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window is centred on the primary screen each time it is shown. With no screen, the
    // window keeps its position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace jxc
