#include "DatasetGrid.h"
#include "FDM.h"
#include "FbConnection.h"
#include "FreshDatabase.h"

#include <QApplication>
#include <QFont>
#include <QScrollBar>
#include <QKeyEvent>
#include <cmath>
#include <gtest/gtest.h>

// Whatever the font, the amount column shows the largest amount of an order and the
// columns keep the proportions of their given widths.
TEST(DatasetGrid, ColumnWidthsGrowWithTheFontAndKeepTheirProportions)
{
    FbConnection connection;
    FbTransaction transaction(connection);
    Dataset list(transaction, "Zwykle");
    const QFont original = QApplication::font();
    for (const int points : {6, 9, 12, 16}) {
        SCOPED_TRACE(points);
        QFont font = original;
        font.setPointSize(points);
        QApplication::setFont(font);
        DatasetGrid grid(list, {{"NAZWA1_NAD", "Zleceniodaca", 168, {}}, {"KWOTA", "Kwota", 82, "# ##0.00"}});
        const int amount = grid.columnWidth(1);
        EXPECT_GE(amount - grid.TextMargins(), grid.fontMetrics().horizontalAdvance("999 999 999,99"));
        EXPECT_GE(amount, 82);
        EXPECT_NEAR(double(grid.columnWidth(0)) / amount, 168.0 / 82, 0.02);
    }
    QApplication::setFont(original);
}

// A list read in windows: the grid's keys and its scroll bar reach the list's ends and
// the rows in front of the window, and the grid's current row stays the list's.
TEST(DatasetGrid, KeysAndTheScrollBarReachTheListsEndsBeyondTheRowsRead)
{
    FreshDatabase db;
    db.execute({"insert into ZWYKLE (PRZELEWID, NAZWA1_NAD, KWOTA, DATA_WPR) with recursive r(n) as "
                "(select 1 from rdb$database union all select n + 1 from r where n < 1000) "
                "select n, 'N' || n, 1, current_timestamp from r"});
    TDM dm;
    ASSERT_TRUE(dm.ConnectDatabase());
    dm.Zwykle.setWindowRows(4);
    DatasetGrid grid(dm.Zwykle, {{"NAZWA1_NAD", "Zleceniodaca", 168, {}}});
    grid.resize(300, 60);
    grid.show();
    QScrollBar *bar = grid.verticalScrollBar();
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, int times = 1) {
        for (int time = 0; time < times; ++time) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(&grid, &event);
        }
    };
    const auto drag = [&](bool toEnd) {
        QApplication::processEvents(); // the grid lays out the rows read
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(toEnd ? bar->minimum() : bar->maximum());
        bar->setSliderDown(true);
        bar->setSliderPosition(toEnd ? bar->maximum() : bar->minimum());
        bar->setSliderDown(false);
    };
    const struct
    {
        const char *what;
        qint32 standingOn;
        std::function<void()> act;
        int expected;
    } cases[] = {
        {"Ctrl+End", 1000, [&] { press(Qt::Key_End, Qt::ControlModifier); }, 1},
        {"Ctrl+Home", 500, [&] { press(Qt::Key_Home, Qt::ControlModifier); }, 1000},
        {"Up from the first row read", 500, [&] { press(Qt::Key_Up, {}, 5); }, 505},
        {"the scroll bar dragged to the bottom", 1000, [&] { drag(true); }, 1},
        {"the scroll bar dragged to the top", 500, [&] { drag(false); }, 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dm.Reopen(dm.Zwykle, c.standingOn);
        c.act();
        EXPECT_EQ(dm.Zwykle.value("PRZELEWID").toInt(), c.expected);
        EXPECT_EQ(grid.currentIndex().row(), dm.Zwykle.currentRow());
        EXPECT_LT(dm.Zwykle.fetchedCount(), 500);
    }
}
