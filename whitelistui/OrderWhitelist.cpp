/*
 * Small rules for an order's white-list check: whose NIP it uses, whether it needs a check, for
 * which day, and the one-letter code stored for a status.
 */
#include "OrderWhitelist.h"

#include "DateValue.h"
#include "Typy.h"

QString OrderRecipientNip(const QString &invoiceNip, qint32 recipientId)
{
    const QString invoice = invoiceNip.trimmed();
    return invoice.isEmpty() ? ValidContractorNip(recipientId) : invoice;
}

bool NeedsWhitelistCheck(const OrderOnWhitelist &order)
{
    // The threshold is inclusive: exactly 15 000 zł is checked, and a blank or all-space NIP skips
    // the check.
    return order.amount >= WhitelistThreshold && !order.nip.trimmed().isEmpty();
}

QDate WhitelistDay(const QDate &transferDate, const QDate &today)
{
    // An order dated tomorrow is checked for tomorrow; an unset, zero-date, past or today date
    // gives today.
    return DateValue::isSet(transferDate) && transferDate > today ? transferDate : today;
}

QString WhitelistCode(WhitelistStatus status)
{
    switch (status) {
    case WhitelistStatus::Active: return QStringLiteral("C");
    case WhitelistStatus::Exempt: return QStringLiteral("Z");
    case WhitelistStatus::Virtual: return QStringLiteral("W");
    case WhitelistStatus::NotListed: break;
    }
    return QStringLiteral("B");
}
