/*
 * Loads one list's orders from the database as BankOrders, in ascending stored number. It loads
 * either all of them or only those whose numbers are in ids. All numbers are read before any order
 * is loaded.
 */
#include "BankOrderSource.h"

#include "FDM.h"
#include "Typy.h"

QList<BankOrder> LoadBankOrders(BankList list, const QList<qint32> &ids)
{
    const QString table = list == BankList::Ordinary ? QStringLiteral("ZWYKLE") : QStringLiteral("PODATKOWE");
    DM->OpenQuery(QStringLiteral("select PRZELEWID from %1 order by PRZELEWID").arg(table));
    Dataset &numbers = DM->q;
    numbers.fetchAll();
    QList<qint32> stored;
    for (int row = 0; row < numbers.fetchedCount(); ++row) {
        numbers.setCurrentRow(row);
        stored << numbers.value(QStringLiteral("PRZELEWID")).toInt();
    }
    QList<BankOrder> orders;
    for (const qint32 id : stored) {
        // An empty ids means the whole list. A number in ids that is not stored is simply absent
        // from the result.
        if (!ids.isEmpty() && !ids.contains(id))
            continue;
        if (list == BankList::Ordinary) {
            TZwykly order;
            order.Load(DM->Zwykly, id);
            orders << BankOrder::FromOrdinary(order);
        } else {
            TPodatkowy order;
            order.Load(DM->Podatkowy, id);
            orders << BankOrder::FromTax(order);
        }
    }
    return orders;
}
