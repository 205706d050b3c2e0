#pragma once

#include "core/numberingsettings.h"
#include "core/shownrows.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace jxc {

struct AppState;

// "单据编号设定": the numbering rows of every type code, edited one at a time, plus the system
// prefix and number written to all rows at once. A modeless top-level window; each menu click
// opens another instance.
class FrmFz_DJBH : public QWidget {
    Q_OBJECT
public:
    explicit FrmFz_DJBH(AppState &state, QWidget *parent = nullptr);

    QTreeWidget *tree = nullptr;
    QGroupBox *frame = nullptr;
    QLineEdit *prefixBox = nullptr;   // "  前缀："
    QLineEdit *startBox = nullptr;    // "起始值："
    QLineEdit *currentBox = nullptr;  // "当前值："
    QPushButton *setButton = nullptr; // "设置" / "保存"
    QLineEdit *systemPrefixBox = nullptr;
    QLineEdit *systemNumberBox = nullptr;
    QPushButton *applyButton = nullptr;  // "启用系统值"
    QPushButton *reinitButton = nullptr; // "重新初始化"
    QPushButton *exitButton = nullptr;   // "退出"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showNode(int index);
    void setBoxesEnabled(bool on);
    void setClicked();
    void reinitClicked();
    void applyClicked();
    void showMessage(const QString &text);

    AppState &m_state;
    NumberingSettingsService m_service;
    QList<NumberingRow> m_rows;
    int m_current = -1;
    ShownRows m_shown; // the current row as the boxes show it
};

} // namespace jxc
