/*
 * Runs the output bar over a report grid: seven toolbar buttons route through toolbarKey to
 * printing, preview, page settings, the two exports and closing the host window. The owner sets
 * GridPage, Str_BT and Str_Fbt, and every grid command returns at once while GridPage is null.
 * Printing, preview and PDF lay the grid out afresh through layout() from the current m_settings,
 * titles, company name and paper, so a settings change applies to the next command. With Bo_PrtXz
 * on, print and preview first run the page dialog, which may turn the job into a PDF file.
 */
#include "ucpageout.h"

#include "frmfzprint.h"
#include "frmfzprintv.h"
#include "frmfzprtsx.h"
#include "reportprinting.h"
#include "toolglyphs.h"

#include "output/gridexport.h"
#include "output/outputfile.h"
#include "output/outputfolder.h"
#include "output/reporterror.h"
#include "output/reportgrid.h"

#include "controls/ui/hostwindow.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolBar>
#include <QUrl>

namespace jxc {

namespace {

// The bar's minimum height; sizeHint keeps the toolbar's own height when that is taller.
constexpr int BarHeight = 360; // twips

// Shown when a margin box of the page dialog does not read as a number.
const QString BadMargin = QStringLiteral("页边距输入不正确");

// The dialog boxes preset with the margins as plain decimal text.
void presetPage(PageSettingsDialog &dialog, const GridPageSettings &s)
{
    (s.Bo_Bg ? dialog.Option1 : dialog.Option2)->setChecked(true);
    // Option1 is checked when Bo_Bg is set, else Option2.
    dialog.PageTop->setText(QString::number(s.Int_PageTop));
    dialog.PageBottom->setText(QString::number(s.Int_PageBottom));
    dialog.PageLeft->setText(QString::number(s.Int_PageLeft));
    dialog.PageRight->setText(QString::number(s.Int_PageRight));
}

// Each margin box with the settings member it fills, in the order top, bottom, left, right; PrtSet
// stops at the first bad box, so this order decides which margins it keeps.
QList<std::pair<QLineEdit *, qint16 GridPageSettings::*>> marginBoxes(PageSettingsDialog &dialog)
{
    return {{dialog.PageTop, &GridPageSettings::Int_PageTop},
            {dialog.PageBottom, &GridPageSettings::Int_PageBottom},
            {dialog.PageLeft, &GridPageSettings::Int_PageLeft},
            {dialog.PageRight, &GridPageSettings::Int_PageRight}};
}

} // namespace

UCPageOut::UCPageOut(AppState &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(m_toolbar);
    const std::pair<const char *, QString> buttons[] = {
        {"Prt", QStringLiteral("打印")},     {"Pview", QStringLiteral("预览")}, {"CS", QStringLiteral("设置")},
        {"PExcel", QStringLiteral("Excel")}, {"PWord", QStringLiteral("Word")}, {"CX", QStringLiteral("查找")},
        {"Exit", QStringLiteral("关闭")},
    };
    for (const auto &[k, caption] : buttons) {
        const QString key = QString::fromLatin1(k);
        QAction *a = m_toolbar->addAction(toolGlyph(key), caption);
        a->setObjectName(key);
        // The key is the action's object name and its entry in m_actions, by which other code
        // finds a button to enable or disable it.
        m_actions.insert(key, a);
        // The key is captured by value, so each action routes its own key.
        connect(a, &QAction::triggered, this, [this, key] { toolbarKey(key); });
    }
}

QSize UCPageOut::sizeHint() const
{
    return QSize(m_toolbar->sizeHint().width(), std::max(twips(BarHeight), m_toolbar->sizeHint().height()));
}

void UCPageOut::toolbarKey(const QString &key)
{
    if (key == QLatin1String("Prt"))
        PrtGrid();
    else if (key == QLatin1String("Pview"))
        PviewGrid();
    else if (key == QLatin1String("CS"))
        PrtSet();
    else if (key == QLatin1String("PExcel"))
        OutExcel();
    else if (key == QLatin1String("PWord"))
        OutWord();
    else if (key == QLatin1String("Exit"))
        closeHostWindow(this);
    // "CX" (查找) and any other key do nothing.
}

GridPageLayout UCPageOut::layout(GridTarget target)
{
    // With no grid attached, layout works on this empty grid, so callers always get a layout to
    // ask for its problem.
    static const ReportGrid empty;
    // The texts are read at every call, so titles changed in the page dialog appear on the next
    // layout.
    const GridPageTexts texts{.title = Str_BT, .subtitle = Str_Fbt, .company = m_app.Rs_GsXx.GSMC, .today = clock()};
    return GridPageLayout(GridPage ? *GridPage : empty, m_settings, texts, paperTwips(), target);
}

void UCPageOut::PrtGrid()
{
    bool toPdf = false;
    // Cancelling the page dialog or a bad margin ends here without printing.
    if (!GridPage || (m_app.Bo_PrtXz && !runPageDialog(toPdf)))
        return;
    if (toPdf)
        outputPdf();
    else
        print();
}

void UCPageOut::print()
{
    const GridPageLayout pages = layout(GridTarget::Paper);
    if (!pages.problem().isEmpty()) {
        showMessage(pages.problem(), MessageIcon::Exclamation);
        return;
    }
    const QString problem = printPages(pages);
    // A printer that fails is offered as a PDF instead; declining ends with nothing printed.
    if (!problem.isEmpty() && offerPdf(problem))
        outputPdf();
}

bool UCPageOut::outputPdf()
{
    const GridPageLayout pages = layout(GridTarget::Paper);
    if (!pages.problem().isEmpty()) {
        showMessage(pages.problem(), MessageIcon::Exclamation);
        return false;
    }
    // The PDF's proposed name is the current title.
    const QString path = askPdfFile(Str_BT);
    if (path.isEmpty())
        return false;
    const QString problem = savePdf(pages, path);
    if (!problem.isEmpty()) {
        showMessage(problem, MessageIcon::Exclamation);
        return false;
    }
    return true;
}

void UCPageOut::PviewGrid()
{
    bool toPdf = false;
    if (!GridPage || (m_app.Bo_PrtXz && !runPageDialog(toPdf)))
        return;
    if (toPdf) {
        outputPdf();
        return;
    }
    // This layout only checks for a problem before the preview opens; the pages shown are laid out
    // again one by one.
    const QString problem = layout(GridTarget::Preview).problem();
    if (!problem.isEmpty()) {
        showMessage(problem, MessageIcon::Exclamation);
        return;
    }
    // A local modal view: the lambdas capture it by reference and are connected with it as
    // context, so they go with it.
    FrmfzPrintV view(window());
    // Every page is laid out afresh from the grid and the settings as they are now.
    connect(&view, &FrmfzPrintV::BrushView, &view,
            [this, &view](int page) { showPreviewPage(view, layout(GridTarget::Preview), page); });
    // The print key lays out for paper again rather than reusing the preview's layout.
    connect(&view, &FrmfzPrintV::BrushPrint, &view, [this] { print(); });
    connect(&view, &FrmfzPrintV::BrushPdf, &view, [this, &view] {
        // The preview closes only when the PDF was written; a cancelled save dialog or a write
        // failure leaves it open.
        if (outputPdf())
            view.close();
    });
    view.load();
    runPreview(view);
}

bool UCPageOut::runPageDialog(bool &toPdf)
{
    FrmFzPrtSx dialog(m_app, window());
    presetPage(dialog, m_settings);
    dialog.Text1->setText(Str_BT);
    dialog.Text2->setText(Str_Fbt);
    runDialog(dialog);
    if (!dialog.Bo_OK)
        return false;
    // Margins go into a copy: with top "10" and bottom "x", the message shows and m_settings, the
    // titles and toPdf stay as they were.
    GridPageSettings next = m_settings;
    for (const auto &[box, member] : marginBoxes(dialog)) {
        const std::optional<qint16> mm = marginFromText(box->text());
        if (!mm) {
            showMessage(BadMargin, MessageIcon::Exclamation);
            return false;
        }
        next.*member = *mm;
    }
    next.Bo_Bg = dialog.Option1->isChecked();
    m_settings = next;
    Str_BT = dialog.Text1->text();
    Str_Fbt = dialog.Text2->text();
    // toPdf is set only here, so the caller's false stands when the dialog is cancelled.
    toPdf = dialog.toPdf;
    return true;
}

void UCPageOut::PrtSet()
{
    FrmfzPrint dialog(window());
    presetPage(dialog, m_settings);
    runDialog(dialog);
    // Without a grid the dialog still runs, but nothing chosen in it is kept.
    if (!dialog.Bo_OK || !GridPage)
        return;
    // Size, bold, italic, underline and strikethrough, then the name.
    const QFont sample = dialog.TextFont->font();
    // Only the attributes below are copied onto the grid's current font; anything else it holds
    // remains.
    QFont f = GridPage->font();
    f.setPointSizeF(sample.pointSizeF());
    f.setBold(sample.bold());
    f.setItalic(sample.italic());
    f.setUnderline(sample.underline());
    f.setStrikeOut(sample.strikeOut());
    f.setFamily(sample.family());
    GridPage->setFont(f);
    emit gridFontChanged();
    // Unlike runPageDialog, settings change in place: with a bad left margin, top and bottom are
    // stored and left and right are not.
    m_settings.Bo_Bg = dialog.Option1->isChecked();
    // The margins are taken in order; one that is no number ends the transfer there, silently.
    for (const auto &[box, member] : marginBoxes(dialog)) {
        const std::optional<qint16> mm = marginFromText(box->text());
        if (!mm)
            return;
        m_settings.*member = *mm;
    }
}

void UCPageOut::OutExcel()
{
    exportTo(QStringLiteral(".xlsx"), &writeGridXlsx);
}

void UCPageOut::OutWord()
{
    // The Word key writes an OpenDocument text file, .odt, through writeGridOdt.
    exportTo(QStringLiteral(".odt"), &writeGridOdt);
}

void UCPageOut::exportTo(const QString &suffix, bool (*write)(const ReportGrid &, OutputFile &))
{
    // An export that cannot be written ends without a message and leaves nothing; one that is
    // written stays in the documents folder for the operator, who is told where when no program
    // shows it.
    if (!GridPage)
        return;
    QString path;
    try {
        // The file is named from the title in the output folder, and commit runs only after write
        // returns true.
        OutputFile file(outputFolder(), outputFileName(Str_BT), suffix);
        if (!write(*GridPage, file))
            return;
        file.commit();
        path = file.path();
    } catch (const ReportError &) {
        return;
    }
    // Only when nothing opened the file is the operator told its path, with native separators.
    if (!openExport(path))
        showMessage(QStringLiteral("本机没有能打开该文件的程序，报表已保存在：%1").arg(QDir::toNativeSeparators(path)),
                    MessageIcon::Information);
}

void UCPageOut::runDialog(QDialog &dialog)
{
    // exec blocks until the dialog closes; callers then read Bo_OK.
    dialog.exec();
}

void UCPageOut::runPreview(FrmfzPrintV &view)
{
    view.showModal();
}

QString UCPageOut::printPages(const PageSource &pages)
{
    return printReport(pages, m_app);
}

QString UCPageOut::askPdfFile(const QString &name)
{
    return choosePdfFile(window(), name);
}

bool UCPageOut::offerPdf(const QString &problem)
{
    return offerPdfInstead(window(), problem);
}

QSize UCPageOut::paperTwips()
{
    return programPaperTwips(m_app);
}

bool UCPageOut::openExport(const QString &path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's launcher starts whether or not a program is registered for the kind and only
    // then finds none, so the association is asked first where the tool for it is there.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        // The kind by the name the export was given, without reading the file.
        const QMimeType kind = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), kind.name()});
        // An empty answer means no default program, so the file is not opened and the caller shows
        // its path; a query that fails, crashes or passes 5 seconds falls through to openUrl.
        if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit &&
            query.readAllStandardOutput().trimmed().isEmpty())
            return false;
    }
#endif
    // The result decides whether exportTo shows the saved path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void UCPageOut::showMessage(const QString &text, MessageIcon icon)
{
    // Every message of the bar is parented to its top-level window.
    jxc::showMessage(window(), text, icon);
}

} // namespace jxc
