/*
 * Builds the split-payment record from an order and renders it as four tagged values joined into a
 * single message. It also provides the checks the VAT amount, NIP and invoice number must pass.
 */
#include "SplitPayment.h"

#include "Identifiers.h"
#include "Money.h"
#include "TextChars.h"
#include "Typy.h"

namespace {

QString first(const QString &text, int length)
{
    // Trimming before the cut stops leading blanks from using up the limit; trimming after it
    // drops a space left at the cut.
    return text.trimmed().left(length).trimmed();
}

// Exact grosze with a decimal comma and no grouping, as banks read the tag.
QString vatText(Money vat)
{
    const std::int64_t grosze = vat.grosze();
    const std::int64_t whole = grosze / 100;
    const std::int64_t rest = grosze % 100;
    // The sign comes from grosze, not whole, because whole is 0 below one złoty: -5 grosze gives
    // "-0,05".
    const QString sign = grosze < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole < 0 ? -whole : whole) + u',' +
           QStringLiteral("%1").arg(rest < 0 ? -rest : rest, 2, 10, QLatin1Char('0'));
}

}

SplitPayment SplitPaymentOf(const TZwykly &order)
{
    return {.Vat = order.VatAmount,
            .SupplierNip = order.SupplierNip,
            .InvoiceNumber = order.InvoiceNumber,
            .KsefNumber = order.KsefNumber,
            .Text = order.Title1};
}

QStringList SplitPaymentTags(const SplitPayment &payment)
{
    const QString ksef = payment.KsefNumber.trimmed();
    return {QStringLiteral("/VAT/") + vatText(payment.Vat),
            QStringLiteral("/IDC/") + DigitsOnly(payment.SupplierNip),
            QStringLiteral("/INV/") + (ksef.isEmpty() ? first(payment.InvoiceNumber, SplitPaymentInvoiceLength) : ksef),
            QStringLiteral("/TXT/") + first(payment.Text, SplitPaymentTextLength)};
}

QString SplitPaymentMessage(const SplitPayment &payment)
{
    // The tags are joined with no separator, e.g. "/VAT/23,00/IDC/…".
    return SplitPaymentTags(payment).join(QString());
}

bool SplitPaymentVatOk(Money vat, Money amount)
{
    // The VAT must be strictly positive and no larger than the amount.
    return vat > Money() && vat <= amount;
}

bool SplitPaymentNipOk(const QString &nip)
{
    const QString trimmed = TextChars::trimControls(nip);
    if (trimmed.size() == 10)
        return NipDigitsOk(trimmed);
    // Blank is rejected explicitly because IsValidNip accepts blank, and any non-blank value must
    // be the thirteen-character form.
    return !IsBlankIdentifier(trimmed) && IsValidNip(trimmed);
}

bool SplitPaymentInvoiceOk(const QString &invoiceNumber)
{
    return !invoiceNumber.trimmed().isEmpty();
}
