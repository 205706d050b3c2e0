#pragma once

#include "output/gridpagelayout.h"
#include "output/gridpagesettings.h"

#include "core/messageicon.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QDialog;
class QToolBar;

namespace jxc {

struct AppState;
class FrmfzPrintV;
class OutputFile;
class PageSource;
class ReportGrid;

// The output bar along the top of every report window: prints the window's report grid (on the
// printer or into a PDF file), previews it page by page, lets the user change the page settings
// and the print font, exports it to a workbook or a text document, and closes the window.
//
// Host protocol (ReportWindow does it for its hosts), in any order, before any command:
//   bar->GridPage = &grid;           // by reference: each command reads the grid as it then is
//   bar->Str_BT = title;             // printed centred at the top of every page
//   bar->Str_Fbt = subtitle;         // optional; the line under the title
// The page settings (style, margins 10/20/10/10 mm) belong to the bar, start at their defaults
// with it and change only through 确定 in the page dialog or the settings dialog. While the
// setting 打印状态板 is on (Bo_PrtXz), 打印 and 预览 first show the page dialog. 设置 also
// changes the grid's font; the bar then emits gridFontChanged so that the view shows it.
//
// A PDF file takes the printer's place, with the pages the printer would get, from the page
// dialog's key and from the preview's, and from the message of a printer that cannot print; it
// needs no printer. The exports and the PDF files go to the user's documents folder, named after
// the title (outputfolder.h).
//
// Tool bar keys, compared exactly: "Prt" 打印, "Pview" 预览, "CS" 设置, "PExcel" Excel, "PWord"
// Word, "CX" 查找 (does nothing), "Exit" 关闭 (closes the host window).
class UCPageOut : public QWidget {
    Q_OBJECT
public:
    explicit UCPageOut(AppState &app, QWidget *parent = nullptr);

    ReportGrid *GridPage = nullptr;
    QString Str_BT;
    QString Str_Fbt;
    // Today's date for the footer; tests fix it.
    std::function<QDate()> clock = [] { return QDate::currentDate(); };

    const GridPageSettings &settings() const { return m_settings; }

    void toolbarKey(const QString &key);
    QAction *toolAction(const QString &key) const { return m_actions.value(key); }

    // The pages as the current settings cut them, for paper or for the preview.
    GridPageLayout layout(GridTarget target);

    QSize sizeHint() const override;

signals:
    void gridFontChanged();

protected:
    // What meets the outside world, replaced by tests: showing a dialog modally, running the
    // preview window, the printer, the paper size, opening an exported file, a message.
    virtual void runDialog(QDialog &dialog);
    virtual void runPreview(FrmfzPrintV &view);
    // Empty when the job went out, else the message to show.
    virtual QString printPages(const PageSource &pages);
    // The PDF file's save dialog, offered `name`: the chosen path, empty when cancelled.
    virtual QString askPdfFile(const QString &name);
    // The message of a printer that could not print, with the PDF file offered instead: true
    // when it was chosen.
    virtual bool offerPdf(const QString &problem);
    virtual QSize paperTwips();
    // Hands an exported file to the program the desktop opens its kind with; false when there is
    // none.
    virtual bool openExport(const QString &path);
    virtual void showMessage(const QString &text, MessageIcon icon);

private:
    void PrtGrid();
    void PviewGrid();
    void PrtSet();
    void OutExcel();
    void OutWord();
    // The page dialog; true when it ended with 确定 or 输出为 PDF 文件 (`toPdf`) and its margins
    // were numbers.
    bool runPageDialog(bool &toPdf);
    void print();
    // The pages as the printer would get them into a PDF file; true when it was written.
    bool outputPdf();
    void exportTo(const QString &suffix, bool (*write)(const ReportGrid &, OutputFile &));

    AppState &m_app;
    GridPageSettings m_settings;
    QToolBar *m_toolbar = nullptr;
    QHash<QString, QAction *> m_actions;
};

} // namespace jxc
