/*
 * The month-end window. It shows the warning and the stored period set-up in a disabled frame, and
 * 确认 runs MonthEndClosing::close on the shown boxes through runShown. A completed closing goes to
 * finish: the closed and next period codes are put on the control, the tidy dialog runs modally,
 * and the window closes and is deleted. When runShown reports a move that may have been done, 确认
 * is disabled and m_step watches the server. Its read callback shows the fresh set-up through
 * showPeriods, which enables 确认 again. Its done callback ends the window through finish, as a
 * normal closing would.
 */
#include "period/ui/frmfzglyj.h"

#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "period/booksenabling.h"
#include "period/monthendclosing.h"
#include "period/ui/frmfzglclearzb.h"
#include "period/ui/periodwindowparts.h"
#include "period/ui/uc_datekjq.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

namespace jxc {

const QString Frmfzglyj::WarningText =
    QStringLiteral(" 注意：              ") +
    QStringLiteral(" 结转之前一定要核对库存无误，方可结转，因为结转以后的资料不可更改；") +
    QStringLiteral(" 如果您不想手工核对库存，您可通过《数据修正》系统将会自动根据单据核对库存，并自动修正数据。");

Frmfzglyj::Frmfzglyj(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("Frmfzglyj"));
    setWindowTitle(QStringLiteral("月结"));
    // Both 取消 and finish call close, which deletes the window and, with it, m_step and its watch.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twips(7650), twips(4485));

    m_warning = makeNotesBox(this, WarningText);
    QFont warningFont(QStringLiteral("楷体_GB2312"));
    warningFont.setPointSizeF(14.25);
    warningFont.setBold(true);
    m_warning->setFont(warningFont);
    m_warning->setGeometry(rectTw(120, 120, 2160, 4140));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setGeometry(rectTw(2400, 360, 4920, 2400));
    m_periods = new UC_DateKJQ(m_frame);
    m_periods->move(0, 0);
    // Shown only: nothing can be typed or stepped here.
    m_frame->setEnabled(false);

    m_cancel = makeButton(this, QStringLiteral("&C 取消"), "Command2");
    m_cancel->setGeometry(rectTw(4560, 3900, 1260, 405));
    m_ok = makeButton(this, QStringLiteral("&O 确认"), "Command1");
    m_ok->setGeometry(rectTw(5940, 3900, 1260, 405));

    connect(m_ok, &QPushButton::clicked, this, &Frmfzglyj::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);

    // The stored period rows are read once here; later they are refreshed only through
    // showPeriods.
    m_periods->Brush(PeriodSettings(m_state.db()));
    // Focus starts on 取消, so the closing needs a deliberate press of 确认.
    m_cancel->setFocus();
}

void Frmfzglyj::Command1_Click()
{
    // runShown fills this only when the error is OutcomeUnknown; after any other end it stays
    // empty.
    std::optional<PeriodMove> mayBeDone;
    const auto outcome = runShown(
        this, QStringLiteral("月结"), [this] { return MonthEndClosing(m_state).close(m_periods->boxes()); },
        &mayBeDone);
    if (mayBeDone) {
        // The period shown may be gone: nothing is closed from here until the window shows it.
        m_ok->setEnabled(false);
        m_step.find(*mayBeDone);
        return;
    }
    // A refusal or a failure has already been shown by runShown, and the window stays open.
    if (!outcome)
        return;
    finish(outcome->LCurQj, outcome->LNextQj);
}

void Frmfzglyj::finish(int closed, int next)
{
    m_periods->LCurQj = closed;
    m_periods->LNextQj = next;
    // The tidy dialog runs before close, so the window lives until the operator dismisses it.
    ShowClearZb();
    close();
}

void Frmfzglyj::showPeriods(const PeriodBoxes &stored)
{
    m_periods->Brush(stored);
    // This runs on the GUI side, from the callable that m_step's read returned.
    m_ok->setEnabled(true);
}

void Frmfzglyj::ShowClearZb()
{
    FrmfzglClearZb dialog(m_state, this);
    dialog.exec();
}

} // namespace jxc
