/*
 * Builds the 整理帐本 window, which asks before deleting the ledger rows whose quantities are all
 * zero. 是 runs ClearZb: both buttons are disabled, the bar steps to 50 and 75, and
 * MonthEndClosing::ClearZb deletes on the interface thread. On success 100 is shown and the dialog
 * is accepted; a DbError is shown with its step text and icon, and the dialog is rejected.
 */
#include "period/ui/frmfzglclearzb.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/failuretext.h"
#include "period/monthendclosing.h"
#include "period/ui/periodwindowparts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace jxc {

const QString FrmfzglClearZb::Question =
    QStringLiteral("是否清理帐本，如果选择是，系统自动将数据为零的商品从帐本中删除?");

FrmfzglClearZb::FrmfzglClearZb(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("FrmfzglClearZb"));
    setWindowTitle(QStringLiteral("整理帐本"));
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    setFont(f);
    setFixedSize(twips(7875), twips(2430));

    m_label = new QLabel(Question, this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setGeometry(rectTw(240, 180, 7380, 600));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(rectTw(240, 900, 7380, 300));

    m_no = makeButton(this, QStringLiteral("&N 否"), "Command2");
    m_no->setGeometry(rectTw(4800, 1500, 1260, 405));
    m_yes = makeButton(this, QStringLiteral("&Y 是"), "Command1");
    m_yes->setGeometry(rectTw(6240, 1500, 1260, 405));

    connect(m_yes, &QPushButton::clicked, this, &FrmfzglClearZb::ClearZb);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    m_yes->setFocus();
}

void FrmfzglClearZb::setProgress(int value)
{
    m_progress->setValue(value);
    progressShown.append(value);
    // Painted before the delete, which holds the interface thread while it runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmfzglClearZb::ClearZb()
{
    m_label->setText(QStringLiteral("帐本正在清理中........"));
    // Both buttons stay disabled to the end, because every path out of ClearZb closes the window
    // and nothing re-enables them.
    m_yes->setEnabled(false);
    m_no->setEnabled(false);
    // Two steps are shown before the delete starts; after success progressShown reads 50, 75, 100.
    setProgress(50);
    setProgress(75);
    try {
        MonthEndClosing::ClearZb(m_state.db());
    } catch (const DbError &e) {
        showMessage(this, stepFailureText(QStringLiteral("整理帐本失败："), e), stepFailureIcon(e));
        reject();
        return;
    }
    setProgress(100);
    accept();
}

} // namespace jxc
