#pragma once

#include <QString>

namespace jxc::calc {

// The arithmetic of the pocket calculator: the entry being typed, one pending operation and
// the last operation, which "=" repeats. Results show at most 15 significant digits, so that
// binary fractions do not show (0.1 + 0.2 gives 0.3).
class CalcEngine {
public:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    void digit(int d);
    void point();
    void operation(Op op);
    void equals();
    void negate();
    void backspace();
    void clearEntry(); // CE
    void clearAll();   // C

    QString display() const;
    bool hasError() const { return !m_error.isEmpty(); }

    static QString format(double value);

private:
    double entryValue() const;
    // Applies the pending operation to the accumulator and `operand`; false on an error.
    bool apply(Op op, double operand);
    void showValue(double value);

    QString m_entry = QStringLiteral("0"); // what the display shows
    bool m_typing = false;                 // the display holds digits being typed
    double m_acc = 0;
    Op m_pending = Op::None;
    Op m_lastOp = Op::None; // what "=" repeats
    double m_lastOperand = 0;
    QString m_error;
};

} // namespace jxc::calc
