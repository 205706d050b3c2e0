#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace jxc {

// What the page dialog "打印页面" and the print settings dialog "打印设置" share: the style
// options in the frame "报表样式", the four margin boxes in the frame "页边距", the buttons
// 确定 and 取消 and the flag Bo_OK. The caller presets the fields, shows the dialog modally and
// reads the fields back only when Bo_OK is true (确定); 取消 and the close box leave it false.
// The dialog checks nothing: margin texts come back as typed. Enter and Esc do nothing special.
class PageSettingsDialog : public QDialog {
    Q_OBJECT
public:
    bool Bo_OK = false;

    QRadioButton *Option1 = nullptr; // 表格, selected when the dialog is made
    QRadioButton *Option2 = nullptr; // 简报
    QLineEdit *PageTop = nullptr;
    QLineEdit *PageBottom = nullptr;
    QLineEdit *PageLeft = nullptr;
    QLineEdit *PageRight = nullptr;
    QGroupBox *FrameYBJ = nullptr;   // 页边距
    QGroupBox *FrameYS = nullptr;    // 报表样式
    QPushButton *Command1 = nullptr; // 确定
    QPushButton *Command2 = nullptr; // 取消
    QPushButton *Command3 = nullptr; // the dialog's own third button

protected:
    // `size` is the dialog's size in twips; the subclass places the frames and the buttons.
    PageSettingsDialog(const QString &caption, QSize size, QWidget *parent);
    // Puts the margin boxes (615 wide) at `boxLeft` and their labels at `labelLeft` inside the
    // margin frame, one under the other at `tops`.
    void placeMargins(int boxLeft, int labelLeft, const int (&tops)[4]);
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_labels[4] = {};
};

} // namespace jxc
