#pragma once

#include "Money.h"

#include <QString>
#include <QStringList>

class TZwykly;

// What a split-payment (MPP) transfer tells the bank besides its amount: the bank moves
// the VAT amount to the supplier's VAT account and the rest to the account given.
struct SplitPayment
{
    Money Vat;
    QString SupplierNip;  // as typed or stored: the message takes its digits
    QString InvoiceNumber;
    // KSeF's number of the invoice, when known: it names the invoice in the message then.
    QString KsefNumber;
    QString Text;
};

// The order's split payment; its free text is the title's first line, the user's own
// words for the payment, where an imported invoice has its number.
SplitPayment SplitPaymentOf(const TZwykly &order);

// The message's four tags, each with its value, in order: "/VAT/" the VAT amount as
// 23,00; "/IDC/" the supplier's NIP digits; "/INV/" the KSeF number when there is one,
// else the first 35 characters of the invoice number; "/TXT/" the first 33 characters
// of the text. Values are trimmed.
QStringList SplitPaymentTags(const SplitPayment &payment);
QString SplitPaymentMessage(const SplitPayment &payment);

// The checks an order in split payment must pass before it is stored.
bool SplitPaymentVatOk(Money vat, Money amount);
// Ten digits, bare or in the dashed form of thirteen characters, that make a NIP.
bool SplitPaymentNipOk(const QString &nip);
bool SplitPaymentInvoiceOk(const QString &invoiceNumber);

// The longest invoice number and free text the message carries.
constexpr int SplitPaymentInvoiceLength = 35;
constexpr int SplitPaymentTextLength = 33;
