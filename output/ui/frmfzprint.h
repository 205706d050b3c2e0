#pragma once

#include "output/ui/pagesettingsdialog.h"

#include <QFont>

#include <optional>

class QCheckBox;

namespace jxc {

// The print settings dialog "打印设置" of the output bar's key 设置: style, margins and the font
// the report grid is shown and printed in. The sample box TextFont starts in the dialog's own
// font, 宋体 9 pt regular, whatever the grid's font is; 字体设置 changes it. The boxes 表名 and
// 行号 are there but nothing reads them.
class FrmfzPrint : public PageSettingsDialog {
    Q_OBJECT
public:
    explicit FrmfzPrint(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;    // 表名
    QCheckBox *Check1 = nullptr;   // 行号
    QLineEdit *TextFont = nullptr; // the sample "衡川软件ABC123"

    // What 字体设置 does with the font the font dialog reports: the sample takes its name,
    // size, bold, italic and strikethrough, never its underline.
    void takeFont(const QFont &chosen);

protected:
    // The font dialog, without its effects; nothing when it is cancelled (the sample stays).
    virtual std::optional<QFont> chooseFont(const QFont &current);
};

} // namespace jxc
