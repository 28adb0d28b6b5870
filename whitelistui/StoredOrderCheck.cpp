/*
 * Reads a stored ordinary order from ZWYKLE, checks it on the white list through an
 * OrderWhitelistCheck, and writes the answer back into the order's WYKAZ_DATA and WYKAZ_WYNIK
 * columns. Printing checks one order and asks the user only when its account is off the list.
 * Exporting shares one check object across all the orders, so the other-day offer is made once,
 * and collects a line for each order that is off the list or unchecked. Once any answer was
 * stored, the list is reopened on its current row, once per call.
 */
#include "StoredOrderCheck.h"

#include "FDM.h"
#include "MessageSeam.h"
#include "MoneyEdit.h"
#include "OrderWhitelistCheck.h"

#include <QDateTime>

namespace {

// The date column may come as a date-time or as a date; a value of any other type gives an invalid
// QDate, so the order then carries no transfer date.
QDate storedDate(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return {};
}

// Checks the stored order and stores what the list answered.
std::optional<WhitelistAnswer> checkAndStore(qint32 id, const OrderOnWhitelist &order, OrderWhitelistCheck &checks)
{
    // No answer means there was nothing to store, so the order's columns are left untouched.
    const std::optional<WhitelistAnswer> answer = checks.check(order);
    if (answer)
        StoreWhitelistAnswer(id, *answer);
    return answer;
}

// The list read before the answers were stored would take them, at the order's next
// change, for another desktop's change, and write back what it read.
void readListAgain()
{
    DM->ReopenOnCurrentRow(DM->Zwykle);
}

}

OrderOnWhitelist StoredOrderOnWhitelist(qint32 id)
{
    // Reads at most the one row with this identifier. When none is found, the order keeps its
    // default amount, account and date, and its NIP is derived from an empty invoice NIP and
    // recipient 0.
    DM->OpenQuery(QStringLiteral("select ODBIORCAID, NIP_ODB, KONTO_ODB, KWOTA, DATA_PRZEK from ZWYKLE "
                                 "where PRZELEWID = %1")
                      .arg(id));
    Dataset &row = DM->q;
    OrderOnWhitelist order;
    qint32 recipientId = 0;
    QString invoiceNip;
    if (!row.isEmpty()) {
        const QVariant amount = row.value(QStringLiteral("KWOTA"));
        // The amount is taken only when the column holds a Money value; any other value leaves the
        // order's default amount.
        if (amount.metaType() == QMetaType::fromType<Money>())
            order.amount = amount.value<Money>();
        order.account = row.value(QStringLiteral("KONTO_ODB")).toString();
        order.transferDate = storedDate(row.value(QStringLiteral("DATA_PRZEK")));
        recipientId = row.value(QStringLiteral("ODBIORCAID")).toInt();
        invoiceNip = row.value(QStringLiteral("NIP_ODB")).toString();
    }
    // Committed after the values are copied out of the row, whether or not a row was found.
    DM->trq.commit();
    order.nip = OrderRecipientNip(invoiceNip, recipientId);
    return order;
}

void StoreWhitelistAnswer(qint32 id, const WhitelistAnswer &answer)
{
    // Without the columns, nothing is written and no error is raised.
    if (!DM->HasWhitelistColumns())
        return;
    // The update runs in a transaction of its own and is committed at once. On any exception it is
    // rolled back and the exception passes on to the caller.
    FbTransaction transaction(DM->Baza);
    transaction.setDescription(QStringLiteral("sprawdzenie na wykazie podatników VAT"));
    transaction.start();
    try {
        FbQuery store(transaction);
        store.setSql(QStringLiteral("update ZWYKLE set WYKAZ_DATA = :WYKAZ_DATA, WYKAZ_WYNIK = :WYKAZ_WYNIK "
                                    "where PRZELEWID = :PRZELEWID"));
        store.setParam(QStringLiteral("WYKAZ_DATA"), answer.listDate);
        // The status is stored as the code WhitelistCode gives for it, not as the enum value.
        store.setParam(QStringLiteral("WYKAZ_WYNIK"), WhitelistCode(answer.status));
        store.setParam(QStringLiteral("PRZELEWID"), id);
        store.execute();
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        throw;
    }
}

bool CheckOrderBeforePrint(qint32 id, QWidget *window)
{
    const OrderOnWhitelist order = StoredOrderOnWhitelist(id);
    OrderWhitelistCheck checks(window);
    const std::optional<WhitelistAnswer> answer = checkAndStore(id, order, checks);
    // The reopen follows any answer, even one that StoreWhitelistAnswer skipped for want of the
    // columns.
    if (answer)
        readListAgain();
    // Printing goes on unasked when there is no answer or the status is anything but NotListed;
    // only NotListed asks, and the user's reply decides.
    if (!answer || answer->status != WhitelistStatus::NotListed)
        return true;
    return MessageSeam::confirm(UnlistedText(order, *answer) + QStringLiteral("\n\nWydrukować przelew mimo to?"));
}

QStringList CheckOrdersForExport(const QList<qint32> &ids, QWidget *window)
{
    OrderWhitelistCheck checks(window);
    QStringList named;
    bool stored = false;
    for (const qint32 id : ids) {
        const OrderOnWhitelist order = StoredOrderOnWhitelist(id);
        // check gives no answer for an order that needs none, so without this skip such orders
        // would be named as unchecked.
        if (!NeedsWhitelistCheck(order))
            continue;
        const std::optional<WhitelistAnswer> answer = checkAndStore(id, order, checks);
        // Records whether at least one answer was stored, so the list is reopened only then.
        stored = stored || answer.has_value();
        if (!answer)
            named << QStringLiteral("Przelew nr %1 (%2 zł): nie sprawdzony").arg(id).arg(MoneyEdit::Grouped(order.amount));
        else if (answer->status == WhitelistStatus::NotListed)
            named << QStringLiteral("Przelew nr %1 (%2 zł): brak na wykazie").arg(id).arg(MoneyEdit::Grouped(order.amount));
    }
    // One reopen after all the orders, rather than one per stored answer.
    if (stored)
        readListAgain();
    return named;
}

bool CheckOrdersBeforeExport(const QList<qint32> &ids, QWidget *window)
{
    const QStringList named = CheckOrdersForExport(ids, window);
    // With nothing named, the export goes on without asking.
    if (named.isEmpty())
        return true;
    return MessageSeam::confirm(
        QStringLiteral("Przelewy na 15 000 zł i więcej, których rachunku odbiorcy nie ma na wykazie podatników VAT "
                       "albo których nie sprawdzono na wykazie z dnia przelewu:\n%1\n\n"
                       "Zapłata na rachunek spoza wykazu nie jest kosztem podatkowym, a firma odpowiada solidarnie "
                       "z dostawcą za jego VAT, chyba że zapłaci w mechanizmie podzielonej płatności albo w ciągu "
                       "7 dni od zlecenia przelewu złoży zawiadomienie ZAW-NR do swojego urzędu skarbowego.\n\n"
                       "Wyeksportować mimo to?")
            .arg(named.join(u'\n')));
}
