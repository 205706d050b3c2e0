/*
 * Checks chineseCapitalAmount on amounts read by Currency::parse, covering zero, fen only, zeros
 * inside the 万 and 亿 groups, a negative sign and rounding to the fen.
 */
#include "output/capitalamount.h"

#include <gtest/gtest.h>

using namespace jxc;

TEST(CapitalAmount, WritesAmountsAsTradeFormsDo)
{
    const struct {
        const char *amount;
        const char *words;
    } cases[] = {
        {"0", "零元整"},
        {"0.05", "伍分"},
        {"0.5", "伍角整"},
        {"1.05", "壹元零伍分"},
        {"10", "壹拾元整"},
        {"1409.50", "壹仟肆佰零玖元伍角整"},
        {"6007.14", "陆仟零柒元壹角肆分"},
        {"100010", "壹拾万零壹拾元整"},
        {"107000.53", "壹拾万柒仟元伍角叁分"},
        {"1000000", "壹佰万元整"},
        {"100000001", "壹亿零壹元整"},
        {"120004000", "壹亿贰仟万肆仟元整"},
        {"40840.47", "肆万零捌佰肆拾元肆角柒分"},
        {"-35.10", "负叁拾伍元壹角整"},
        // Rounded to fen first, a half away from zero.
        {"2.005", "贰元零壹分"},
        {"0.0049", "零元整"},
    };
    for (const auto &c : cases) {
        // The parse result is dereferenced directly, so every listed amount must parse.
        const Currency amount = *Currency::parse(QString::fromUtf8(c.amount));
        EXPECT_EQ(chineseCapitalAmount(amount), QString::fromUtf8(c.words)) << c.amount;
    }
}
