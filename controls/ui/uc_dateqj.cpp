#include "controls/ui/uc_dateqj.h"

#include "controls/datevalues.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/valuehelpers.h"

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
    for (int step : {1, -1}) {
        auto *b = new QToolButton(this);
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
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
    setFixedSize(twips(3585), twips(405));
    const int boxH = twips(405) - 4;
    auto *label = new QLabel(QStringLiteral("会计期间："), this);
    label->setGeometry(twips(30), 0, twips(1005) - twips(30), height());
    m_year->setGeometry(twips(1005), 2, twips(540), boxH);
    m_yearUpDown->setGeometry(twips(1515), 2, twips(255), boxH);
    auto *label2 = new QLabel(QStringLiteral("年度 第       期"), this);
    label2->setGeometry(twips(1785), 0, twips(3585) - twips(1785), height());
    m_period->setGeometry(twips(2550), 2, twips(375), boxH);
    m_periodUpDown->setGeometry(twips(2895), 2, twips(255), boxH);
    m_period->raise();
    m_periodUpDown->raise();

    connect(m_year, &QLineEdit::textChanged, this,
            [this](const QString &year) { str_kjq = kjqAfterYearChange(year, m_period->text()); });
    connect(m_period, &QLineEdit::textChanged, this,
            [this](const QString &period) { str_kjq = kjqAfterPeriodChange(m_year->text(), period); });
    m_year->setText(app.Str_CurNd);
    m_period->setText(QLocale::c().toString(ValNumber(app.Str_CurQj), 'g', QLocale::FloatingPointShortest));
}

} // namespace jxc
