#pragma once

#include "period/periodsettings.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace jxc {

class UpDownButtons;

// The period set-up control: the first period of the books (year and month), the interval, the
// closing-day offset, the open period (locked) and the range of the first period in dark blue.
//
// Host protocol: the enabling window calls IniBank when it loads and hands boxes() to
// BooksEnabling on 确认; the closing window calls Brush when it loads, shows the control
// disabled and hands boxes() to MonthEndClosing, then sets LCurQj and LNextQj from its outcome.
class UC_DateKJQ : public QWidget {
    Q_OBJECT
public:
    explicit UC_DateKJQ(QWidget *parent = nullptr);

    // The defaults for enabling the books, from `today`.
    void IniBank(const QDate &today = QDate::currentDate());
    // The boxes from the stored period rows.
    void Brush(const PeriodSettings &settings);
    // The same, from the boxes read from them already (PeriodSettings::Brush).
    void Brush(const PeriodBoxes &stored);
    PeriodBoxes boxes() const;

    // After a closing: the codes of the period just closed and of the new open one; 0 before.
    int LCurQj = 0;
    int LNextQj = 0;

    QLineEdit *Text1() const { return m_firstYear; }
    QLineEdit *Text2() const { return m_firstMonth; }
    QLineEdit *Text3() const { return m_offset; }
    QLineEdit *Text4() const { return m_openYear; }
    QLineEdit *Text5() const { return m_interval; }
    QLineEdit *Text6() const { return m_openMonth; }
    UpDownButtons *UpDown1() const { return m_upDown[0]; }
    UpDownButtons *UpDown2() const { return m_upDown[1]; }
    UpDownButtons *UpDown3() const { return m_upDown[2]; }
    UpDownButtons *UpDown4() const { return m_upDown[3]; }
    QLabel *Str_LabelRq() const { return m_range; }

private:
    void setBoxes(const PeriodBoxes &boxes);
    void ShowRange();

    QLineEdit *m_firstYear = nullptr;
    QLineEdit *m_firstMonth = nullptr;
    QLineEdit *m_offset = nullptr;
    QLineEdit *m_openYear = nullptr;
    QLineEdit *m_interval = nullptr;
    QLineEdit *m_openMonth = nullptr;
    UpDownButtons *m_upDown[4] = {};
    QLabel *m_range = nullptr;
};

} // namespace jxc
