#pragma once

#include "Money.h"
#include "WhitelistCheck.h"

#include <QDate>
#include <QString>

// From this amount on, a payment to an account off the white list is no tax cost and
// makes the firm answer jointly for the supplier's VAT.
inline constexpr Money WhitelistThreshold = Money::fromZloty(15000);

// What of an ordinary order its check on the white list needs.
struct OrderOnWhitelist
{
    Money amount;
    QString nip;     // the recipient's; empty when it has none
    QString account; // the recipient's
    QDate transferDate; // the order's own date; null or the zero date when it has none
};

// The recipient's NIP: that of the invoice's seller when the order pays an invoice
// (it names the payee exactly), otherwise the chosen contractor's when it is valid.
QString OrderRecipientNip(const QString &invoiceNip, qint32 recipientId);

bool NeedsWhitelistCheck(const OrderOnWhitelist &order);

// The day the firm orders the transfer, for which the list must answer: the order's date
// when it lies ahead; otherwise today, since an order without a date or dated in the
// past leaves for the bank (printed or exported) no earlier than today, and a list of a
// past day proves nothing for it.
QDate WhitelistDay(const QDate &transferDate, const QDate &today);

// As WYKAZ_WYNIK keeps it: "C" active, "Z" exempt, "W" virtual, "B" not listed.
QString WhitelistCode(WhitelistStatus status);
