/*
 * Feeds thousands of generated strings, amounts and dates through the text, identifier, amount and
 * date functions. It checks properties that must hold for any input, not exact results.
 * ArbitraryTexts builds the strings from a fixed seed, so every run sees the same 5000 texts. The
 * second test draws raw amounts over the whole int64 range and days between the years -4000 and
 * 12000.
 */
#include "Formatting.h"
#include "Identifiers.h"
#include "Money.h"
#include "Printers.h"
#include "TaxPeriod.h"
#include "UpperCase.h"

#include "Cp1250.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// Strings of 0..100 characters: half of them from the whole of Windows-1250, half mostly
// digits and separators, so that the checks also get past their first tests.
class ArbitraryTexts
{
public:
    // In an identifier-like text, about 80% of the characters are picked from the 13 in
    // "0123456789 -_". The rest are any byte as Windows-1250 reads it.
    QString next()
    {
        const int length = std::uniform_int_distribution<int>(0, 100)(engine_);
        const bool identifierLike = std::uniform_int_distribution<int>(0, 1)(engine_) == 1;
        QString text;
        for (int i = 0; i < length; ++i)
            text += identifierLike && std::uniform_int_distribution<int>(0, 9)(engine_) < 8
                        ? QChar(QStringLiteral("0123456789 -_").at(std::uniform_int_distribution<int>(0, 12)(engine_)))
                        : Cp1250::fromByte(static_cast<unsigned char>(std::uniform_int_distribution<int>(0, 255)(engine_)));
        // Short texts of the lengths that the checks look for, too.
        if (identifierLike && length > 14)
            text.truncate(std::uniform_int_distribution<int>(7, 14)(engine_));
        return text;
    }

private:
    // The fixed seed makes every run produce the same sequence, so a failure can be repeated.
    std::mt19937 engine_{20050311};
};

// An empty text counts as digits only.
bool onlyAsciiDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}

TEST(ArbitraryText, EveryTextFunctionCopes)
{
    ArbitraryTexts texts;
    for (int round = 0; round < 5000; ++round) {
        const QString text = texts.next();
        SCOPED_TRACE(text.toStdString());

        const QString stripped = StripSeparators(text);
        EXPECT_FALSE(stripped.contains(u' ') || stripped.contains(u'-') || stripped.contains(u'_'));
        EXPECT_EQ(IsBlankIdentifier(text), stripped.isEmpty());
        const QString digits = DigitsOnly(text);
        EXPECT_TRUE(onlyAsciiDigits(digits));
        // DigitsOnly also drops everything but ASCII digits, so it never keeps more than
        // StripSeparators does.
        EXPECT_LE(digits.size(), stripped.size());

        // A blank text is also valid as an account, so only a non-blank valid one must strip down
        // to 26 characters.
        if (IsValidAccount(text) && !IsBlankIdentifier(text)) {
            EXPECT_EQ(stripped.size(), 26);
        }
        // A valid, non-blank PESEL has no separators or spaces at all: it is eleven ASCII digits.
        if (IsValidPesel(text) && !IsBlankIdentifier(text)) {
            EXPECT_TRUE(text.size() == 11 && onlyAsciiDigits(text));
        }
        // Control characters are trimmed before the blank test, so none at all is possible too.
        if (IsValidNip(text)) {
            EXPECT_TRUE(digits.isEmpty() || digits.size() == 10);
        }
        (void)IsValidRegon(text);
        (void)NipChecksumOk(text);
        (void)RegonChecksumOk(text);
        (void)PeselChecksumOk(text);

        EXPECT_LE(DigitAbbreviation(text).size(), 3);
        // FormatAccount always gives 32 characters, the width of 26 digits grouped as 2 and then
        // six groups of 4, with six spaces.
        EXPECT_EQ(FormatAccount(text).size(), 32);
        EXPECT_EQ(UpperCp1250(text).size(), text.size());
        // Upper-casing keeps the length. It also keeps the text within Windows-1250 exactly as far
        // as the original was.
        EXPECT_EQ(Cp1250::firstUnheld(UpperCp1250(text)), Cp1250::firstUnheld(text));

        (void)IsTaxPeriodValid(text);
    }
}

TEST(ArbitraryValue, AmountAndDateFunctionsCope)
{
    std::mt19937_64 engine(19991231);
    std::uniform_int_distribution<std::int64_t> anyRaw(std::numeric_limits<std::int64_t>::min(),
                                                        std::numeric_limits<std::int64_t>::max());
    std::uniform_int_distribution<qint64> anyDay(QDate(-4000, 1, 1).toJulianDay(), QDate(12000, 12, 31).toJulianDay());
    for (int round = 0; round < 5000; ++round) {
        const Money amount = Money::fromRaw(anyRaw(engine));
        SCOPED_TRACE(amount.toPlainString(4).toStdString());
        // For any raw value, the boxed amount has at least twelve characters and the words end
        // with the grosze over 100.
        EXPECT_GE(AmountForBoxes(amount).size(), 12);
        EXPECT_TRUE(AmountInWords(amount).endsWith(QStringLiteral("/100")));
        for (int mode = -1; mode <= 3; ++mode)
            (void)RoundMoney(mode, amount);

        const QDate date = QDate::fromJulianDay(anyDay(engine));
        const QString literal = SqlDateLiteral(date);
        // For any date in the range, SqlDateLiteral gives either nothing or 13 characters.
        EXPECT_TRUE(literal.isEmpty() || literal.size() == 13);
        const QString period = PreviousMonthPeriod(date);
        // The period before any date's month is itself a valid tax period.
        EXPECT_TRUE(IsTaxPeriodValid(period)) << period.toStdString();
    }
}
