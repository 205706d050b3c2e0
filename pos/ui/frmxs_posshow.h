#pragma once

#include <QDialog>

class QLabel;

namespace jxc {

// The amount window: frameless, maximised and modal, the amount due, paid and change in very
// large type. The first key pressed closes it: Enter (either key) sets Bo_JS and raises JSLSD,
// whose handler settles the sale while the window still shows; any other key, a lone Shift,
// Ctrl or Alt included, clears Bo_JS.
class FrmXs_PosShow : public QDialog {
    Q_OBJECT
public:
    explicit FrmXs_PosShow(QWidget *parent = nullptr);

    bool Bo_JS = false;

    QLabel *Label1 = nullptr; // 应收金额：
    QLabel *Label2 = nullptr; // the amount due
    QLabel *Label3 = nullptr; // 付款金额：
    QLabel *Label4 = nullptr; // the amount paid
    QLabel *Label5 = nullptr; // 找赎金额：
    QLabel *Label6 = nullptr; // the change

    // Shows the window maximised and waits for its key.
    void showModal();

signals:
    void JSLSD();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace jxc
