#pragma once

#include "output/printtemplaterepository.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace jxc {

struct AppState;

// The template settings window "打印报表设置" (menu item 打单设置): per document type, make a
// template the default, add one, remove one. Every change is written at once.
class FrmFzPrtSz : public QDialog {
    Q_OBJECT
public:
    explicit FrmFzPrtSz(AppState &app, QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;      // document types
    QListWidget *List2 = nullptr;      // the current type's templates
    QLineEdit *Text1 = nullptr;        // 报表名称
    QLabel *Label1 = nullptr;          // 报表路径
    QPushButton *CmdDefault = nullptr; // 设置首项
    QPushButton *CmdPrinter = nullptr; // 打印设置
    QPushButton *CmdAdd = nullptr;     // 添加报表
    QPushButton *CmdDelete = nullptr;  // 删除报表
    QPushButton *CmdClose = nullptr;   // 关闭

    QString currentType() const { return m_qz; }

protected:
    // The open-file dialog "选择报表"; an empty text when cancelled.
    virtual QString askTemplateFile();
    // An information box without a title of its own.
    virtual void showMessage(const QString &text);
    virtual void setUpPrinter();
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void selectType(int row);
    void listTemplates();
    void selectTemplate(int row);
    void makeDefault();
    void addTemplate();
    void deleteTemplate();

    AppState &m_app;
    PrintTemplateRepository m_repo;
    QList<DocumentTypeRow> m_types;
    QList<PrintTemplateRow> m_templates;
    ShownRows m_templatesShown; // m_templates as read
    QString m_qz;
};

} // namespace jxc
