/*
 * Checks the validity rules for Polish bank account, NIP, REGON and PESEL numbers, and the
 * separator helpers they rest on. StripSeparators removes spaces, hyphens and underscores, and
 * DigitsOnly keeps only ASCII digits. A text that stripping leaves empty counts as blank, and each
 * validity check accepts the blanks tried here. The checksum functions take bare digits. The
 * IsValid functions also judge length, separators and surrounding space, each in its own way.
 */
#include "Identifiers.h"
#include "Printers.h"

#include <gtest/gtest.h>

namespace {

// Valid NRB numbers, check digits computed for Poland (mod 97 of BBAN + "2521" + check = 1).
const QString Account1 = QStringLiteral("61109010140000071219812874");
const QString Account2 = QStringLiteral("10105000997603123456789123");
// The account field's mask before anything is typed: only underscores and spaces, so it is blank.
const QString UntouchedAccountMask = QStringLiteral("__ ____ ____ ____ ____ ____ ____");

}

TEST(Separators, StripKeepsEverythingButSpaceHyphenUnderscore)
{
    // The tab and the full stop stay, because only space, hyphen and underscore are separators.
    EXPECT_EQ(StripSeparators(QStringLiteral(" 1-2_3 a\tb.")), QStringLiteral("123a\tb."));
    EXPECT_EQ(StripSeparators(QString()), QString());
}

TEST(Separators, DigitsOnlyKeepsAsciiDigitsOnly)
{
    // Arabic-Indic three and full-width five are digits to Unicode, not to an account field.
    EXPECT_EQ(DigitsOnly(QStringLiteral("PL 61-1090_x\u0663\uFF15")), QStringLiteral("611090"));
}

TEST(Separators, BlankIdentifier)
{
    EXPECT_TRUE(IsBlankIdentifier(QString()));
    EXPECT_TRUE(IsBlankIdentifier(UntouchedAccountMask));
    EXPECT_TRUE(IsBlankIdentifier(QStringLiteral("- _")));
    // A tab is not a separator, so it does not make the text blank.
    EXPECT_FALSE(IsBlankIdentifier(QStringLiteral("\t")));
    // A single digit between separators makes the text non-blank.
    EXPECT_FALSE(IsBlankIdentifier(QStringLiteral("_0_")));
}

TEST(BlankFields, AreValidForEveryCheck)
{
    // Each of these three blanks is accepted by all four checks.
    for (const QString &blank : {QString(), QStringLiteral("     "), UntouchedAccountMask}) {
        EXPECT_TRUE(IsValidAccount(blank)) << blank.toStdString();
        EXPECT_TRUE(IsValidNip(blank)) << blank.toStdString();
        EXPECT_TRUE(IsValidRegon(blank)) << blank.toStdString();
        EXPECT_TRUE(IsValidPesel(blank)) << blank.toStdString();
    }
}

TEST(Account, ValidNumbers)
{
    EXPECT_TRUE(IsValidAccount(Account1));
    EXPECT_TRUE(IsValidAccount(Account2));
}

TEST(Account, SeparatorsAnywhereAreIgnored)
{
    EXPECT_TRUE(IsValidAccount(QStringLiteral("61 1090 1014 0000 0712 1981 2874")));
    // Separators may stand between any digits and at either end.
    EXPECT_TRUE(IsValidAccount(QStringLiteral("6-1_1090 10140000 07121981-2874__")));
    EXPECT_TRUE(IsValidAccount(QStringLiteral("  ") + Account1 + QStringLiteral("--")));
}

TEST(Account, WrongLengthIsInvalid)
{
    EXPECT_FALSE(IsValidAccount(Account1.left(25)));
    EXPECT_FALSE(IsValidAccount(Account1 + u'0'));
    EXPECT_FALSE(IsValidAccount(QStringLiteral("61")));
}

TEST(Account, AnyLetterIsInvalid)
{
    EXPECT_FALSE(IsValidAccount(QStringLiteral("PL") + Account1));
    QString withLetter = Account1;
    // A letter O in place of a digit is rejected, not read as zero.
    withLetter[10] = u'O';
    EXPECT_FALSE(IsValidAccount(withLetter));
    // A tab is neither a digit nor a separator.
    EXPECT_FALSE(IsValidAccount(Account1.left(2) + u'\t' + Account1.mid(2)));
}

TEST(Account, EverySingleDigitChangeIsInvalid)
{
    for (qsizetype i = 0; i < Account1.size(); ++i) {
        QString changed = Account1;
        // Each digit in turn is raised by one, with 9 wrapping to 0, and the mod 97 check must
        // catch every change.
        changed[i] = QChar(u'0' + (Account1.at(i).unicode() - u'0' + 1) % 10);
        EXPECT_FALSE(IsValidAccount(changed)) << changed.toStdString();
    }
}

TEST(Account, SwappedCheckDigitsAreInvalid)
{
    // The first two digits, 61, swapped to 16.
    EXPECT_FALSE(IsValidAccount(QStringLiteral("16") + Account1.mid(2)));
}

TEST(Nip, ChecksumOnBareDigits)
{
    // With the weights 6, 5, 7, 2, 3, 4, 5, 6, 7, nine ones sum to 45. Since 45 mod 11 is 1, the
    // last digit must be 1.
    EXPECT_TRUE(NipChecksumOk(QStringLiteral("1111111111")));
    EXPECT_FALSE(NipChecksumOk(QStringLiteral("1111111112")));
    // Nine digits, eleven digits or a letter all fail the checksum.
    EXPECT_FALSE(NipChecksumOk(QStringLiteral("111111111")));
    EXPECT_FALSE(NipChecksumOk(QStringLiteral("11111111111")));
    EXPECT_FALSE(NipChecksumOk(QStringLiteral("111111111a")));
}

TEST(Nip, ThirteenCharactersWithThreeSeparators)
{
    // After trimming, IsValidNip wants 13 characters: ten digits and three separators, in any
    // places.
    EXPECT_TRUE(IsValidNip(QStringLiteral("111-111-11-11")));
    EXPECT_TRUE(IsValidNip(QStringLiteral("111 11 11 111")));
    // The separators may stand anywhere, even together.
    EXPECT_TRUE(IsValidNip(QStringLiteral("1111111111---")));
    EXPECT_TRUE(IsValidNip(QStringLiteral("_ -1111111111")));
}

TEST(Nip, TenBareDigitsAreInvalid)
{
    // Without separators the length is 10, not 13.
    EXPECT_FALSE(IsValidNip(QStringLiteral("1111111111")));
}

TEST(Nip, OuterSpacesAndControlsAreTrimmedFirst)
{
    EXPECT_TRUE(IsValidNip(QStringLiteral("  111-111-11-11\r\n")));
    // Trimming leaves ten bare digits here, which again is not 13 characters.
    EXPECT_FALSE(IsValidNip(QStringLiteral(" 1111111111 ")));
}

TEST(Nip, WrongCharactersOrDigitCountAreInvalid)
{
    EXPECT_FALSE(IsValidNip(QStringLiteral("111.111.11.11")));
    EXPECT_FALSE(IsValidNip(QStringLiteral("111-111-11-1-")));    // nine digits
    EXPECT_FALSE(IsValidNip(QStringLiteral("111-111-11111")));    // eleven digits
    EXPECT_FALSE(IsValidNip(QStringLiteral("111-111-11-111")));   // fourteen characters
    EXPECT_FALSE(IsValidNip(QStringLiteral("111-111-11-12")));    // wrong check digit
}

TEST(Nip, TaxOfficeCodeAndRemainderTenAsTheMinistryDefinesThem)
{
    // Every row but the remainder-ten ones has its correct check digit.
    struct Case {
        const char *nip;
        bool valid;
        const char *why;
    };
    // Beyond the checksum, the first digit may not be 0, and the second and third may not both be
    // 0.
    const Case cases[] = {
        {"701-123-45-67", true, "a Warsaw office opened since 2004"},
        {"106-000-01-22", true, "the Malopolski office: a 0 second"},
        {"120-456-78-90", true, "a 0 third"},
        {"103-456-78-90", true, "a 0 second, the third not"},
        {"023-456-78-94", false, "a 0 first"},
        {"-0234567894--", false, "the first digit counts, not the first character"},
        {"100-456-78-91", false, "second and third both 0"},
        {"123-456-78-90", false, "remainder 10 is never issued, not a check digit 0"},
        {"123-456-78-91", false, "remainder 10 with any digit"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidNip(QString::fromUtf8(c.nip)), c.valid) << c.nip << ": " << c.why;
    // With the same weights, 1234567890 sums to 230, leaving remainder 10, so no check digit can
    // match.
    EXPECT_FALSE(NipChecksumOk(QStringLiteral("1234567890")));
}

TEST(Regon, NineDigits)
{
    // With the weights 8, 9, 2, 3, 4, 5, 6, 7, the first eight digits sum to 192. Since 192 mod 11
    // is 5, the check digit is 5.
    EXPECT_TRUE(RegonChecksumOk(QStringLiteral("123456785")));
    EXPECT_TRUE(IsValidRegon(QStringLiteral("123456785")));
    EXPECT_FALSE(IsValidRegon(QStringLiteral("123456786")));
    // A leading zero is allowed in a REGON.
    EXPECT_TRUE(IsValidRegon(QStringLiteral("012345675")));
}

TEST(Regon, RemainderTenCountsAsZero)
{
    // The 1 and the 5 give 8 + 35 = 43, which leaves remainder 10; that remainder stands for check
    // digit 0.
    EXPECT_TRUE(IsValidRegon(QStringLiteral("100000050")));
}

TEST(Regon, FourteenCharactersWithUncheckedTail)
{
    // Only the first nine characters are checked; the last five may be anything.
    EXPECT_TRUE(IsValidRegon(QStringLiteral("12345678500000")));
    EXPECT_TRUE(IsValidRegon(QStringLiteral("123456785ABCD!")));
    EXPECT_FALSE(IsValidRegon(QStringLiteral("123456786ABCD!")));
}

TEST(Regon, OtherLengthsAndNonDigitsAreInvalid)
{
    EXPECT_FALSE(IsValidRegon(QStringLiteral("12345678")));
    // Ten characters is neither 9 nor 14.
    EXPECT_FALSE(IsValidRegon(QStringLiteral("1234567850")));
    EXPECT_FALSE(IsValidRegon(QStringLiteral("123456785000000")));
    // Both lengths are allowed, but a hyphen among the first nine characters is not a digit.
    EXPECT_FALSE(IsValidRegon(QStringLiteral("1234-5678")));
    EXPECT_FALSE(IsValidRegon(QStringLiteral("12345678-00000")));
}

TEST(Regon, OuterSpacesAreTrimmed)
{
    // Unlike a PESEL, a REGON is trimmed before its length is taken.
    EXPECT_TRUE(IsValidRegon(QStringLiteral(" 123456785 ")));
}

TEST(Pesel, ValidNumbers)
{
    EXPECT_TRUE(IsValidPesel(QStringLiteral("44051401359")));
    EXPECT_TRUE(IsValidPesel(QStringLiteral("02223101236")));   // 2002: month + 20
    EXPECT_TRUE(IsValidPesel(QStringLiteral("99123101233")));
}

TEST(Pesel, DayIsNotComparedWithTheMonth)
{
    EXPECT_TRUE(PeselChecksumOk(QStringLiteral("85023101233")));
    // Day 31 passes for February, because the day is only checked against 1 to 31.
    EXPECT_TRUE(IsValidPesel(QStringLiteral("85023101233")));   // 31 February
}

TEST(Pesel, SurroundingSpaceMakesItInvalid)
{
    // A PESEL is not trimmed, so a single space makes it twelve characters.
    EXPECT_FALSE(IsValidPesel(QStringLiteral(" 44051401359")));
    EXPECT_FALSE(IsValidPesel(QStringLiteral("44051401359 ")));
}

TEST(Pesel, MonthAndDayRanges)
{
    // Correct check digits, impossible dates.
    EXPECT_TRUE(PeselChecksumOk(QStringLiteral("85130101230")));
    EXPECT_FALSE(IsValidPesel(QStringLiteral("85130101230")));   // month 13
    EXPECT_TRUE(PeselChecksumOk(QStringLiteral("85020001239")));
    EXPECT_FALSE(IsValidPesel(QStringLiteral("85020001239")));   // day 00

    // Builds an 11-digit PESEL from 85, the given month and day, and 0123, with a correct check
    // digit. For month 1 and day 15, the sum is 68, so the check digit is 2 and the number is
    // 85011501232.
    auto withMonthAndDay = [](int month, int day) {
        QString digits = QStringLiteral("85") + QString::number(month).rightJustified(2, u'0')
                         + QString::number(day).rightJustified(2, u'0') + QStringLiteral("0123");
        static constexpr int Weights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
        int sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += Weights[i] * (digits.at(i).unicode() - u'0');
        return digits + QString::number((10 - sum % 10) % 10);
    };
    for (int month = 0; month <= 99; ++month) {
        // month % 20 accepts 1 to 12, 21 to 32, 41 to 52, 61 to 72 and 81 to 92. It rejects 0, 13
        // to 20, 33 to 40 and the other gaps.
        const bool expected = month % 20 >= 1 && month % 20 <= 12;
        EXPECT_EQ(IsValidPesel(withMonthAndDay(month, 15)), expected) << "month " << month;
    }
    EXPECT_TRUE(IsValidPesel(withMonthAndDay(1, 31)));
    EXPECT_FALSE(IsValidPesel(withMonthAndDay(1, 32)));
}

TEST(Pesel, WrongCheckDigitOrCharactersAreInvalid)
{
    EXPECT_FALSE(IsValidPesel(QStringLiteral("44051401358")));
    // Ten digits are rejected, and so is a hyphen in place of a digit.
    EXPECT_FALSE(IsValidPesel(QStringLiteral("4405140135")));
    EXPECT_FALSE(IsValidPesel(QStringLiteral("4405-401359")));
    EXPECT_FALSE(PeselChecksumOk(QStringLiteral("4405140135")));
}
