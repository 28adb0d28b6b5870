/*
 * Checks the bank-file writer and its order filters against one BankOrder built in place and two
 * built from the tax and ordinary lists' records. Each test runs a table of rows. Each row changes
 * a fresh order and names the text, fault or count it expects, so a failing row is reported by its
 * description. Written files are decoded back from their code page and searched for the expected
 * piece. A BankFileFault is turned into text, so faults and lines are checked the same way. Every
 * call gets the same fixed Today, which keeps past, present and future dates stable.
 */
#include "BankFile.h"
#include "Typy.h"

#include <gtest/gtest.h>

namespace {

// These are the digits of order()'s spaced SenderAccount; the expected line holds them without
// spaces, so the writer is expected to drop the spaces.
const QString Sender = QStringLiteral("61109010140000071219812874");
const QString Recipient = QStringLiteral("72114020040000360254826891");
// Passed as the current day to every writer and filter call, so expected dates such as 20261210
// never move.
const QDate Today(2026, 12, 10);

// The base order 7 is a transfer of 123450 grosze with no date, a spaced sender account and a
// two-line recipient name, with neither tax nor split payment; each table row starts from a fresh
// copy and changes only what it tests.
BankOrder order()
{
    return {.Id = 7,
            .IsTransfer = true,
            .Amount = Money::fromGrosze(123450),
            .TransferDate = QDate(),
            .SenderAccount = QStringLiteral("61 1090 1014 0000 0712 1981 2874"),
            .RecipientAccount = Recipient,
            .SenderName = {QStringLiteral("Biuro Bilans")},
            .RecipientName = {QStringLiteral("Hurtownia Żubr"), QStringLiteral("Białystok")},
            .Title = {QStringLiteral("Faktura 1")},
            .IsTax = false,
            .MissingTaxTags = {},
            .IsSplitPayment = false,
            .SplitPaymentGaps = {}};
}

// Order 9 as the tax list gives it, every tag filled unless the change empties one.
BankOrder taxOrder(const std::function<void(TPodatkowy &)> &change)
{
    TPodatkowy tax;
    tax.Id = 9;
    tax.SetAmount(Money::fromGrosze(421000));
    tax.SenderAccount = Sender;
    tax.RecipientAccount = Recipient;
    tax.SenderName1 = QStringLiteral("Jan Kowalski");
    tax.RecipientName1 = QStringLiteral("Urząd Skarbowy");
    tax.PayerIdentifierType = QStringLiteral("N");
    tax.PayerIdentifier = QStringLiteral("526-104-08-28");
    tax.Period = QStringLiteral("26M11");
    tax.FormSymbol = QStringLiteral("VAT-7");
    // The change runs after every field is filled, so a row can empty or spoil any one of them
    // before FromTax reads the record.
    change(tax);
    return BankOrder::FromTax(tax);
}

// Order 9 as the ordinary list gives it, in split payment, unless the change says otherwise.
BankOrder splitOrder(const std::function<void(TZwykly &)> &change)
{
    TZwykly ordinary;
    ordinary.Id = 9;
    ordinary.IsTransfer = true;
    ordinary.Amount = Money::fromGrosze(12300);
    ordinary.SenderAccount = Sender;
    ordinary.RecipientAccount = Recipient;
    ordinary.SenderName1 = QStringLiteral("Jan Kowalski");
    ordinary.RecipientName1 = QStringLiteral("Hurtownia");
    ordinary.Title1 = QStringLiteral("FV 1");
    // Split payment is on with VAT 2300 of an amount 12300, a ten-digit supplier NIP, an invoice
    // number and a KSeF number, a set the refusal test expects to pass.
    ordinary.IsSplitPayment = true;
    ordinary.VatAmount = Money::fromGrosze(2300);
    ordinary.SupplierNip = QStringLiteral("5265877635");
    ordinary.InvoiceNumber = QStringLiteral("FV 1");
    ordinary.KsefNumber = QStringLiteral("5265877635-20250826-0100001AF629-AF");
    // As in taxOrder, the change comes last and may clear any field FromOrdinary reads.
    change(ordinary);
    return BankOrder::FromOrdinary(ordinary);
}

// Writes the single order with the first profile unless one is given, and decodes the bytes back
// with the same code page. A BankFileFault becomes "FAULT field: message", so a row can expect a
// fault the same way it expects part of a line.
QString written(const BankOrder &o, CodePage page, const BankProfile &profile = BankProfile::All().first())
{
    try {
        return CodePages::Decode(page, WriteBankFile({o}, page, profile, Today));
    } catch (const BankFileFault &fault) {
        return QStringLiteral("FAULT ") + fault.Field + QStringLiteral(": ") + fault.message();
    }
}

}

// Each row's expected text is a fragment that must appear in the written file, and the first row's
// is the whole line with its CR LF; other fragments start at the date or sit around the quotes of
// one field.
TEST(BankFile, OneLineAnOrderWithItsFieldsInPlace)
{
    const struct {
        const char *what;
        std::function<void(BankOrder &)> change;
        const char *line;
    } rows[] = {
        {"an ordinary order without a date goes today", [](BankOrder &) {},
         "110,20261210,123450,10901014,0,\"61109010140000071219812874\",\"72114020040000360254826891\","
         "\"Biuro Bilans\",\"Hurtownia Żubr|Białystok\",0,11402004,\"Faktura 1\",\"\",\"\",\"51\",\"\"\r\n"},
        {"a date in the future is kept", [](BankOrder &o) { o.TransferDate = QDate(2027, 1, 4); },
         "110,20270104,"},
        {"today is kept", [](BankOrder &o) { o.TransferDate = Today; }, "110,20261210,"},
        {"a past date becomes today", [](BankOrder &o) { o.TransferDate = QDate(2026, 12, 9); }, "110,20261210,"},
        {"the zero date is no date", [](BankOrder &o) { o.TransferDate = QDate(1899, 12, 30); }, "110,20261210,"},
        {"the largest amount stays exact",
         [](BankOrder &o) { o.Amount = Money::fromRaw(99999999999900); }, "110,20261210,999999999999,"},
        {"a line longer than 35 characters is cut",
         [](BankOrder &o) { o.Title = {QString(36, u'x'), QStringLiteral("b")}; },
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|x|b\""},
        {"a name breaks at the last space that fits, never inside a word",
         [](BankOrder &o) { o.RecipientName = {QStringLiteral("Spółdzielnia Mieszkaniowa Zorza w Łódź")}; },
         ",\"Spółdzielnia Mieszkaniowa Zorza w|Łódź\","},
        {"a space right after the 35th character",
         [](BankOrder &o) { o.Title = {QString(35, u'x') + QStringLiteral(" b")}; },
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|b\""},
        {"a tax title breaks in front of a tag, never inside one",
         [](BankOrder &o) {
             o.IsTax = true;
             // Up to /OKR/26M11 the title is 25 characters; /SFP/PIT-36L adds 12 to make 37, over
             // 35, so the first line ends before /SFP and the rest goes on the second.
             o.Title = {QStringLiteral("/TI/N5261040828/OKR/26M11/SFP/PIT-36L/TXT/ZAL 2003")};
         },
         ",\"/TI/N5261040828/OKR/26M11|/SFP/PIT-36L/TXT/ZAL 2003\","},
        {"a tag that would end the line is moved whole",
         [](BankOrder &o) {
             o.IsTax = true;
             // Here /SFP/VAT7 ends the first line at 34 characters; the next tag would leave only
             // its slash at place 35, so the whole /TXT/ZAL moves to the next line.
             o.Title = {QStringLiteral("/TI/N5261040828/OKR/26M11/SFP/VAT7/TXT/ZAL")};
         },
         ",\"/TI/N5261040828/OKR/26M11/SFP/VAT7|/TXT/ZAL\","},
        {"an empty first line is kept as a line", [](BankOrder &o) { o.Title = {QString(), QStringLiteral("b")}; },
         ",\"|b\","},
        {"a tax order takes the profile's classification", [](BankOrder &o) { o.IsTax = true; },
         "\"\",\"\",\"71\",\"\"\r\n"},
        {"a quote stops the file", [](BankOrder &o) { o.Title = {QStringLiteral("a\"b")}; },
         "FAULT Tytuł: Przelew nr 7: pole „Tytuł” zawiera znak „\"” (U+0022), którego plik do banku nie przenosi."},
        {"a bar stops the file", [](BankOrder &o) { o.RecipientName = {QStringLiteral("a|b")}; },
         "FAULT Nazwa odbiorcy: Przelew nr 7: pole „Nazwa odbiorcy” zawiera znak „|” (U+007C)"},
        {"a control character stops the file", [](BankOrder &o) { o.SenderName = {QStringLiteral("a\tb")}; },
         "FAULT Nazwa nadawcy: Przelew nr 7: pole „Nazwa nadawcy” zawiera znak U+0009,"},
        {"five lines do not fit", [](BankOrder &o) { o.Title = {QString(141, u'x')}; },
         "FAULT Tytuł: Przelew nr 7: pole „Tytuł” nie mieści się w 4 wierszach po 35 znaków."},
        {"four full lines fit", [](BankOrder &o) { o.Title = {QString(140, u'x')}; }, "xxx\",\"\",\"\",\"51\""},
        {"split payment: lines break only in front of a tag, a slash inside a value is no tag",
         [](BankOrder &o) {
             o.IsSplitPayment = true;
             // The first three tags add up to 9 + 15 + 8 = 32 characters and /TXT/x would make 38,
             // so the break falls before it; the slash in A/B belongs to the INV value and offers
             // no break.
             o.Title = {QStringLiteral("/VAT/1,00"), QStringLiteral("/IDC/5265877635"), QStringLiteral("/INV/A/B"),
                        QStringLiteral("/TXT/x")};
         },
         ",\"/VAT/1,00/IDC/5265877635/INV/A/B|/TXT/x\","},
        {"split payment: a KSeF number's tag longer than a line stands whole on its own",
         [](BankOrder &o) {
             o.IsSplitPayment = true;
             // /VAT/23,00/IDC/5265877635 is 25 characters; the INV tag with its 35-character KSeF
             // number is 40, longer than a line, so it takes a line of its own rather than being
             // cut, and /TXT/FV 1 starts the third.
             o.Title = {QStringLiteral("/VAT/23,00"), QStringLiteral("/IDC/5265877635"),
                        QStringLiteral("/INV/5265877635-20250826-0100001AF629-AF"), QStringLiteral("/TXT/FV 1")};
         },
         ",\"/VAT/23,00/IDC/5265877635|/INV/5265877635-20250826-0100001AF629-AF|/TXT/FV 1\","},
        {"split payment: a quote in a tag stops the file",
         [](BankOrder &o) {
             o.IsSplitPayment = true;
             // The quote sits inside a tag's value, and the expected fault is the same as for a
             // quote in an ordinary title.
             o.Title = {QStringLiteral("/VAT/1,00"), QStringLiteral("/TXT/\"A\"")};
         },
         "FAULT Tytuł: Przelew nr 7: pole „Tytuł” zawiera znak „\"” (U+0022)"},
    };
    // Worked cuts: 36 x's give a first line of 35 and a second of one, then b; the 38-character
    // name breaks after "w" at 33; 35 x's and a space lose the space at the break; 140 x's fill
    // four 35-character lines exactly, while 141 are refused.
    for (const auto &row : rows) {
        BankOrder o = order();
        row.change(o);
        const QString line = written(o, CodePage::Windows1250);
        // Matching by contains lets a row name only the part of the line it is about.
        EXPECT_TRUE(line.contains(QString::fromUtf8(row.line))) << row.what << "\n" << line.toStdString();
    }
}

// Each named profile must end an ordinary order with 51 and an empty last field. For split
// payment, elixir-71 and elixir-51 put 53 in place of 51, while elixir-71-mpp16 keeps 51 and fills
// the last field with MPP.
TEST(BankFile, EachProfileMarksSplitPaymentItsWay)
{
    const struct {
        const char *profile;
        const char *ordinaryEnd, *splitEnd;
    } rows[] = {
        {"elixir-71", "\"51\",\"\"\r\n", "\"53\",\"\"\r\n"},
        {"elixir-51", "\"51\",\"\"\r\n", "\"53\",\"\"\r\n"},
        {"elixir-71-mpp16", "\"51\",\"\"\r\n", "\"51\",\"MPP\"\r\n"},
    };
    for (const auto &row : rows) {
        const BankProfile &profile = BankProfile::Named(QLatin1String(row.profile));
        // The ASSERT stops the row if Named returned a profile under another name, so no later
        // check runs against the wrong profile.
        ASSERT_EQ(profile.Name, QLatin1String(row.profile));
        BankOrder split = order();
        split.IsSplitPayment = true;
        EXPECT_TRUE(written(order(), CodePage::Windows1250, profile).endsWith(QLatin1String(row.ordinaryEnd)))
            << row.profile;
        EXPECT_TRUE(written(split, CodePage::Windows1250, profile).endsWith(QLatin1String(row.splitEnd))) << row.profile;
    }
}

// Builds a file of two orders in which only the second carries the test name. When the code page
// cannot hold a character, the whole write throws instead of returning bytes, and the fault names
// order 7, the recipient-name field and the code page's caption.
TEST(BankFile, ACharacterTheCodePageLacksStopsTheFileNamingOrderAndField)
{
    const struct {
        const char *what;
        CodePage page;
        const char16_t *name;
        bool written;
    } rows[] = {
        {"Polish letters in Windows-1250", CodePage::Windows1250, u"ŻÓŁĆ źćńąęś", true},
        {"Polish letters in ISO-8859-2", CodePage::Iso8859_2, u"ŻÓŁĆ źćńąęś", true},
        {"Polish letters in CP852", CodePage::Cp852, u"ŻÓŁĆ źćńąęś", true},
        {"the euro sign in Windows-1250", CodePage::Windows1250, u"100 €", true},
        {"the euro sign in ISO-8859-2", CodePage::Iso8859_2, u"100 €", false},
        {"the euro sign in CP852", CodePage::Cp852, u"100 €", false},
        {"a typographic quote in CP852", CodePage::Cp852, u"„Zorza”", false},
        {"Japanese in UTF-8", CodePage::Utf8, u"東京", true},
        {"Japanese in Windows-1250", CodePage::Windows1250, u"東京", false},
    };
    for (const auto &row : rows) {
        BankOrder o = order();
        o.RecipientName = {QString::fromUtf16(row.name)};
        try {
            const QByteArray file = WriteBankFile({order(), o}, row.page, BankProfile::All().first(), Today);
            const QString text = CodePages::Decode(row.page, file);
            EXPECT_TRUE(row.written) << row.what;
            // Decoding back must give the name unchanged, so Polish letters and the euro sign
            // survive Windows-1250, and Japanese survives UTF-8.
            EXPECT_TRUE(text.contains(QString::fromUtf16(row.name))) << row.what;
        } catch (const BankFileFault &fault) {
            EXPECT_FALSE(row.written) << row.what;
            EXPECT_EQ(fault.Id, 7) << row.what;
            EXPECT_EQ(fault.Field, QStringLiteral("Nazwa odbiorcy")) << row.what;
            EXPECT_TRUE(fault.message().contains(CodePages::Caption(row.page))) << row.what;
        }
    }
}

// BankRefusals reports the refused orders and WithoutRefused drops them, both for the same pair:
// the unchanged order 7 and the changed one numbered 9. A reason and a kept order can therefore be
// told apart by Id.
TEST(BankFile, RefusedOrdersAreNamedAndLeftOut)
{
    const struct {
        const char *what;
        std::function<void(BankOrder &)> change;
        const char *reason;
    } rows[] = {
        {"a transfer", [](BankOrder &) {}, nullptr},
        {"a cash deposit", [](BankOrder &o) { o.IsTransfer = false; }, "wpłata gotówkowa nie jest przelewem"},
        {"no sender account", [](BankOrder &o) { o.SenderAccount = QStringLiteral("__ ____"); },
         "brak prawidłowego rachunku nadawcy"},
        {"a sender account with a wrong check", [](BankOrder &o) { o.SenderAccount = Sender.left(25) + u'5'; },
         "brak prawidłowego rachunku nadawcy"},
        {"letters among the recipient's digits",
         [](BankOrder &o) { o.RecipientAccount = QStringLiteral("72x114020040000360254826891"); },
         "brak prawidłowego rachunku odbiorcy"},
        {"no amount", [](BankOrder &o) { o.Amount = Money(); }, "kwota nie jest dodatnią liczbą groszy"},
        {"a fraction of a grosz", [](BankOrder &o) { o.Amount = Money::fromRaw(12345); },
         "kwota nie jest dodatnią liczbą groszy"},
        {"a tax order with its tags", [](BankOrder &o) { o = taxOrder([](TPodatkowy &) {}); }, nullptr},
        {"split payment with all its message needs", [](BankOrder &o) { o = splitOrder([](TZwykly &) {}); }, nullptr},
        {"split payment named by its KSeF number alone",
         [](BankOrder &o) { o = splitOrder([](TZwykly &t) { t.InvoiceNumber.clear(); }); }, nullptr},
        {"split payment with VAT above the amount",
         [](BankOrder &o) { o = splitOrder([](TZwykly &t) { t.VatAmount = t.Amount + Money::fromGrosze(1); }); },
         "podzielona płatność bez prawidłowej kwoty VAT"},
        {"split payment without anything its message needs",
         [](BankOrder &o) {
             o = splitOrder([](TZwykly &t) {
                 t.VatAmount = Money();
                 t.SupplierNip = QStringLiteral("1234567890");
                 t.InvoiceNumber = QStringLiteral(" ");
                 t.KsefNumber.clear();
             });
         },
         "podzielona płatność bez prawidłowej kwoty VAT, prawidłowego NIP-u dostawcy, numeru faktury"},
        {"a tax order whose identifier holds separators only",
         [](BankOrder &o) { o = taxOrder([](TPodatkowy &t) { t.PayerIdentifier = QStringLiteral(" - "); }); },
         "brak identyfikatora zobowiązanego"},
        {"a tax order without anything its tags need",
         [](BankOrder &o) {
             o = taxOrder([](TPodatkowy &t) {
                 t.PayerIdentifier.clear();
                 t.PayerIdentifierType = QStringLiteral(" ");
                 t.FormSymbol.clear();
             });
         },
         "brak identyfikatora zobowiązanego, typu identyfikatora, symbolu formularza"},
    };
    for (const auto &row : rows) {
        BankOrder o = order();
        // Renumbered before the change, so the reason reads "Przelew nr 9"; taxOrder and
        // splitOrder already use 9.
        o.Id = 9;
        row.change(o);
        const QList<BankRefusal> refused = BankRefusals({order(), o});
        const QList<BankOrder> kept = WithoutRefused({order(), o});
        // A null reason means nothing is refused and both orders stay.
        if (!row.reason) {
            EXPECT_TRUE(refused.isEmpty()) << row.what;
            EXPECT_EQ(kept.size(), 2) << row.what;
            continue;
        }
        ASSERT_EQ(refused.size(), 1) << row.what;
        EXPECT_EQ(refused.first().Id, 9) << row.what;
        // The reason is prefixed by the order's number. When several needs are missing, the last
        // rows expect them listed in one reason, separated by commas.
        EXPECT_EQ(refused.first().Reason, QStringLiteral("Przelew nr 9: ") + QString::fromUtf8(row.reason)) << row.what;
        ASSERT_EQ(kept.size(), 1) << row.what;
        EXPECT_EQ(kept.first().Id, 7) << row.what;
    }
}

// PastDated and WithoutPastDated split orders around Today: only a date before it counts, while no
// date and the 1899-12-30 zero date count as none.
TEST(BankFile, PastDatedOrdersAreNamedAndCanBeLeftOut)
{
    const struct {
        const char *what;
        QDate date;
        bool past;
    } rows[] = {
        {"no date", QDate(), false},
        {"the zero date is no date", QDate(1899, 12, 30), false},
        {"yesterday", Today.addDays(-1), true},
        {"today", Today, false},
        {"tomorrow", Today.addDays(1), false},
    };
    for (const auto &row : rows) {
        BankOrder o = order();
        o.TransferDate = row.date;
        EXPECT_EQ(PastDated({o}, Today).size(), row.past ? 1 : 0) << row.what;
        EXPECT_EQ(WithoutPastDated({o}, Today).size(), row.past ? 0 : 1) << row.what;
    }
    // Twelve orders numbered 1 to 12, dated 1 to 12 November 2026, all before Today.
    QList<BankOrder> many;
    for (int id = 1; id <= 12; ++id) {
        many << order();
        many.last().Id = id;
        many.last().TransferDate = QDate(2026, 11, id);
    }
    EXPECT_EQ(PastDatedNames(many.mid(0, 2)), QStringLiteral("Przelew nr 1 (01.11.2026), Przelew nr 2 (02.11.2026)"));
    // Names carry their dates as dd.MM.yyyy; of twelve, the first ten are named and the rest
    // counted, so the text ends with order 10 and "i 2 innych".
    EXPECT_TRUE(PastDatedNames(many).endsWith(QStringLiteral("Przelew nr 10 (10.11.2026), i 2 innych")));
}
