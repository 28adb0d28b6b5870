/*
 * Converts between Money, whose raw value always keeps four decimals, and database integers scaled
 * by 10^scale. Each conversion multiplies or divides the raw value by ten to the power of the gap
 * between 4 and -scale. ScaledText formats a scaled integer with a comma.
 */
#include "ScaledNumber.h"

namespace {

qint64 pow10(int exponent)
{
    qint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

}

std::optional<qint64> MoneyToScaled(const Money &money, int scale)
{
    const int decimals = -scale;
    // The column keeps more decimals, so the value is multiplied. Example: scale -6 and raw 12345
    // (1.2345) give 1234500; a product past 64 bits gives nothing.
    if (decimals >= 4) {
        qint64 scaled = 0;
        if (__builtin_mul_overflow(money.raw(), pow10(decimals - 4), &scaled))
            return std::nullopt;
        return scaled;
    }
    // Fewer decimals, rounded half away from zero. Example: scale -2 and raw 12350 give
    // (12350+50)/100 = 124; raw -12350 gives -124.
    const qint64 divisor = pow10(4 - decimals);
    const qint64 raw = money.raw();
    // On the unsigned magnitude, so that the most negative amount does not overflow.
    const quint64 magnitude = raw < 0 ? 0 - quint64(raw) : quint64(raw);
    const quint64 rounded = (magnitude + quint64(divisor) / 2) / quint64(divisor);
    return raw < 0 ? -qint64(rounded) : qint64(rounded);
}

std::optional<Money> ScaledToMoney(qint64 value, int scale)
{
    const int decimals = -scale;
    // Extra column decimals are dropped by division, which truncates toward zero and cannot
    // overflow; scale -6 and 1234567 give raw 12345.
    if (decimals > 4)
        return Money::fromRaw(value / pow10(decimals - 4));
    qint64 raw = 0;
    // Fewer decimals are scaled up to four by multiplying, and a product past 64 bits gives
    // nothing.
    if (__builtin_mul_overflow(value, pow10(4 - decimals), &raw))
        return std::nullopt;
    return Money::fromRaw(raw);
}

QString ScaledText(qint64 value, int scale)
{
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    // Padding to 1-scale digits keeps at least one digit before the comma: 5 at scale -2 becomes
    // "005", then "0,05"; -5 gives "-0,05". Scale 0 adds no comma.
    QString digits = QString::number(magnitude).rightJustified(1 - scale, u'0');
    if (scale < 0)
        digits.insert(digits.size() + scale, u',');
    return value < 0 ? u'-' + digits : digits;
}
