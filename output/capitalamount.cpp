/*
 * Writes an amount in Chinese capital numerals: the amount is rounded to fen and split into yuan,
 * jiao and fen, and the yuan are read in groups of four digits with 万, 亿 and 万亿, a run of zeros
 * within or between groups reading as one 零.
 */
#include "capitalamount.h"

#include <QStringList>

namespace jxc {

namespace {

const QChar Digits[] = {u'零', u'壹', u'贰', u'叁', u'肆', u'伍', u'陆', u'柒', u'捌', u'玖'};

// One group of up to four digits ("壹仟零伍"); inner zeros become one 零, trailing zeros vanish.
QString groupWords(int group)
{
    static const QString units[] = {QStringLiteral("仟"), QStringLiteral("佰"), QStringLiteral("拾"), QString()};
    // E.g. 1050 gives {1, 0, 5, 0}: 壹仟, a pending zero, 伍拾, then the last zero is dropped, so
    // 壹仟零伍拾.
    const int digits[] = {group / 1000, group / 100 % 10, group / 10 % 10, group % 10};
    QString out;
    bool zeroPending = false;
    for (int i = 0; i < 4; ++i) {
        if (digits[i] == 0) {
            // A zero is only pending after a digit was written, so leading zeros read as nothing.
            zeroPending = !out.isEmpty();
            continue;
        }
        if (zeroPending)
            out += Digits[0];
        zeroPending = false;
        out += Digits[digits[i]];
        out += units[i];
    }
    return out;
}

QString integerWords(qint64 value)
{
    static const QString groupUnits[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
    // E.g. 10050 splits into 50 and 1, read from the high end.
    QList<int> groups; // lowest first
    while (value > 0) {
        groups.append(int(value % 10000));
        value /= 10000;
    }
    QString out;
    bool zeroPending = false;
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        const int g = groups[i];
        if (g == 0) {
            zeroPending = !out.isEmpty();
            continue;
        }
        // A group after a higher one that starts with zeros reads "零": 壹万零伍拾.
        if (!out.isEmpty() && (zeroPending || g < 1000))
            out += Digits[0];
        zeroPending = false;
        out += groupWords(g);
        // Groups past the fourth all take 万亿, as the index is capped at 3.
        out += groupUnits[qMin<qsizetype>(i, 3)];
    }
    return out;
}

} // namespace

QString chineseCapitalAmount(Currency amount)
{
    const Currency fen = amount.rounded(2, Rounding::HalfAwayFromZero);
    // From here cents is the amount in fen: yuan are cents / 100.
    qint64 cents = fen.raw() / 100;
    QString out;
    if (cents < 0) {
        out = QStringLiteral("负");
        cents = -cents;
    }
    const qint64 yuan = cents / 100;
    const int jiao = int(cents / 10 % 10);
    const int fenDigit = int(cents % 10);
    if (yuan == 0 && jiao == 0 && fenDigit == 0)
        return QStringLiteral("零元整");
    if (yuan > 0)
        out += integerWords(yuan) + u'元';
    if (jiao == 0 && fenDigit == 0)
        return out + u'整';
    if (jiao > 0)
        out += Digits[jiao] + QStringLiteral("角");
    else if (yuan > 0)
        out += Digits[0];
    if (fenDigit > 0)
        out += Digits[fenDigit] + QStringLiteral("分");
    else
        out += u'整';
    return out;
}

} // namespace jxc
