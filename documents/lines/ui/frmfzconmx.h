#pragma once

#include "documents/lines/columnsetup.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace jxc {

// "商品信息栏设置": which listed columns of a document type are shown and where Enter stops.
class FrmfzConMx : public QDialog {
    Q_OBJECT
public:
    // Rs_Lm: the layout rows of the grid's document type, in LM order.
    explicit FrmfzConMx(const QList<ColumnLayout> &Rs_Lm, QWidget *parent = nullptr);

    // True after 确定.
    bool Bo_Save = false;
    // The layout with the marks as the operator left them.
    QList<ColumnLayout> layout() const { return m_setup.applyTo(m_rsLm); }

    QTableWidget *MSFlexGrid1;
    QPushButton *Command1; // 确定
    QPushButton *Command2; // 取消

private:
    void showMarks();
    void clicked(int row, int column);

    QList<ColumnLayout> m_rsLm;
    ColumnSetup m_setup;
};

} // namespace jxc
