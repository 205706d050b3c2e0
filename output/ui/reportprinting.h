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

enum class PrintDestination { Printer, Preview };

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
// and reports a failure in a message box.
void previewReport(const PageSource &pages, const AppState &app, QWidget *parent);

// Puts page `page` (from 1, held within the pages) into the preview's picture and tells the
// preview the page counts: what a preview owner does on BrushView.
void showPreviewPage(FrmfzPrintV &view, const PageSource &pages, int page);

// The printer set-up dialog "Page Setup": the printer chosen there becomes the program's
// printer for every later print. With no printer installed it says so and changes nothing.
void choosePrinter(AppState &app, QWidget *parent);

// The print command of a window that prints its current record through a template.
//
//   Goods and customer files, the four trade documents (the type code decides the templates):
//       DocumentPrinter(app, this).printByType("XS", {"Xs_xsd", "XSDH", number});
//   Staff and supplier files (a fixed template, shown in the preview):
//       DocumentPrinter(app, this).printFixed("rptlist_zy.rpt", {"JcxxZy", "GZBH", code});
//
// With the setting 打印状态板 on (Bo_PrtXz), printByType lets the operator choose a template and
// print or preview in the print dialog; otherwise the type's default template goes straight to
// the printer. Every failure is shown in a message box naming the file or the type code; the
// window stays as it was.
class DocumentPrinter {
public:
    DocumentPrinter(AppState &app, QWidget *owner) : m_app(app), m_owner(owner) {}
    virtual ~DocumentPrinter() = default;

    void printByType(const QString &code, const RecordSelection &selection);
    void printFixed(const QString &fileName, const RecordSelection &selection,
                    PrintDestination destination = PrintDestination::Preview);
    // Fills one template file and sends it to the printer or the preview. True when it ran.
    bool run(const QString &templatePath, const RecordSelection &selection, PrintDestination destination);

protected:
    // The print dialog for `code`: returns its Int_PrtFs and sets `path` to its Str_PrtName.
    virtual int askTemplate(const QString &code, QString &path);
    virtual void preview(const ReportDocument &doc);
    virtual QString print(const ReportDocument &doc);
    // A failure: an exclamation box without a title of its own.
    virtual void showMessage(const QString &text);

private:
    AppState &m_app;
    QWidget *m_owner;
};

} // namespace jxc
