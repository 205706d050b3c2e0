/*
 * Carries a report from the choice of template to paper, preview or PDF. DocumentPrinter picks a
 * template and a destination. It asks with FrmfzPrtxz when Bo_PrtXz is set and uses the type's
 * default template otherwise. It then prepares a ReportDocument through ReportService and routes
 * it to printReport, previewReport or savePdf. A failed print can become a PDF through
 * offerPdfInstead. Printing goes through openProgramPrinter, which uses AppState::printerName, and
 * choosePrinter sets only that name. Problems come back as message texts, where empty means
 * success.
 */
#include "reportprinting.h"

#include "frmfzprintv.h"
#include "frmfzprtxz.h"
#include "pagepicture.h"

#include "output/outputfolder.h"
#include "output/reportdocument.h"
#include "output/reporterror.h"
#include "output/reportoutput.h"
#include "output/reportservice.h"
#include "output/twipssurface.h"

#include "core/appstate.h"
#include "core/ui/filedialog.h"
#include "core/ui/messagebox.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <cmath>

namespace jxc {

namespace {

const QString NoPrinter = QStringLiteral("本机没有安装打印机，不能打印。");

void warn(QWidget *parent, const QString &text)
{
    MessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

// The printer to use, or the message saying why there is none.
QString findPrinter(const AppState &app, QPrinterInfo &info)
{
    // No printer installed at all is reported first, before any stored name is looked up.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return NoPrinter;
    // A stored name that is no longer installed is reported, not silently replaced by another
    // printer.
    if (!app.printerName.isEmpty()) {
        info = QPrinterInfo::printerInfo(app.printerName);
        if (info.isNull())
            return QStringLiteral("找不到打印机“%1”，请在打印设置中重新选择打印机。").arg(app.printerName);
        return QString();
    }
    // With no stored name, the system default is used, then the first installed printer. The list
    // is known to be non-empty from the first check.
    info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        info = QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().constFirst());
    return QString();
}

} // namespace

std::unique_ptr<QPrinter> openProgramPrinter(const AppState &app, QString *problem)
{
    QPrinterInfo info;
    const QString why = findPrinter(app, info);
    if (problem)
        *problem = why;
    if (!why.isEmpty())
        return nullptr;
    // Full-page mode makes the painter's origin the paper's corner rather than the printable
    // area's.
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setFullPage(true);
    return printer;
}

QSize programPaperTwips(const AppState &app)
{
    const std::unique_ptr<QPrinter> printer = openProgramPrinter(app, nullptr);
    if (!printer)
        return QSize(11906, 16838);
    // A point is 20 twips.
    const QSizeF points = printer->pageLayout().fullRectPoints().size();
    // For example, a page 612 points wide gives 612 × 20 = 12240 twips.
    return QSize(int(std::lround(points.width() * 20)), int(std::lround(points.height() * 20)));
}

QString printReport(const PageSource &doc, const AppState &app)
{
    QString problem;
    const std::unique_ptr<QPrinter> printer = openProgramPrinter(app, &problem);
    if (!printer)
        return problem;
    const QSizeF paper = doc.paperSize();
    // A wider-than-tall paper is given upright with Landscape orientation and no margins. For
    // example, 300 × 200 mm becomes a 200 × 300 mm page turned to landscape.
    const bool landscape = paper.width() > paper.height();
    printer->setPageLayout(QPageLayout(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Millimeter),
                                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    printer->setDocName(doc.title());
    const QString name = printer->printerName();
    QPainter painter;
    // Each failure message names the printer that was used.
    if (!painter.begin(printer.get()))
        return QStringLiteral("打印机“%1”不能开始打印。").arg(name);
    PainterSurface surface(painter);
    for (int i = 0; i < doc.pageCount(); ++i) {
        // A new page is started before each page after the first; a failure there stops the print
        // with a message.
        if (i > 0 && !printer->newPage())
            return QStringLiteral("打印机“%1”打印时出错。").arg(name);
        doc.paintPage(surface, i);
    }
    if (!painter.end())
        return QStringLiteral("打印机“%1”打印时出错。").arg(name);
    return QString();
}

void showPreviewPage(FrmfzPrintV &view, const PageSource &pages, int page)
{
    // At least 1 across keeps the division below from dividing by zero.
    const int across = std::max(pages.pagesAcross(), 1);
    if (pages.pageCount() > 0) {
        // Pages are numbered from 1 and clamped. With 5 pages, a request for 0 shows index 0 and a
        // request for 9 shows index 4.
        const int index = std::clamp(page, 1, pages.pageCount()) - 1;
        const qreal dpr = view.devicePixelRatioF();
        // The page is rendered at 96 × dpr dots per inch and tagged with dpr, so it shows at its
        // logical size and stays sharp on high-DPI screens.
        QImage image = renderReportPage(pages, index, 96 * dpr);
        image.setDevicePixelRatio(dpr);
        view.PictureView()->setPage(image);
    }
    view.setPageCs(across);
    // Rows are pageCount / across in whole numbers; for example, 6 pages at 3 across give 2 rows.
    view.setPageRs(pages.pageCount() / across);
}

void previewReport(const PageSource &doc, const AppState &app, QWidget *parent, const QString &pdfName)
{
    FrmfzPrintV view(parent);
    // The lambdas capture doc, app and view by reference. They run only while showModal is running
    // inside this function.
    QObject::connect(&view, &FrmfzPrintV::BrushView, &view, [&](int page) { showPreviewPage(view, doc, page); });
    // True when the pages went into a PDF file.
    auto toPdf = [&] {
        // The suggested file name is pdfName, or the document's title when pdfName is empty.
        const QString path = choosePdfFile(&view, pdfName.isEmpty() ? doc.title() : pdfName);
        if (path.isEmpty())
            return false;
        const QString problem = savePdf(doc, path);
        if (!problem.isEmpty())
            warn(&view, problem);
        return problem.isEmpty();
    };
    QObject::connect(&view, &FrmfzPrintV::BrushPrint, &view, [&] {
        const QString problem = printReport(doc, app);
        // Only a failed print offers a PDF. The preview stays open whether the print succeeds,
        // fails or turns into a PDF.
        if (!problem.isEmpty() && offerPdfInstead(&view, problem))
            toPdf();
    });
    QObject::connect(&view, &FrmfzPrintV::BrushPdf, &view, [&] {
        // Only a PDF that was written closes the preview; a cancel or a failure keeps it open.
        if (toPdf())
            view.close();
    });
    view.load();
    view.showModal();
}

QString choosePdfFile(QWidget *parent, const QString &name)
{
    const QString folder = outputFolder();
    FileDialog dialog(parent, QStringLiteral("输出为 PDF 文件"), folder, QStringLiteral("PDF 文件 (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The dialog opens in the output folder with the name from unusedPath preselected; the .pdf
    // suffix is added when typed without it.
    dialog.selectFile(QFileInfo(unusedPath(folder, outputFileName(name), QStringLiteral(".pdf"))).fileName());
    // A cancel, or no file chosen, gives an empty text, which the callers treat as nothing to
    // write.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool offerPdfInstead(QWidget *parent, const QString &problem)
{
    MessageBox box(QMessageBox::Warning, QString(), problem, QMessageBox::NoButton, parent);
    QPushButton *pdf = box->addButton(QStringLiteral("输出为 PDF 文件"), QMessageBox::ActionRole);
    // 确定 is the default key, so Enter does not choose the PDF. The result is true only when the
    // PDF key was clicked.
    box->setDefaultButton(box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole));
    box.exec();
    return box.clickedButton() == pdf;
}

QString savePdf(const PageSource &pages, const QString &path)
{
    try {
        // A ReportError becomes its text; other exceptions are not caught here.
        writeReportPdf(pages, path);
    } catch (const ReportError &e) {
        return e.text();
    }
    return QString();
}

void choosePrinter(AppState &app, QWidget *parent)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        warn(parent, NoPrinter);
        return;
    }
    QPrinterInfo info;
    // The result is ignored: when the stored name is not found, the dialog starts from the system
    // default instead.
    findPrinter(app, info);
    QPrinter printer(info.isNull() ? QPrinterInfo::defaultPrinter() : info);
    if (!runPrinterDialog(printer, parent))
        return;
    // Only a native printer with a name is stored, so a cancelled or non-native choice leaves the
    // setting as it was.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        app.printerName = printer.printerName();
}

bool runPrinterDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Page Setup"));
    // Only a printer is chosen here: a file to print into would be opened by Qt to see whether it
    // can be written, the database's file too, which would drop the locks SQLite holds on it.
    // PDF files are written by 输出为 PDF 文件.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

void DocumentPrinter::printByType(const QString &code, const RecordSelection &selection)
{
    QString path;
    PrintDestination destination = PrintDestination::Printer;
    if (m_app.Bo_PrtXz) {
        // 0 from the dialog, meaning nothing selected or nothing confirmed, ends without printing.
        const int choice = askTemplate(code, path);
        if (choice == 0)
            return;
        destination = choice == 1   ? PrintDestination::Printer
                      : choice == 2 ? PrintDestination::Preview
                                    : PrintDestination::Pdf;
    } else {
        try {
            // Without the dialog, the type's default template goes to the printer. A ReportError
            // is shown and nothing is printed.
            path = ReportService(m_app).defaultTemplate(code);
        } catch (const ReportError &e) {
            showMessage(e.text());
            return;
        }
    }
    run(path, selection, destination);
}

void DocumentPrinter::printFixed(const QString &fileName, const RecordSelection &selection,
                                 PrintDestination destination)
{
    // The file name is resolved to a template path; run's result is not used.
    run(ReportService(m_app).templatePath(fileName), selection, destination);
}

bool DocumentPrinter::run(const QString &templatePath, const RecordSelection &selection, PrintDestination destination)
{
    try {
        const ReportDocument doc = ReportService(m_app).prepare(templatePath, selection);
        // The suggested PDF name is the title plus the trimmed selection value. For example, title
        // "Sales" and value " 42 " give "Sales 42"; an empty value gives just the title.
        const QString key = selection.value.toString().trimmed();
        m_pdfName = key.isEmpty() ? doc.title() : doc.title() + u' ' + key;
        if (destination == PrintDestination::Preview) {
            preview(doc);
            // A preview counts as done whatever happens inside it.
            return true;
        }
        if (destination == PrintDestination::Pdf)
            return toPdf(doc);
        const QString problem = print(doc);
        if (problem.isEmpty())
            return true;
        // After a failed print, the result is true only when the user picks the PDF and it is
        // written.
        return offerPdf(problem) && toPdf(doc);
    } catch (const ReportError &e) {
        showMessage(e.text());
    } catch (const DbError &e) {
        showMessage(e.text());
    }
    // Reached only after a ReportError or DbError has been shown.
    return false;
}

int DocumentPrinter::askTemplate(const QString &code, QString &path)
{
    FrmfzPrtxz dialog(m_app, m_owner);
    dialog.Str_QZ = code;
    dialog.load();
    // exec's result is not used; Int_PrtFs alone tells what was chosen, and it stays 0 when the
    // dialog is cancelled.
    dialog.exec();
    path = dialog.Str_PrtName;
    return dialog.Int_PrtFs;
}

void DocumentPrinter::preview(const ReportDocument &doc)
{
    previewReport(doc, m_app, m_owner, m_pdfName);
}

bool DocumentPrinter::toPdf(const ReportDocument &doc)
{
    const QString path = askPdfFile(m_pdfName);
    // An empty path means the save dialog was cancelled, which counts as not done.
    if (path.isEmpty())
        return false;
    const QString problem = savePdf(doc, path);
    if (!problem.isEmpty()) {
        showMessage(problem);
        return false;
    }
    return true;
}

QString DocumentPrinter::askPdfFile(const QString &name)
{
    return choosePdfFile(m_owner, name);
}

bool DocumentPrinter::offerPdf(const QString &problem)
{
    return offerPdfInstead(m_owner, problem);
}

QString DocumentPrinter::print(const ReportDocument &doc)
{
    return printReport(doc, m_app);
}

void DocumentPrinter::showMessage(const QString &text)
{
    warn(m_owner, text);
}

} // namespace jxc
