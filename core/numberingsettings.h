#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace jxc {

struct AppState;
class ShownRows;

// One numbering row as the numbering window shows it.
struct NumberingRow {
    int LB = 0;
    QString BHMC;
    QString QZ;
    QString QZMC;
    qint64 QCZ = 0;
    qint64 BHZ = 0;
};

// Input the numbering window cannot store; what() is the message to show.
class NumberingInputError : public std::runtime_error {
public:
    explicit NumberingInputError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// What the numbering window "单据编号设定" reads and writes: the SysFzBh rows and the system
// prefix kept in the settings row 系统识别.
class NumberingSettingsService {
public:
    explicit NumberingSettingsService(AppState &state);

    // Every numbering row, by LB, BHMC and QZ.
    QList<NumberingRow> rows() const;
    // The current values of one row (by its exact type code). With `shown` the row is kept as
    // read, for saveRow.
    std::optional<NumberingRow> row(const QString &qz, ShownRows *shown = nullptr) const;
    // The system prefix as the cached 系统识别 row holds it; "" when blank.
    QString systemPrefix() const;

    // "设置"/"保存": the prefix as typed, the start value (its leading number; the stored QCZ is
    // one less, so an empty box stores -1) and the current value, which must be a whole number.
    // Throws NumberingInputError and stores nothing when it is not; RecordChanged when the row is
    // no longer as `shown` (row) read it: another workstation stored it, or took a number, since.
    // Once stored, `shown` holds the row as stored.
    void saveRow(const QString &qz, const QString &prefix, const QString &startValue, const QString &currentValue,
                 ShownRows &shown);
    // "重新初始化": every row's prefix becomes its type code and its counter its start value.
    void reinitialise();
    // "启用系统值": every row's prefix becomes the trimmed system prefix followed by its type
    // code and its counter the system number's leading number (0 when empty); 系统识别 keeps
    // the prefix as typed, or one blank when it is blank.
    void applySystemValues(const QString &systemPrefix, const QString &systemNumber);

    // The leading number of a box, as a whole number (ties to even).
    static qint64 boxNumber(const QString &text);

private:
    AppState &m_state;
};

} // namespace jxc
