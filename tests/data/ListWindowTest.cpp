/*
 * Checks that the Zwykle list reads its orders a window at a time, yet still yields every key
 * once, newest first. SetUp stores keys 1 to Orders and limits the window before the first reopen.
 * Each test then reopens or jumps, and checks where the list stands, whether rows lie in front and
 * how many rows are held. Finally it compares wholeList with the keys descending produces.
 */
#include "FDM.h"
#include "FreshDatabase.h"
#include "MessageRecorder.h"
#include "Money.h"

#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr int Orders = 100;
// Small enough that a hundred orders take many windows; reading on reaches 8 windows.
constexpr int Window = 4;

class ListWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recursive select counts n from 1 up to Orders, so keys 1 to 100 are stored, each
        // named 'N' followed by its key.
        db.execute({QString("insert into ZWYKLE (PRZELEWID, NAZWA1_NAD, KWOTA, DATA_WPR) with recursive r(n) as "
                            "(select 1 from rdb$database union all select n + 1 from r where n < %1) "
                            "select n, 'N' || n, 1, current_timestamp from r")
                        .arg(Orders)});
        ASSERT_TRUE(dm.ConnectDatabase());
        // Set before the reopen so that even the first read is limited to Window rows.
        dm.Zwykle.setWindowRows(Window);
        dm.Reopen(dm.Zwykle, 0);
    }

    int key(int row) const { return dm.Zwykle.valueAt(row, "PRZELEWID").toInt(); }
    int currentKey() const { return key(dm.Zwykle.currentRow()); }

    // Every key of the list from its top, the rows in front of the window read first;
    // the list keeps standing on its row.
    QList<int> wholeList()
    {
        const int stood = currentKey();
        while (dm.Zwykle.fetchBefore(Window) > 0) {
        }
        EXPECT_EQ(currentKey(), stood);
        dm.Zwykle.fetchAll();
        QList<int> keys;
        for (int row = 0; row < dm.Zwykle.fetchedCount(); ++row)
            keys << key(row);
        return keys;
    }

    // Gives the keys from from down to to inclusive, skipping those in without; descending(5, 3,
    // {4}) gives 5, 3.
    static QList<int> descending(int from, int to, QList<int> without = {})
    {
        QList<int> keys;
        for (int id = from; id >= to; --id)
            if (!without.contains(id))
                keys << id;
        return keys;
    }

    FreshDatabase db;
    MessageRecorder messages;
    TDM dm;
};

}

TEST_F(ListWindow, ReopeningOnAnOrderReadsOnlyAroundIt)
{
    db.execute({"delete from ZWYKLE where PRZELEWID = 40"});
    const struct
    {
        const char *what;
        int id, standsOn;
        bool rowsInFront;
        // Upper bound on fetchedCount. Key 70 is the 31st row from the top, within the 8 windows
        // (32 rows) read on, so it is held with no rows in front. Key 50 is the 51st, beyond them,
        // so the list opens around it with rows in front and holds at most two windows.
        int mostHeld;
    } cases[] = {
        {"in the first window", 97, 97, false, Window},
        {"within reading on", 70, 70, false, 9 * Window},
        {"in the middle", 50, 50, true, 2 * Window},
        {"the oldest", 1, 1, true, 2 * Window},
        {"deleted: the list stays on its top", 40, 100, false, Window},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Reopening on 0 first starts each case from the top, not from where the previous case
        // left the list.
        dm.Reopen(dm.Zwykle, 0);
        dm.Reopen(dm.Zwykle, c.id);
        EXPECT_EQ(currentKey(), c.standsOn);
        EXPECT_EQ(dm.Zwykle.hasRowsBefore(), c.rowsInFront);
        EXPECT_LE(dm.Zwykle.fetchedCount(), c.mostHeld);
        EXPECT_EQ(wholeList(), descending(Orders, 1, {40}));
    }
}

TEST_F(ListWindow, JumpsToEitherEndReadOnlyThatEnd)
{
    dm.Zwykle.moveToEnd();
    EXPECT_EQ(currentKey(), 1);
    EXPECT_EQ(dm.Zwykle.currentRow(), dm.Zwykle.fetchedCount() - 1);
    EXPECT_TRUE(dm.Zwykle.allFetched());
    EXPECT_LE(dm.Zwykle.fetchedCount(), Window);
    EXPECT_EQ(wholeList(), descending(Orders, 1));

    dm.Zwykle.moveToStart();
    EXPECT_EQ(currentKey(), Orders);
    EXPECT_FALSE(dm.Zwykle.hasRowsBefore());
    EXPECT_LE(dm.Zwykle.fetchedCount(), Window);
}

// Far down the list: an order stored here, one added and one deleted by another desktop.
TEST_F(ListWindow, AWindowFollowsStoresAndOtherDesktopsShowingEveryRowOnce)
{
    dm.Reopen(dm.Zwykle, 50);
    ASSERT_TRUE(dm.Zwykle.hasRowsBefore());
    dm.Zwykle.append();
    dm.Zwykle.setValue("PRZELEWID", Orders + 2);
    dm.Zwykle.setValue("KWOTA", QVariant::fromValue(Money::fromGrosze(100)));
    dm.Zwykle.setValue("DATA_WPR", QDateTime::currentDateTime());
    dm.Zwykle.post();
    // The new order is held where it was typed, and the rows in front do not bring it again.
    QList<int> held = wholeList();
    EXPECT_EQ(held.count(Orders + 2), 1);
    // 101 distinct keys among the rows held means none of the 100 stored orders or the new one is
    // missing, and a single 102 means the rows in front did not bring it a second time.
    EXPECT_EQ(QSet<int>(held.begin(), held.end()).size(), Orders + 1);

    ASSERT_TRUE(dm.Zwykle.locate("PRZELEWID", 50));
    db.execute({QString("insert into ZWYKLE (PRZELEWID, KWOTA, DATA_WPR) values (%1, 1, current_timestamp)").arg(Orders + 1),
                "delete from ZWYKLE where PRZELEWID = 50"});
    dm.ReopenOnCurrentRow(dm.Zwykle);
    // Key 50 is gone, so the list stands on 49, the next key below it.
    EXPECT_EQ(currentKey(), 49);
    EXPECT_TRUE(dm.Zwykle.hasRowsBefore());
    EXPECT_EQ(wholeList(), descending(Orders + 2, 1, {50}));
}
