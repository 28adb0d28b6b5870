#pragma once

#include "Money.h"

#include <QString>
#include <optional>

// The numeric columns of the database hold an integer scaled by 10^scale (scale <= 0).

// A Money value (four decimals) as the integer of a column of the scale, rounded half
// away from zero when the column keeps fewer decimals; nothing when the integer would
// not fit in 64 bits.
std::optional<qint64> MoneyToScaled(const Money &money, int scale);

// Nothing when the column holds a number a Money cannot (more than 922 337 203 685 477
// in whole units).
std::optional<Money> ScaledToMoney(qint64 value, int scale);

// A scaled integer as the database holds it, "-12345678901234567,89" for scale -2.
QString ScaledText(qint64 value, int scale);
