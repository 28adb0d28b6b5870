/*
 * Maps a RateKind to DM's tax or statutory interest dataset, its first day and its table name. It
 * also commits that dataset's transaction, or commits, restarts and reopens it on a chosen row.
 */
#include "RateTables.h"

#include "FDM.h"
#include "InterestTableBounds.h"

#include <limits>

Dataset &RateList(RateKind kind)
{
    return kind == RateKind::Tax ? DM->OdsetkiPod : DM->OdsetkiUst;
}

QDate RateFirstDay(RateKind kind)
{
    return kind == RateKind::Tax ? TaxInterestFirstDay() : StatutoryInterestFirstDay();
}

QString RateTableName(RateKind kind)
{
    return kind == RateKind::Tax ? QStringLiteral("OdsetkiPod") : QStringLiteral("OdsetkiUst");
}

void ReopenRateList(RateKind kind, qint32 id)
{
    Dataset &list = RateList(kind);
    list.disableControls();
    // The commit and restart come before open, so the reopened list reads what was stored since.
    // Controls are enabled again on both the normal and the exception path.
    try {
        list.transaction().commit();
        list.transaction().start();
        list.open();
        // With no id, or one not found, the row asked for is the largest int index.
        if (id <= 0 || !list.locate(QStringLiteral("WPISID"), id))
            list.setCurrentRow(std::numeric_limits<int>::max());
    } catch (...) {
        list.enableControls();
        throw;
    }
    list.enableControls();
}

void CommitRateList(RateKind kind)
{
    RateList(kind).transaction().commit();
}
