#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace jxc {

// The key help "收款机操作提示" of the till (F2): the till's keys in a fixed list, and a button
// that closes it. Selecting a line does nothing.
class FrmXs_PosHelp : public QDialog {
    Q_OBJECT
public:
    explicit FrmXs_PosHelp(QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr; // &C 关闭
};

} // namespace jxc
