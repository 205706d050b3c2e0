#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace jxc {

class Database;

// The boxes of the period set-up control as text, as the operator or a fill left them.
struct PeriodBoxes {
    QString Text1; // year of the first period of the books
    QString Text2; // its month
    QString Text3; // closing-day offset in days
    QString Text5; // period interval in months (the range display only)
    QString Text4; // year of the open period (shown locked)
    QString Text6; // month of the open period (shown locked)
};

// What moving the open period on did: the codes of the period just closed and of the new open
// one, or the refusal to show (then nothing was written).
struct PeriodStep {
    std::optional<QString> refusal;
    int LCurQj = 0;
    int LNextQj = 0;
};

// Stepping the open period back one month: the code of the reopened period and the first and
// last day of the period left, or the refusal to show (then nothing was written).
struct PeriodBack {
    std::optional<QString> refusal;
    int code = 0;
    int leftCode = 0; // the code of the period left
    QDate leftStart;
    QDate leftEnd;
};

// The period rows of SYSFZXX behind the period set-up control: 当前会计期, 启用会计期, 结帐日期,
// 会计期间隔 and the four posting-sequence rows. Rows are found by SYSID and edited in place;
// a missing row is skipped, never created.
//
// SaveSz and YJ write and must run inside the caller's transaction, which also reloads nothing:
// the caller reloads the settings cache (Ini_SysXx) after its commit.
class PeriodSettings {
public:
    static const QString InvalidSetup;  // "会计期间设置无效"
    static const QString InvalidOpen;   // "当前会计期间无效，不能结转"
    static const QString PeriodChanged; // "会计期间已改变，请重新打开月结窗口"
    static const QString InvalidReopen; // "当前会计期间无效，不能反结帐"
    static const QString StartPeriod;   // "当前会计期间为启用期间，不能反结帐"

    explicit PeriodSettings(Database &db);

    // The defaults for enabling the books: the year and month of `today`, offset 0, interval
    // 1; the open-period boxes empty.
    static PeriodBoxes IniBank(const QDate &today);
    // The boxes filled from the stored rows (numbers in plain digits, an empty field empty).
    PeriodBoxes Brush() const;
    // The range of the first period as the boxes set it up (see RangeText).
    static QString ShowRange(const PeriodBoxes &boxes);

    // InvalidSetup unless every one of year, month, offset and interval reads as a whole
    // number, the year lies in 1000-9999, the month in 1-12, the interval in 1-12 and the
    // offset in -15 to 15.
    static std::optional<QString> checkSetup(const PeriodBoxes &boxes);
    // Writes the first period, which becomes the open period, the offset, the interval and the
    // four sequence rows ("200409", 0). Refuses an invalid set-up with nothing written.
    std::optional<QString> SaveSz(const PeriodBoxes &boxes);
    // Moves the open period on by one month (December to January of the next year) and stamps
    // 库存记帐顺序 with the new period's code. The open period is read again from the rows:
    // refused with InvalidOpen when it is missing, has an empty field or is no valid year and
    // month, and with PeriodChanged when it is not the one `shown` (Text4, Text6) displays.
    PeriodStep YJ(const PeriodBoxes &shown);
    // Moves the open period back by one month (January to December of the year before): the
    // start becomes the first of that month plus the closing-day offset, 库存记帐顺序 its code
    // and 0. The period left is the stored start of 当前会计期 to one month later less a day.
    // Refused with InvalidReopen when the open or the first period is missing or no valid
    // year and month, and with StartPeriod when the open period is not after the first one
    // (there is no closed month to reopen).
    PeriodBack FJ();

    // The open period's code as stored (200409); 0 when the row is missing or holds no valid
    // year and month.
    int openCode() const;

    // The first and last day of the open period as stored: 当前会计期's start and one month
    // later less a day; nullopt when the row or its date is missing.
    std::optional<std::pair<QDate, QDate>> openDays() const;

private:
    Database &m_db;
};

} // namespace jxc
