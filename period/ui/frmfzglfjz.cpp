/*
 * Builds the 反结帐 window, a top-level widget deleted when it closes, and runs ClosingReversal from
 * it. FjzRun calls Fjz, which runs the reversal for the period in m_shown through runShown and
 * sorts the end into Done, NotDone or Unsure. Unsure hands over to m_step, which reads the open
 * period once the server answers and calls showPeriod, or closes the window when the uncertain
 * reversal proves done. m_shown is set only by showPeriod, and it pins every later reversal to the
 * period displayed.
 */
#include "period/ui/frmfzglfjz.h"

#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "period/booksenabling.h"
#include "period/closingreversal.h"
#include "period/ui/periodwindowparts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace jxc {

FrmFzglfjz::FrmFzglfjz(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("FrmFzglfjz"));
    setWindowTitle(QStringLiteral("反结帐"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twips(9330), twips(2715));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(rectTw(360, 360, 8600, 600));

    QFont buttons(QStringLiteral("宋体"));
    buttons.setPointSizeF(10.5);
    m_ok = makeButton(this, QStringLiteral("确定(&O)"), "Command1");
    m_ok->setFont(buttons);
    m_ok->setGeometry(rectTw(6240, 1920, 1260, 405));
    m_cancel = makeButton(this, QStringLiteral("取消(&C)"), "Command2");
    m_cancel->setFont(buttons);
    m_cancel->setGeometry(rectTw(7680, 1920, 1260, 405));

    connect(m_ok, &QPushButton::clicked, this, &FrmFzglfjz::FjzRun);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

QString FrmFzglfjz::periodText(int code)
{
    if (code == 0)
        return QStringLiteral("当前会计期间无效");
    // The year is code / 100 and the month code % 100, so 200412 gives 2004年12月.
    return QStringLiteral("当前会计期间：%1年%2月").arg(code / 100).arg(code % 100);
}

void FrmFzglfjz::FjzRun()
{
    m_label->setText(QStringLiteral("开始反结帐 ......"));
    m_ok->setEnabled(false);
    // Painted before the reversal, which holds the interface thread while it runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::optional<PeriodMove> mayBeDone;
    const End end = Fjz(mayBeDone);
    if (end == End::Unsure) {
        findPeriod(mayBeDone);
        // Returns with 确定 still disabled; only showPeriod enables it again, once the period is
        // known.
        return;
    }
    m_ok->setEnabled(true);
    if (end == End::Done) {
        close();
        return;
    }
    // Restores the text of the period in m_shown, or an empty label while no period has been shown
    // yet.
    if (m_shown)
        m_label->setText(periodText(*m_shown));
    else
        m_label->clear();
}

FrmFzglfjz::End FrmFzglfjz::Fjz(std::optional<PeriodMove> &mayBeDone)
{
    PeriodOutcome last;
    const bool done = runShown(
                          this, QStringLiteral("反结帐"),
                          [this, &last] {
                              // The outcome is kept so that a refusal because the period moved can
                              // be told apart from any other refusal.
                              last = ClosingReversal(m_state).run(m_shown);
                              return last;
                          },
                          &mayBeDone)
                          .has_value();
    if (done)
        return End::Done;
    // In either case the open period is read again: the reversal may have committed, or another
    // workstation changed the period in m_shown.
    if (mayBeDone || last.refusal == ClosingReversal::PeriodChanged)
        return End::Unsure;
    return End::NotDone;
}

void FrmFzglfjz::findPeriod(const std::optional<PeriodMove> &mayBeDone)
{
    m_ok->setEnabled(false);
    m_label->setText(QStringLiteral("正在读取当前会计期间 ......"));
    if (mayBeDone)
        m_step.find(*mayBeDone);
    else
        m_step.show();
}

void FrmFzglfjz::showPeriod(int code)
{
    m_shown = code;
    m_label->setText(periodText(code));
    m_ok->setEnabled(true);
}

} // namespace jxc
