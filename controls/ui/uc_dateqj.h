#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace jxc {

struct AppState;
class UpDownButtons;

// 会计期间: a year box and a period box, each with up-down buttons, offered as the period code
// str_kjq (the year followed by the two-digit period: 2004 and 9 give 200409). Starts on the
// open period of the settings cache.
class UC_DateQJ : public QWidget {
    Q_OBJECT
public:
    explicit UC_DateQJ(const AppState &app, QWidget *parent = nullptr);

    QString str_kjq;

    // Shows a period: the year as given, the period's number without leading zeros.
    void showPeriod(const QString &year, int number);

    QLineEdit *Text1() const { return m_year; }
    QLineEdit *Text2() const { return m_period; }
    UpDownButtons *UpDown1() const { return m_yearUpDown; }
    UpDownButtons *UpDown2() const { return m_periodUpDown; }

private:
    QLineEdit *m_year;
    QLineEdit *m_period;
    UpDownButtons *m_yearUpDown;
    UpDownButtons *m_periodUpDown;
};

// Two small arrow buttons that step a box's number by one within a range and write it back.
class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    UpDownButtons(QLineEdit *buddy, int minimum, int maximum, QWidget *parent = nullptr);
    void stepBy(int steps);

private:
    QLineEdit *m_buddy;
    int m_min;
    int m_max;
};

} // namespace jxc
