/*
 * Holds a calculator's state as an entry text plus an accumulator and evaluates operations left to
 * right, without precedence. An error stores a message that display shows; digit, point, CE and C
 * clear the whole state.
 */
#include "calcengine.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace jxc::calc {

namespace {
constexpr int kMaxDigits = 15;

int digitCount(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        n += c.isDigit();
    return n;
}
} // namespace

QString CalcEngine::format(double value)
{
    if (value == 0)
        return u"0"_s; // also turns -0 into 0
    // 'g' switches to exponent form for large magnitudes; for example, 1e20 gives 1e+20.
    QString text = QString::number(value, 'g', kMaxDigits);
    return text;
}

void CalcEngine::digit(int d)
{
    if (d < 0 || d > 9)
        return;
    if (hasError())
        clearAll();
    if (!m_typing) {
        m_entry = u"0"_s;
        m_typing = true;
    }
    // Only digits count toward the limit, so a sign or a point never blocks typing; a 16th digit
    // is dropped.
    if (digitCount(m_entry) >= kMaxDigits)
        return;
    // "-0" comes from backspacing "-0."; typing 5 then gives "-5", not "-05".
    if (m_entry == u"0"_s)
        m_entry = QString::number(d);
    else if (m_entry == u"-0"_s)
        m_entry = u"-"_s + QString::number(d);
    else
        m_entry += QString::number(d);
}

void CalcEngine::point()
{
    if (hasError())
        clearAll();
    if (!m_typing) {
        m_entry = u"0"_s;
        m_typing = true;
    }
    if (!m_entry.contains(u'.'))
        m_entry += u'.';
}

double CalcEngine::entryValue() const
{
    return m_entry.toDouble();
}

void CalcEngine::showValue(double value)
{
    m_entry = format(value);
    m_typing = false;
}

bool CalcEngine::apply(Op op, double operand)
{
    double r = m_acc;
    switch (op) {
    case Op::None:
        r = operand;
        break;
    case Op::Add:
        r = m_acc + operand;
        break;
    case Op::Subtract:
        r = m_acc - operand;
        break;
    case Op::Multiply:
        r = m_acc * operand;
        break;
    case Op::Divide:
        if (operand == 0) {
            m_error = u"除数不能为零"_s;
            return false;
        }
        r = m_acc / operand;
        break;
    }
    if (!std::isfinite(r)) {
        m_error = u"溢出"_s;
        return false;
    }
    m_acc = r;
    return true;
}

void CalcEngine::operation(Op op)
{
    if (hasError())
        return;
    // Example: 2 + 3 × applies Add at ×, shows 5 and leaves Multiply pending. With Op::None, apply
    // just takes the entry.
    if (m_typing || m_pending == Op::None) {
        // A new operand: finish the pending operation with it.
        if (!apply(m_pending, entryValue()))
            return;
        showValue(m_acc);
    }
    // Pressing another operation key right away only changes the operation.
    m_pending = op;
}

void CalcEngine::equals()
{
    if (hasError())
        return;
    if (m_pending != Op::None) {
        // Example: 2 + 3 = stores Add and 3 and shows 5. A second = adds 3 to the shown 5 to give
        // 8, and typing 10 = then gives 13.
        m_lastOp = m_pending;
        m_lastOperand = entryValue();
        if (!apply(m_pending, m_lastOperand))
            return;
        m_pending = Op::None;
    } else if (m_lastOp != Op::None) {
        // "=" again repeats the last operation on the result.
        m_acc = entryValue();
        if (!apply(m_lastOp, m_lastOperand))
            return;
    } else {
        m_acc = entryValue();
    }
    showValue(m_acc);
}

void CalcEngine::negate()
{
    if (hasError())
        return;
    // Works on the text, also on a shown result; "0" is never signed, but "0." becomes "-0.".
    if (m_entry.startsWith(u'-'))
        m_entry.remove(0, 1);
    else if (m_entry != u"0"_s)
        m_entry.prepend(u'-');
}

void CalcEngine::backspace()
{
    if (hasError() || !m_typing)
        return;
    m_entry.chop(1);
    if (m_entry.isEmpty() || m_entry == u"-"_s)
        m_entry = u"0"_s;
}

void CalcEngine::clearEntry()
{
    if (hasError()) {
        clearAll();
        return;
    }
    m_entry = u"0"_s;
    // The 0 counts as typed, so the next operation or = takes 0 as its operand: 5 + CE = shows 5.
    m_typing = true;
}

void CalcEngine::clearAll()
{
    *this = CalcEngine();
}

QString CalcEngine::display() const
{
    return hasError() ? m_error : m_entry;
}

} // namespace jxc::calc
