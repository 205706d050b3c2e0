/*
 * Builds the 修正数据 window and runs StockRepair from it. Command1_Click shows a working text,
 * disables 开始修正, and runs the repair through runShown with setProgress as its progress callback.
 * It then either accepts the dialog or puts the label and bar back as they were when the window
 * opened.
 */
#include "period/ui/frmfz_sjxz.h"

#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "period/stockrepair.h"
#include "period/ui/periodwindowparts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace jxc {

const QString Frmfz_SJXZ::Advice = QStringLiteral("修正数据前，请先将数据备份");

Frmfz_SJXZ::Frmfz_SJXZ(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("Frmfz_SJXZ"));
    setWindowTitle(QStringLiteral("修正数据"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twips(9240), twips(3195));

    m_label = new QLabel(Advice, this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(rectTw(360, 360, 8520, 300));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(rectTw(360, 960, 8520, 300));

    m_start = makeButton(this, QStringLiteral("开始修正"), "Command1");
    m_start->setGeometry(rectTw(360, 2280, 1260, 405));
    m_quit = makeButton(this, QStringLiteral("退出"), "Command2");
    m_quit->setGeometry(rectTw(7620, 2280, 1260, 405));

    connect(m_start, &QPushButton::clicked, this, &Frmfz_SJXZ::Command1_Click);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Frmfz_SJXZ::setProgress(int value)
{
    m_progress->setValue(value);
    progressShown.append(value);
    // The repair reports 10, 20, 60 and 100, so after a completed run progressShown reads those
    // values in order; user input stays excluded while the bar repaints.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Frmfz_SJXZ::Command1_Click()
{
    m_label->setText(QStringLiteral("开始修正 ......"));
    // Disabled before events are processed, so a second click cannot start another repair while
    // this one runs; processEvents paints the new label first.
    m_start->setEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool done = SJXZ();
    m_start->setEnabled(true);
    if (done) {
        accept();
        return;
    }
    // Everything was rolled back: the window is as it opened.
    m_label->setText(Advice);
    m_progress->setValue(0);
}

bool Frmfz_SJXZ::SJXZ()
{
    // An empty runShown result means the repair was refused or failed, and its message has already
    // been shown.
    return runShown(this, QStringLiteral("修正数据"),
                    [this] { return StockRepair(m_state).SJXZ([this](int value) { setProgress(value); }); })
        .has_value();
}

} // namespace jxc
