#pragma once

#include "OrderWhitelist.h"

#include <QList>
#include <QStringList>

class QWidget;

// The checks of stored ordinary orders when they leave for the bank, printed or
// exported: each answer is stored with its order (WYKAZ_DATA, WYKAZ_WYNIK), the firm's
// proof. A database whose owner has not started the program since the columns came
// keeps no answer; the check is made and told all the same.

// The stored order, as far as its check needs it.
OrderOnWhitelist StoredOrderOnWhitelist(qint32 id);
void StoreWhitelistAnswer(qint32 id, const WhitelistAnswer &answer);

// Before the order is printed: true when printing goes on, which for an account off the
// list is the user's choice.
bool CheckOrderBeforePrint(qint32 id, QWidget *window);

// Before the orders are exported: the answers found are stored; the orders that need a
// check and are off the list, or could not be checked, are named, one a line.
QStringList CheckOrdersForExport(const QList<qint32> &ids, QWidget *window);
// The same in the export window: the orders named, the user is asked. True when the
// export goes on.
bool CheckOrdersBeforeExport(const QList<qint32> &ids, QWidget *window);
