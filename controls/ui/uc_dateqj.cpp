/*
 * Builds the accounting-period row: a year box and a period box between fixed labels, each stepped
 * by its own UpDownButtons. Each box's textChanged recomputes str_kjq from both boxes' texts
 * through kjqAfterYearChange or kjqAfterPeriodChange. So str_kjq follows every edit, every step
 * and every showPeriod call. The constructor connects those handlers before it writes the start
 * values from the settings cache, which fills str_kjq at once.
 */
#include "controls/ui/uc_dateqj.h"

#include "controls/datevalues.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/valuehelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace jxc {

UpDownButtons::UpDownButtons(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_min(minimum), m_max(maximum)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The up button (step 1) is built first and the down button second, so the up arrow sits on
    // top in the vertical layout.
    for (int step : {1, -1}) {
        auto *b = new QToolButton(this);
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        // The buttons take no focus, so a click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(b, &QToolButton::clicked, this, [this, step] { stepBy(step); });
        layout->addWidget(b);
    }
}

void UpDownButtons::stepBy(int steps)
{
    // Steps from the number shown in the box.
    const double shown = std::floor(ValNumber(m_buddy->text()));
    const int next = int(std::clamp<double>(shown + steps, m_min, m_max));
    m_buddy->setText(QString::number(next));
}

UC_DateQJ::UC_DateQJ(const AppState &app, QWidget *parent)
    : QWidget(parent), m_year(new QLineEdit(this)), m_period(new QLineEdit(this)),
      m_yearUpDown(new UpDownButtons(m_year, 1, 9999, this)), m_periodUpDown(new UpDownButtons(m_period, 1, 99, this))
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    setFont(f);
    // 会计期间：[year]年度 第 [period] 期, laid out by the font so the period box sits in its gap.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    const QFontMetrics fm(f);
    m_year->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00000")) + 6);
    m_period->setFixedWidth(fm.horizontalAdvance(QStringLiteral("000")) + 6);
    for (UpDownButtons *b : {m_yearUpDown, m_periodUpDown})
        b->setFixedWidth(twips(255));
    row->addWidget(new QLabel(QStringLiteral("会计期间："), this));
    row->addWidget(m_year);
    row->addWidget(m_yearUpDown);
    row->addWidget(new QLabel(QStringLiteral("年度 第"), this));
    row->addWidget(m_period);
    row->addWidget(m_periodUpDown);
    row->addWidget(new QLabel(QStringLiteral("期"), this));
    row->addStretch();
    // The designed twips act as a floor, and the height and width grow to whatever the font's
    // layout needs.
    setFixedHeight(std::max(twips(405), sizeHint().height()));
    setMinimumWidth(std::max(twips(3585), sizeHint().width()));

    connect(m_year, &QLineEdit::textChanged, this,
            [this](const QString &year) { str_kjq = kjqAfterYearChange(year, m_period->text()); });
    connect(m_period, &QLineEdit::textChanged, this,
            [this](const QString &period) { str_kjq = kjqAfterPeriodChange(m_year->text(), period); });
    m_year->setText(app.Str_CurNd);
    m_period->setText(QLocale::c().toString(ValNumber(app.Str_CurQj), 'g', QLocale::FloatingPointShortest));
}

void UC_DateQJ::showPeriod(const QString &year, int number)
{
    m_year->setText(year);
    m_period->setText(QString::number(number));
}

} // namespace jxc
