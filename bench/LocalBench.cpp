/*
 * Compares how the program's own ordinary-orders list reads its rows with the engine's bare
 * reading of them. An empty database in a temporary directory is filled by the bench, and the list
 * is opened. A bare fetch, the list's full fetch and a search that finds nothing are then timed in
 * turn over five rounds, keeping each one's best. Memory grown per row during the first full fetch
 * is compared with the row's data size. Messages go to a silent sink for the run, so the search's
 * warning is recorded, and the sink is removed before returning.
 */
#include "LocalBench.h"

#include "BenchTools.h"
#include "DatabaseCreator.h"
#include "FDM.h"
#include "FMainFrm.h"
#include "FSzukajFrm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

namespace {

// The bare fetch and the converting FbQuery fetch share this statement, so every reading covers
// the same rows in the same order.
const QByteArray OrdinaryList("select * from ZWYKLE order by PRZELEWID desc");

// What the rows hold as data: text bytes, 4 per integer, 8 per amount and timestamp.
double averageRowBytes(const Dataset &list)
{
    // Sums a size for each non-null value of every fetched row: a string counts its characters, an
    // int 4, anything else 8. For 10 rows, each with a 20-character name, one int and one amount,
    // the average is 32.
    qint64 bytes = 0;
    for (int row = 0; row < list.fetchedCount(); ++row)
        for (int column = 0; column < list.fieldNames().size(); ++column) {
            const QVariant value = list.valueAt(row, column);
            if (!value.isValid())
                continue;
            if (value.metaType() == QMetaType::fromType<QString>())
                bytes += value.toString().size();
            else if (value.metaType() == QMetaType::fromType<int>())
                bytes += 4;
            else
                bytes += 8;
        }
    // An empty list yields 0, which the caller prints as a ratio of 0.
    return list.fetchedCount() > 0 ? double(bytes) / list.fetchedCount() : 0;
}

// The engine alone: one cursor over the list's own statement, every row read.
int engineFetch(TDM &dm)
{
    // Uses its own transaction, committed after the last row, and returns the row count so it can
    // be set beside the other readings.
    FbTransaction transaction(dm.Baza);
    transaction.start();
    FbQuery select(transaction);
    select.setSql(QString::fromLatin1(OrdinaryList));
    select.open();
    QVector<QVariant> row;
    int rows = 0;
    while (select.fetch(row))
        ++rows;
    transaction.commit();
    return rows;
}

}

int RunLocalBench(int count)
{
    QTemporaryDir directory;
    const QString database = QDir(directory.path()).filePath(QStringLiteral("bench.fdb"));
    CreateEmptyDatabase(database);
    UseDatabase(directory.path(), database);

    SilentMessages messages;
    MessageSeam::install(&messages);
    TDM dm;
    if (!dm.ConnectDatabase())
        throw FbError(QStringLiteral("cannot connect to %1").arg(database));
    TMainFrm mainWindow; // its grids are bound to the list, as in the program
    TSzukajFrm search;

    QElapsedTimer timer;
    timer.start();
    insertOrders(dm, count);
    say(QStringLiteral("inserting %1 ordinary orders in one transaction: %2").arg(count).arg(ms(timer.elapsed())));

    timer.restart();
    // Timed on its own to show how many rows opening reads, printed against count.
    dm.Reopen(dm.Zwykle, 0);
    say(QStringLiteral("opening the list (Reopen(Zwykle, 0)):           %1, rows read: %2 of %3")
            .arg(ms(timer.elapsed()))
            .arg(dm.Zwykle.fetchedCount())
            .arg(count));

    bareFetch(dm.Baza, OrdinaryList); // warms the page cache for every measurement
    // The machine is shared and noisy: the three readings are taken in turn, several
    // times, and each one's best is compared, so a slow moment does not favour either side.
    constexpr int Rounds = 5;
    // Each best starts at the qint64 maximum, so the first round's time always replaces it.
    qint64 bare = std::numeric_limits<qint64>::max();
    qint64 own = bare;
    qint64 scan = bare;
    int bareRows = 0;
    double perRow = 0;
    double rowBytes = 0;
    for (int round = 0; round < Rounds; ++round) {
        timer.restart();
        bareRows = bareFetch(dm.Baza, OrdinaryList);
        bare = qMin(bare, timer.elapsed());

        // Reopening before each full fetch makes every round start from a freshly opened list, not
        // one already read.
        dm.Reopen(dm.Zwykle, 0);
        const qint64 before = residentBytes();
        timer.restart();
        dm.Zwykle.fetchAll();
        own = qMin(own, timer.elapsed());
        if (round == 0) { // later rounds reuse memory the first one gave back
            // Resident growth divided by rows read; qMax keeps the divisor at least 1. For 100000
            // rows and 12 MB of growth, that is about 126 bytes per row.
            perRow = double(residentBytes() - before) / qMax(1, dm.Zwykle.fetchedCount());
            rowBytes = averageRowBytes(dm.Zwykle);
        }

        // The search also starts from a reopened list, so it has to read every row itself.
        dm.Reopen(dm.Zwykle, 0);
        timer.restart();
        searchForNothing(search);
        scan = qMin(scan, timer.elapsed());
    }
    say(QStringLiteral("best of %1 rounds, each reading every row:").arg(Rounds));
    say(QStringLiteral("bare OO API fetch of the list's statement:      %1, rows: %2").arg(ms(bare)).arg(bareRows));

    timer.restart();
    // Timed once, outside the rounds.
    const int fetched = engineFetch(dm);
    say(QStringLiteral("FbQuery fetch converting every value:           %1, rows: %2").arg(ms(timer.elapsed())).arg(fetched));
    say(QStringLiteral("the list's own fetch of every row:              %1, rows: %2").arg(ms(own)).arg(dm.Zwykle.fetchedCount()));
    say(QStringLiteral("memory held per row read: %1 bytes; the row's own data: %2 bytes; ratio %3 (goal <= 1.5)")
            .arg(perRow, 0, 'f', 0).arg(rowBytes, 0, 'f', 0).arg(rowBytes > 0 ? perRow / rowBytes : 0.0, 0, 'f', 2));
    // Only the first recorded warning is printed, or (none) when the search warned of nothing.
    say(QStringLiteral("search finding nothing, from \"początku\":       %1, rows examined: %2, warning: %3")
            .arg(ms(scan))
            .arg(dm.Zwykle.fetchedCount())
            .arg(messages.warnings.value(0, QStringLiteral("(none)"))));
    say(QStringLiteral("search / bare fetch: %1 (goal <= 1.2); own fetch / bare fetch: %2 (goal <= 1.2)").arg(ratio(scan, bare), ratio(own, bare)));
    // Clears the installed pointer before the local sink it points to is destroyed.
    MessageSeam::install(nullptr);
    return 0;
}
