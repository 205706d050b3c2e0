#pragma once

#include "output/ui/pagesettingsdialog.h"

namespace jxc {

struct AppState;

// The page dialog "打印页面", shown before every print and preview of a report grid while the
// setting 打印状态板 is on: title, header line, style and margins for this output, and the key
// "打印设置" to the printer set-up dialog "Page Setup", whose choice becomes the program's
// printer (the desktop's default printer is never changed). The key "输出为 PDF 文件" ends it
// as 确定 does (Bo_OK) and asks for the pages in a PDF file instead (toPdf), which needs no
// printer.
class FrmFzPrtSx : public PageSettingsDialog {
    Q_OBJECT
public:
    explicit FrmFzPrtSx(AppState &app, QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;    // 标题
    QLineEdit *Text2 = nullptr;    // 表头, the subtitle
    QPushButton *CmdPdf = nullptr; // 输出为 PDF 文件
    bool toPdf = false;            // ended with 输出为 PDF 文件

private:
    AppState &m_app;
};

} // namespace jxc
