/*
 * Builds the 系统重建 window at fixed twip positions and runs the chosen rebuild from it. The three
 * options map in order to ClearDj, ClearDjKeepQc and ClearAll. Command5_Click asks that mode's
 * question, then runs SystemRebuild through runShown, whose progress callback reaches setProgress,
 * which both moves the bar and records each value in progressShown. A completed run accepts the
 * dialog; a refused or failed one resets the bar to 0 and leaves the window open with the same
 * choice.
 */
#include "period/ui/frmfz_sjql.h"

#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "period/ui/periodwindowparts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace jxc {

namespace {

// Draws a one-pixel horizontal strip in `colour` across the parent's full width at `top` twips. It
// reads parent->width(), so it must be called after the parent's size is fixed. Two strips 15
// twips apart, window colour above grey, give an etched separator.
QFrame *makeLine(QWidget *parent, const QColor &colour, int top)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    line->setGeometry(0, twips(top), parent->width(), 1);
    return line;
}

} // namespace

FrmFz_SjQl::FrmFz_SjQl(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("FrmFz_SjQl"));
    setWindowTitle(QStringLiteral("系统重建"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twips(8355), twips(2955));

    m_label = new QLabel(QStringLiteral("重建系统会将数据清理，请根据需要选择下项："), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    QPalette red = m_label->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_label->setPalette(red);
    m_label->setGeometry(rectTw(240, 150, 7800, 300));

    const QString captions[3] = {QStringLiteral("仅留客户、商品、厂商等基础数据"),
                                 QStringLiteral("仅留当月库存期初数和客户、商品、厂商等基础数据"),
                                 QStringLiteral("清理所有数据")};
    const QRect places[3] = {rectTw(480, 510, 7500, 300), rectTw(480, 840, 7500, 420), rectTw(480, 1290, 7500, 300)};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(captions[i], this);
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        m_options[i]->setGeometry(places[i]);
    }
    // Option1 starts checked, so a rebuild with no choice made runs ClearDj.
    m_options[0]->setChecked(true);

    makeLine(this, palette().color(QPalette::Window), 1680);
    makeLine(this, QColor(128, 128, 128), 1695);

    m_rebuild = makeButton(this, QStringLiteral(" 重建系统"), "Command5");
    m_rebuild->setGeometry(rectTw(480, 1920, 1500, 405));
    m_cancel = makeButton(this, QStringLiteral("&C 取消"), "Command2");
    m_cancel->setGeometry(rectTw(6360, 1920, 1500, 405));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(rectTw(0, 2595, 8355, 360));

    connect(m_rebuild, &QPushButton::clicked, this, &FrmFz_SjQl::Command5_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmFz_SjQl::setProgress(int value)
{
    m_progress->setValue(value);
    progressShown.append(value);
    // User input stays excluded so the bar repaints while the rebuild holds the interface thread,
    // and no click gets through meanwhile. With Option1 and three class-5 tables in the catalogue,
    // the values shown are 10, 20, 30, 40, then 100.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmFz_SjQl::Command5_Click()
{
    using Mode = SystemRebuild::Mode;
    const Mode mode = m_options[0]->isChecked()   ? Mode::ClearDj
                      : m_options[1]->isChecked() ? Mode::ClearDjKeepQc
                                                  : Mode::ClearAll;
    if (!askYesNo(this, SystemRebuild::question(mode), true))
        return;
    const auto done = runShown(this, QStringLiteral("重建系统"), [this, mode] {
        return SystemRebuild(m_state).run(mode, [this](int value) { setProgress(value); });
    });
    if (!done) {
        m_progress->setValue(0);
        return;
    }
    accept();
}

} // namespace jxc
