#pragma once

#include "output/reportdata.h"

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace jxc {

struct AppState;
class FrmfzPrintV;
class PageSource;
class ReportDocument;

enum class PrintDestination { Printer, Preview, Pdf };

// A printer set to the program's printer (the program-wide choice, else the desktop's default),
// its origin at the paper's corner; null when there is none, with `problem` saying so ("本机没有
// 安装打印机，不能打印。" or the chosen printer gone). Whatever prints (grid reports, the till)
// takes its printer here.
std::unique_ptr<QPrinter> openProgramPrinter(const AppState &app, QString *problem);

// The paper of the program's printer in twips, portrait or landscape as it is set; A4 upright
// (11906 × 16838) when there is no printer. Grid reports are cut into pages of this size.
QSize programPaperTwips(const AppState &app);

// Prints every page, as one job, on the program's printer (the program-wide choice, else the
// desktop's default). Returns an empty text when the job went out, else the message to show: no
// printer installed, the chosen printer gone, or a printer that would not start.
QString printReport(const PageSource &pages, const AppState &app);

// Shows the pages in a maximised modal preview; its print key prints on the program's printer
// and reports a failure in a message box; its PDF key writes them to a PDF file chosen in the
// save dialog, `pdfName` (else the pages' title) offered as the file's name.
void previewReport(const PageSource &pages, const AppState &app, QWidget *parent, const QString &pdfName = QString());

// The save dialog "输出为 PDF 文件", for the file that takes the place of the printer: it opens in
// the documents folder on `name`.pdf (numbered when the folder has that file already) and asks
// before replacing a file the operator picks. The chosen path; empty when cancelled.
QString choosePdfFile(QWidget *parent, const QString &name);

// The message of a print that did not go out (`problem`, with the exclamation icon) and the way
// out a PDF file gives: the keys "输出为 PDF 文件" and "确定". True when the operator chose the
// PDF file.
bool offerPdfInstead(QWidget *parent, const QString &problem);

// Writes every page, as the printer would get them, to the PDF file `path`. Returns an empty
// text when it was written, else the message naming the file.
QString savePdf(const PageSource &pages, const QString &path);

// Puts page `page` (from 1, held within the pages) into the preview's picture and tells the
// preview the page counts: what a preview owner does on BrushView.
void showPreviewPage(FrmfzPrintV &view, const PageSource &pages, int page);

// The printer set-up dialog "Page Setup": the printer chosen there becomes the program's
// printer for every later print. With no printer installed it says so and changes nothing.
void choosePrinter(AppState &app, QWidget *parent);

// The printer dialog of choosePrinter on `printer`, modal over `parent`: true when the operator
// chose a printer there. It offers the installed printers only, no printing into a file.
bool runPrinterDialog(QPrinter &printer, QWidget *parent);

// The print command of a window that prints its current record through a template.
//
//   Goods and customer files, the four trade documents (the type code decides the templates):
//       DocumentPrinter(app, this).printByType("XS", {"Xs_xsd", "XSDH", number});
//   Staff and supplier files (a fixed template, shown in the preview):
//       DocumentPrinter(app, this).printFixed("rptlist_zy.rpt", {"JcxxZy", "GZBH", code});
//
// With the setting 打印状态板 on (Bo_PrtXz), printByType lets the operator choose a template and
// print, preview or write a PDF file in the print dialog; otherwise the type's default template
// goes straight to the printer. A printer that cannot print says so and offers the PDF file
// instead. A PDF file is offered the template's name and the record's key ("销货单 XS0000001").
// Every failure is shown in a message box naming the file or the type code; the window stays as
// it was.
class DocumentPrinter {
public:
    DocumentPrinter(AppState &app, QWidget *owner) : m_app(app), m_owner(owner) {}
    virtual ~DocumentPrinter() = default;

    void printByType(const QString &code, const RecordSelection &selection);
    void printFixed(const QString &fileName, const RecordSelection &selection,
                    PrintDestination destination = PrintDestination::Preview);
    // Fills one template file and sends it to the printer, the preview or a PDF file. True when
    // it ran (false too when the PDF's save dialog was cancelled).
    bool run(const QString &templatePath, const RecordSelection &selection, PrintDestination destination);

protected:
    // The print dialog for `code`: returns its Int_PrtFs and sets `path` to its Str_PrtName.
    virtual int askTemplate(const QString &code, QString &path);
    virtual void preview(const ReportDocument &doc);
    virtual QString print(const ReportDocument &doc);
    // The PDF file's save dialog: the chosen path, empty when cancelled.
    virtual QString askPdfFile(const QString &name);
    // The printer's message with the PDF file offered instead: true when it was chosen.
    virtual bool offerPdf(const QString &problem);
    // A failure: an exclamation box without a title of its own.
    virtual void showMessage(const QString &text);

private:
    // Asks for the file and writes the pages there; true when written.
    bool toPdf(const ReportDocument &doc);

    AppState &m_app;
    QWidget *m_owner;
    QString m_pdfName; // the name a PDF file of the record being printed is offered
};

} // namespace jxc
