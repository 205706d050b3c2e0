#include "calcengine.h"

#include <gtest/gtest.h>

using jxc::calc::CalcEngine;
using namespace Qt::StringLiterals;

namespace {

// Feeds keys as the keypad shows them: digits, ".", "+-*/", "=", "n" (±), "b" (←), "e" (CE), "c" (C).
QString run(const char *keys)
{
    CalcEngine e;
    for (const char *k = keys; *k; ++k) {
        const char c = *k;
        if (c >= '0' && c <= '9')
            e.digit(c - '0');
        else if (c == '.')
            e.point();
        else if (c == '+')
            e.operation(CalcEngine::Op::Add);
        else if (c == '-')
            e.operation(CalcEngine::Op::Subtract);
        else if (c == '*')
            e.operation(CalcEngine::Op::Multiply);
        else if (c == '/')
            e.operation(CalcEngine::Op::Divide);
        else if (c == '=')
            e.equals();
        else if (c == 'n')
            e.negate();
        else if (c == 'b')
            e.backspace();
        else if (c == 'e')
            e.clearEntry();
        else if (c == 'c')
            e.clearAll();
    }
    return e.display();
}

} // namespace

TEST(CalcEngine, KeySequences)
{
    struct Case {
        const char *keys;
        QString shown;
    };
    const Case cases[] = {
        {"", u"0"_s},
        {"12+30=", u"42"_s},
        {"2+3*4=", u"20"_s},  // left to right, as a pocket calculator works
        {"2+3*", u"5"_s},     // the running result shows at the next operation
        {"5+-3=", u"2"_s},    // a second operation key replaces the first
        {"5+3==", u"11"_s},   // "=" again repeats the last step
        {"5+=", u"10"_s},     // the shown value is the missing operand
        {".1+.2=", u"0.3"_s}, // no binary fraction digits
        {"1/3=", u"0.333333333333333"_s},
        {"10/4=", u"2.5"_s},
        {"7/0=", u"除数不能为零"_s},
        {"7/0=3", u"3"_s}, // typing after an error starts afresh
        {"7/0=+", u"除数不能为零"_s},
        {"1.2.3", u"1.23"_s}, // a second point is ignored
        {"123b", u"12"_s},
        {"5bb", u"0"_s},
        {"8+2=b", u"10"_s}, // a result is not edited
        {"9n", u"-9"_s},
        {"9nn", u"9"_s},
        {"0n", u"0"_s},
        {"3*4n=", u"-12"_s},
        {"12+7e5=", u"17"_s},                       // CE drops only the entry
        {"12+7c5=", u"5"_s},                        // C drops everything
        {"1234567890123456", u"123456789012345"_s}, // at most 15 digits
        {"99999999*99999999=", u"9.9999998e+15"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.keys), c.shown) << c.keys << " gave " << run(c.keys).toStdString();
}
