#pragma once

#include "core/currency.h"

#include <QString>

namespace jxc {

// An amount in Chinese capital numerals as trade forms write it under the figures:
// 1,409.50 gives "壹仟肆佰零玖元伍角整", 0.05 gives "伍分", 0 gives "零元整". The amount is
// first rounded to fen (a half away from zero); a negative amount starts with "负".
QString chineseCapitalAmount(Currency amount);

} // namespace jxc
