/*
 * Checks how a split payment's transfer message is built tag by tag, and which VAT amounts, NIPs
 * and invoice numbers pass the save checks. Each row of the first table changes a copy of the base
 * payment from payment() and names a fragment the message must contain. Every row also checks that
 * joining SplitPaymentTags gives exactly SplitPaymentMessage, so the two cannot drift apart. The
 * second table evaluates the checks up front, writing the failing cases negated so that every row
 * must be true.
 */
#include "SplitPayment.h"

#include <gtest/gtest.h>

namespace {

// 35 characters: 10 + 1 + 8 + 1 + 12 + 1 + 2. Because it is set, the base message carries it under
// INV rather than the invoice number.
const QString Ksef = QStringLiteral("5265877635-20250826-0100001AF629-AF");

// The base payment every row starts from: 23 zł of VAT, a NIP of bare digits, and both an invoice
// number and a KSeF number.
SplitPayment payment()
{
    return {.Vat = Money::fromZloty(23),
            .SupplierNip = QStringLiteral("5265877635"),
            .InvoiceNumber = QStringLiteral("FV 12/2026"),
            .KsefNumber = Ksef,
            .Text = QStringLiteral("Zapłata za fakturę")};
}

}

TEST(SplitPayment, TheMessageTagByTag)
{
    // One case: a label for the failure output, a change made to a fresh copy of the base payment,
    // and a UTF-8 fragment the whole message must contain.
    const struct {
        const char *what;
        std::function<void(SplitPayment &)> change;
        const char *message;
    } rows[] = {
        {"a KSeF number names the invoice", [](SplitPayment &) {},
         "/VAT/23,00/IDC/5265877635/INV/5265877635-20250826-0100001AF629-AF/TXT/Zapłata za fakturę"},
        {"without one the invoice number does", [](SplitPayment &p) { p.KsefNumber = QStringLiteral("  "); },
         "/VAT/23,00/IDC/5265877635/INV/FV 12/2026/TXT/Zapłata za fakturę"},
        {"a NIP in its dashed form gives its digits", [](SplitPayment &p) { p.SupplierNip = QStringLiteral("526-587-76-35"); },
         "/IDC/5265877635/INV/"},
        {"a grosz", [](SplitPayment &p) { p.Vat = Money::fromGrosze(1); }, "/VAT/0,01/IDC/"},
        {"ten grosze keep their zero", [](SplitPayment &p) { p.Vat = Money::fromGrosze(123410); }, "/VAT/1234,10/IDC/"},
        {"no grouping of thousands", [](SplitPayment &p) { p.Vat = Money::fromGrosze(999999999999); },
         "/VAT/9999999999,99/IDC/"},
        {"an invoice number of 35 characters whole",
         [](SplitPayment &p) {
             // With the KSeF number cleared, INV falls back to the invoice number, as the
             // blank-KSeF row above also shows.
             p.KsefNumber.clear();
             // 34 + 1 = 35 characters, exactly the limit, so the final Z survives.
             p.InvoiceNumber = QString(34, u'A') + u'Z';
         },
         "/INV/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAZ/TXT/"},
        {"a longer one cut to 35",
         [](SplitPayment &p) {
             // Again the invoice number has to be what INV carries.
             p.KsefNumber.clear();
             // 35 + 1 = 36 characters; the cut at 35 drops only the Z.
             p.InvoiceNumber = QString(35, u'A') + u'Z';
         },
         "/INV/AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA/TXT/"},
        {"the older KSeF number of 36 characters whole",
         [](SplitPayment &p) { p.KsefNumber = QStringLiteral("5265877635-20250826-010000-1AF629-53"); },
         "/INV/5265877635-20250826-010000-1AF629-53/TXT/"},
        {"a text of 33 characters whole", [](SplitPayment &p) { p.Text = QString(32, u't') + u'Z'; },
         "/TXT/ttttttttttttttttttttttttttttttttZ"},
        {"a longer one cut to 33, no blank left at its end",
         [](SplitPayment &p) { p.Text = QStringLiteral(" ") + QString(32, u't') + QStringLiteral(" Z"); },
         "/TXT/tttttttttttttttttttttttttttttttt"},
        {"no text leaves the tag", [](SplitPayment &p) { p.Text.clear(); }, "/INV/5265877635-20250826-0100001AF629-AF/TXT/"},
    };
    // Each row starts from payment() again, so no change leaks into the next row.
    for (const auto &row : rows) {
        SplitPayment p = payment();
        row.change(p);
        const QString message = SplitPaymentMessage(p);
        // contains rather than equality lets each row pin only the tags it changes. The full
        // message is printed on failure.
        EXPECT_TRUE(message.contains(QString::fromUtf8(row.message))) << row.what << "\n" << message.toStdString();
        // The tag list joined without separators must give the very same text as the message.
        EXPECT_EQ(SplitPaymentTags(p).join(QString()), message) << row.what;
    }
    // With nothing changed, TXT is the last tag and keeps the whole text.
    EXPECT_TRUE(SplitPaymentMessage(payment()).endsWith(QStringLiteral("/TXT/Zapłata za fakturę")));
    // Even with no NIP, invoice number or KSeF number, the text of 34 characters is cut to 33 at
    // the end of the message.
    EXPECT_TRUE(SplitPaymentMessage({.Vat = Money::fromGrosze(1), .SupplierNip = {}, .InvoiceNumber = {},
                                     .KsefNumber = {}, .Text = QString(34, u'x')})
                    .endsWith(QStringLiteral("/TXT/") + QString(33, u'x')));
}

// The amount is 12300 grosze (123,00 zł). VAT passes from one grosz up to that amount, inclusive.
// A NIP passes with dashes or surrounding blanks but not with a wrong check digit, nine digits or
// a letter.
TEST(SplitPayment, SaveChecks)
{
    const Money amount = Money::fromGrosze(12300);
    const struct {
        const char *what;
        bool ok;
    } rows[] = {
        {"VAT of a grosz", SplitPaymentVatOk(Money::fromGrosze(1), amount)},
        {"VAT equal to the amount", SplitPaymentVatOk(amount, amount)},
        {"a NIP of bare digits", SplitPaymentNipOk(QStringLiteral("5265877635"))},
        {"a NIP with dashes", SplitPaymentNipOk(QStringLiteral("526-587-76-35"))},
        {"a NIP between blanks", SplitPaymentNipOk(QStringLiteral(" 5265877635 "))},
        {"an invoice number", SplitPaymentInvoiceOk(QStringLiteral("1"))},
        {"no VAT", !SplitPaymentVatOk(Money(), amount)},
        {"VAT below zero", !SplitPaymentVatOk(Money::fromGrosze(-1), amount)},
        {"VAT a grosz above the amount", !SplitPaymentVatOk(amount + Money::fromGrosze(1), amount)},
        {"no NIP", !SplitPaymentNipOk(QString())},
        {"a NIP of separators", !SplitPaymentNipOk(QStringLiteral("___-___-__-__"))},
        {"a NIP with a wrong check digit", !SplitPaymentNipOk(QStringLiteral("5265877636"))},
        {"a NIP of nine digits", !SplitPaymentNipOk(QStringLiteral("526587763"))},
        {"a NIP with a letter", !SplitPaymentNipOk(QStringLiteral("526587763X"))},
        {"blanks for an invoice number", !SplitPaymentInvoiceOk(QStringLiteral("   "))},
    };
    // The failing cases were negated in the table, so every row must be true.
    for (const auto &row : rows)
        EXPECT_TRUE(row.ok) << row.what;
}
