#pragma once

#include "output/printtemplaterepository.h"

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;

// The print dialog "打印对话框": lists the templates of one document type and returns the
// chosen template's path with the choice between printing, previewing and writing a PDF file
// (which needs no printer).
//
//     FrmfzPrtxz dlg(app, this);
//     dlg.Str_QZ = "XS";
//     dlg.load();
//     dlg.exec();
//     if (dlg.Int_PrtFs != 0) … dlg.Str_PrtName …
class FrmfzPrtxz : public QDialog {
    Q_OBJECT
public:
    explicit FrmfzPrtxz(AppState &app, QWidget *parent = nullptr);

    QString Str_QZ;      // in: the type code whose templates are listed
    int Int_PrtFs = 0;   // out: 0 nothing to do, 1 打印, 2 预览, 3 输出为 PDF 文件
    QString Str_PrtName; // out: full path of the selected template, empty while none is selected

    // Lists the type's templates and selects the first.
    void load();

    QListWidget *List1 = nullptr;
    QRadioButton *Option1[3] = {};   // 打印, 预览, 输出为 PDF 文件
    QPushButton *Command1 = nullptr; // 确定(&O)
    QPushButton *Command2 = nullptr; // 取消(&C)

protected:
    void showEvent(QShowEvent *event) override;

private:
    void select(int row);
    void confirm();

    AppState &m_app;
    QList<PrintTemplateRow> m_rows;
};

} // namespace jxc
