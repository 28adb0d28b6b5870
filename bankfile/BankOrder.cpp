/*
 * Turns stored ordinary and tax orders into the common BankOrder shape that the file writer reads.
 * Along the way it collects what each order lacks, so the refusal step can name the gaps without
 * reopening the stored order. Sender and recipient names become at most two trimmed lines. An
 * ordinary order keeps its two title lines unless it is in split payment, when the split-payment
 * tags take their place. A tax order gets one run-on text of tax tags as its only title entry.
 */
#include "BankOrder.h"

#include "SplitPayment.h"
#include "Typy.h"

namespace {

// Empty entries are dropped only from the end. So ("", "Łódź") gives {"", "Łódź"}, ("ABC ", " ")
// gives {"ABC"}, and two blank parts give an empty list.
QStringList lines(const QString &first, const QString &second)
{
    QStringList kept{first.trimmed(), second.trimmed()};
    while (!kept.isEmpty() && kept.last().isEmpty())
        kept.removeLast();
    return kept;
}

// Keeps only what Qt counts as letters or digits, so "123-456 78/90" becomes "1234567890". An
// identifier made only of punctuation comes out empty, and missingTaxTags then counts it as
// missing.
QString lettersAndDigits(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            kept.append(c);
    return kept;
}

// The period and the obligation text are not checked here, so either may be empty in TaxTags
// without the order being refused.
QStringList missingTaxTags(const TPodatkowy &order)
{
    QStringList missing;
    if (lettersAndDigits(order.PayerIdentifier).isEmpty())
        missing << QStringLiteral("identyfikatora zobowiązanego");
    if (order.PayerIdentifierType.trimmed().isEmpty())
        missing << QStringLiteral("typu identyfikatora");
    if (order.FormSymbol.trimmed().isEmpty())
        missing << QStringLiteral("symbolu formularza");
    return missing;
}

// An order not in split payment has no gaps. An invoice number is required only while KsefNumber
// is blank.
QStringList splitPaymentGaps(const TZwykly &order)
{
    if (!order.IsSplitPayment)
        return {};
    QStringList gaps;
    if (!SplitPaymentVatOk(order.VatAmount, order.Amount))
        gaps << QStringLiteral("prawidłowej kwoty VAT");
    if (!SplitPaymentNipOk(order.SupplierNip))
        gaps << QStringLiteral("prawidłowego NIP-u dostawcy");
    if (order.KsefNumber.trimmed().isEmpty() && !SplitPaymentInvoiceOk(order.InvoiceNumber))
        gaps << QStringLiteral("numeru faktury");
    return gaps;
}

}

// The identifier is stripped to letters and digits, while the other parts are only trimmed. For
// example, type "N", identifier "123-45", period "24M01", symbol "VAT-7" and a blank obligation
// give "/TI/N12345/OKR/24M01/SFP/VAT-7/TXT/".
QString TaxTags(const TPodatkowy &order)
{
    return QStringLiteral("/TI/") + order.PayerIdentifierType.trimmed() + lettersAndDigits(order.PayerIdentifier) +
           QStringLiteral("/OKR/") + order.Period.trimmed() + QStringLiteral("/SFP/") + order.FormSymbol.trimmed() +
           QStringLiteral("/TXT/") + order.ObligationId.trimmed();
}

// The gaps are computed here from the stored order, so the refusal check works on the BankOrder
// alone.
BankOrder BankOrder::FromOrdinary(const TZwykly &order)
{
    return {.Id = order.Id,
            .IsTransfer = order.IsTransfer,
            .Amount = order.Amount,
            .TransferDate = order.TransferDate,
            .SenderAccount = order.SenderAccount,
            .RecipientAccount = order.RecipientAccount,
            .SenderName = lines(order.SenderName1, order.SenderName2),
            .RecipientName = lines(order.RecipientName1, order.RecipientName2),
            .Title = order.IsSplitPayment ? SplitPaymentTags(SplitPaymentOf(order)) : lines(order.Title1, order.Title2),
            .IsTax = false,
            .MissingTaxTags = {},
            .IsSplitPayment = order.IsSplitPayment,
            .SplitPaymentGaps = splitPaymentGaps(order)};
}

// Amount is computed by the tax order itself. A tax order is never marked as split payment, so it
// has no split-payment gaps.
BankOrder BankOrder::FromTax(const TPodatkowy &order)
{
    // The tags run on as one text; the writer cuts it into lines of the file's width.
    return {.Id = order.Id,
            .IsTransfer = order.IsTransfer,
            .Amount = order.Amount(),
            .TransferDate = order.TransferDate,
            .SenderAccount = order.SenderAccount,
            .RecipientAccount = order.RecipientAccount,
            .SenderName = lines(order.SenderName1, order.SenderName2),
            .RecipientName = lines(order.RecipientName1, order.RecipientName2),
            .Title = {TaxTags(order)},
            .IsTax = true,
            .MissingTaxTags = missingTaxTags(order),
            .IsSplitPayment = false,
            .SplitPaymentGaps = {}};
}
