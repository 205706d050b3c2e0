#pragma once

#include "masterdata/stafffile.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

struct AppState;
class ComBoXz;
class DocumentPrinter;
class OptionalDateField;
class RecordBarWidget;
class UCGraphview;
class UCShowPage;

// The staff file "职员管理" over JcxxZy (task 职员, tool bar key "ZY"): one member of staff at
// a time through the record bar, department and position from their lookup combos, three dates
// that may be left empty, and a photo. The rules live in StaffFile.
class frmjcxxzy : public QWidget {
    Q_OBJECT
public:
    explicit frmjcxxzy(AppState &app, QWidget *parent = nullptr);
    ~frmjcxxzy() override;

    StaffFile &file() { return *m_file; }
    ASDConFrmB &bar() const;

    // The open-file dialog of 插入图片 (an empty text: cancelled), and the printer of 打印;
    // tests replace them.
    std::function<QString(QWidget *parent, const QString &lastChoice)> choosePicture;
    std::function<std::unique_ptr<DocumentPrinter>(AppState &app, QWidget *owner)> makePrinter;

    UCGraphview *UCGraphview1 = nullptr;
    RecordBarWidget *ASDConFrmB1 = nullptr;
    UCShowPage *UCShowPage1 = nullptr;
    QLineEdit *Text1 = nullptr;            // 工作编号
    QLineEdit *Text2 = nullptr;            // 职员姓名
    QLineEdit *Text11 = nullptr;           // 工资
    QLineEdit *Text12 = nullptr;           // 奖金
    QLineEdit *Text13 = nullptr;           // 邮编
    QLineEdit *Text9 = nullptr;            // 联系电话
    QLineEdit *Text10 = nullptr;           // 传呼机号
    QLineEdit *Text5 = nullptr;            // 住宅地址
    QLineEdit *Text8 = nullptr;            // 身份证号
    QPlainTextEdit *Text3 = nullptr;       // 备注
    OptionalDateField *UC_date1 = nullptr; // 出生日期
    OptionalDateField *UC_date2 = nullptr; // 雇佣日期
    OptionalDateField *UC_date3 = nullptr; // 离开日期
    ComBoXz *ComBoXz1 = nullptr;           // 部门名称
    ComBoXz *ComBoXz2 = nullptr;           // 职务
    QLabel *Picture3 = nullptr;
    QLabel *PicPath = nullptr;
    QRadioButton *Option1[2] = {}; // 男, 女
    QPushButton *Command1[2] = {}; // 插入图片, 删除图片

private:
    void layOut();
    void showForm();
    void ShowPhoto();
    void setEditing(bool editing);
    void insertPicture();
    void print();

    AppState &m_app;
    StaffFile *m_file = nullptr;
    QString m_lastPicture; // the last file chosen in this window, where the dialog opens
};

} // namespace jxc
