/*
 * Tests three parts of saving. RowStore::Store runs a write callback and then a reopen callback
 * under a busy cursor, and each outcome ends with a result, a dataset in Browse state, a counted
 * number of warnings and a database that matches the shown list. RunSaveChecks runs its checks in
 * order and stops at the first failing one that has a field. BusyCursor gives way to the normal
 * cursor while a dialog runs through ModalSeam. The fixture seeds two TYTULY rows in a
 * FreshDatabase and then connects TDM, and the tests read warnings from a MessageRecorder.
 */
#include "BusyCursor.h"
#include "FDM.h"
#include "FreshDatabase.h"
#include "MessageRecorder.h"
#include "ModalSeam.h"
#include "RowStore.h"
#include "SaveChecks.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class SavingTest : public ::testing::Test
{
protected:
    // Seeds the two titles before connecting, so every test starts from CZYNSZ (1001) and PODATEK
    // (1002).
    void SetUp() override
    {
        db.execute({"insert into TYTULY (TYTULID, NAZWA) values (1001, 'CZYNSZ')",
                    "insert into TYTULY (TYTULID, NAZWA) values (1002, 'PODATEK')"});
        ASSERT_TRUE(dm.ConnectDatabase());
    }

    // Sorted after fetching all rows, so the comparison ignores dataset order; after the "added"
    // row this gives CZYNSZ, PODATEK, WODA.
    QStringList names()
    {
        dm.Tytuly.fetchAll();
        QStringList all;
        for (int row = 0; row < dm.Tytuly.fetchedCount(); ++row)
            all << dm.Tytuly.valueAt(row, "NAZWA").toString();
        all.sort();
        return all;
    }

    FreshDatabase db;
    MessageRecorder messages;
    TDM dm;
};

}

// With no override cursor set, reads as the arrow, so tests compare shapes without checking for
// null.
Qt::CursorShape cursorShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// The busy cursor stands while the store works, and goes with it however it ends.
TEST_F(SavingTest, AFailedStoreLeavesNothingHalfDoneAndIsNeverSilent)
{
    // Each row is one store. Example "changed": the cursor stands on 1001, CZYNSZ becomes
    // ABONAMENT, and the sorted list reads ABONAMENT, PODATEK. Example "reopen fails": the row is
    // posted but reopening throws, so the result is PostedNotShown with one warning, and WODA is
    // still in the database.
    const struct {
        const char *what;
        bool isNew;
        QVariant name;          // invalid: write throws before setting anything
        bool reopenFails;
        StoreResult result;
        QStringList listAfter;
        int warnings;
    } rows[] = {
        {"added", true, "WODA", false, StoreResult::Stored, {"CZYNSZ", "PODATEK", "WODA"}, 0},
        {"changed", false, "ABONAMENT", false, StoreResult::Stored, {"ABONAMENT", "PODATEK"}, 0},
        {"duplicate new", true, "PODATEK", false, StoreResult::Failed, {"CZYNSZ", "PODATEK"}, 1},
        {"duplicate change", false, "PODATEK", false, StoreResult::Failed, {"CZYNSZ", "PODATEK"}, 1},
        {"not null refused", true, "(no name)", false, StoreResult::Failed, {"CZYNSZ", "PODATEK"}, 1},
        {"write throws", true, QVariant(), false, StoreResult::Failed, {"CZYNSZ", "PODATEK"}, 1},
        {"reopen fails", true, "WODA", true, StoreResult::PostedNotShown, {"CZYNSZ", "PODATEK", "WODA"}, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Drops every row with an id under 1000 and restores 1001's name, so each row starts from
        // the two seeded titles.
        db.execute({"delete from TYTULY where TYTULID < 1000", "update TYTULY set NAZWA = 'CZYNSZ' where TYTULID = 1001"});
        dm.Reopen(dm.Tytuly, 0);
        messages.warnings.clear();
        // Positions on 1001 so a change row edits CZYNSZ; a new row starts from it as well.
        ASSERT_TRUE(dm.Tytuly.locate("TYTULID", 1001));
        // Starts as the arrow, so the wait-cursor expectation fails if the write callback never
        // ran.
        Qt::CursorShape whileWriting = Qt::ArrowCursor;
        const StoreResult result = RowStore().Store(
            dm.Tytuly, row.isNew,
            [&] {
                // Read before any throw, so even the "write throws" row proves the busy cursor was
                // up.
                whileWriting = cursorShown();
                if (!row.name.isValid())
                    throw FbError("Brak połączenia z bazą danych", {335544721});
                if (row.isNew)
                    dm.Tytuly.setValue("TYTULID", dm.NewId(dm.Tytuly));
                // "(no name)" leaves NAZWA unset on the new row, so the database's own rule has to
                // refuse it.
                if (row.name != "(no name)")
                    dm.Tytuly.setValue("NAZWA", row.name);
            },
            [&] {
                // Runs only after the write was posted; throwing here is what gives PostedNotShown
                // rather than Failed.
                if (row.reopenFails)
                    throw FbError("lock conflict on no wait transaction", {335544345});
                dm.Reopen(dm.Tytuly, 0);
            });
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(whileWriting, Qt::WaitCursor);
        // No override cursor may remain, whichever way Store ended.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Browse means no insert or edit is left pending after a failure.
        EXPECT_EQ(dm.Tytuly.state(), Dataset::State::Browse);
        EXPECT_EQ(messages.warnings.size(), row.warnings) << messages.warnings.join('|').toStdString();
        EXPECT_EQ(names(), row.listAfter);
        dm.Reopen(dm.Tytuly, 0); // what was stored is what the database holds
        EXPECT_EQ(names(), row.listAfter);
    }
}

// A check with a field stops the run and focuses that field; one with a null field only warns. Row
// two: the first check fails, so only "pierwsze" shows and the warning is never reached. Row
// three: the warning shows, then the second check stops the run and focuses the second field.
TEST(SaveChecks, RunInOrderStoppingAtTheFirstMissingFieldAfterEarlierWarnings)
{
    const struct { bool first, warning, second; QStringList shown; bool stored; int focused; } rows[] = {
        {false, false, false, {}, true, -1},
        {true, true, true, {"pierwsze"}, false, 0},
        {false, true, true, {"ostrzeżenie", "drugie"}, false, 1},
        {false, true, false, {"ostrzeżenie"}, true, -1},
    };
    for (const auto &row : rows) {
        MessageRecorder messages;
        QWidget window;
        QLineEdit first(&window), second(&window);
        // Shown so that the field given focus can become the window's focus widget.
        window.show();
        const bool stored = RunSaveChecks({
            {[&] { return row.first; }, "pierwsze", &first},
            {[&] { return row.warning; }, "ostrzeżenie", nullptr},
            {[&] { return row.second; }, "drugie", &second},
        });
        EXPECT_EQ(stored, row.stored);
        EXPECT_EQ(messages.warnings, row.shown);
        // -1 means nothing is stored about focus, so no focus is expected.
        QLineEdit *expected = row.focused == 0 ? &first : row.focused == 1 ? &second : nullptr;
        if (expected) {
            EXPECT_EQ(window.focusWidget(), expected);
        }
    }
}

// A window that asks the user something in the middle of a wait shows the normal cursor;
// the busy one comes back when it closes.
TEST(BusyCursor, ADialogInTheMiddleOfAWaitShowsTheNormalCursor)
{
    // Starts as the wait cursor, so the final check passes only if the handler ran and saw the
    // arrow.
    Qt::CursorShape inDialog = Qt::WaitCursor;
    // The handler replaces the dialog's modal run; it records the cursor and accepts without a
    // user.
    ModalSeam::install([&](QDialog &) {
        inDialog = cursorShown();
        return int(QDialog::Accepted);
    });
    {
        const BusyCursor busy;
        QDialog question;
        ModalSeam::run(question);
        // Once the dialog is gone, the busy cursor is back while BusyCursor still lives.
        EXPECT_EQ(cursorShown(), Qt::WaitCursor);
    }
    // Clears the handler so it does not reach later tests.
    ModalSeam::install(nullptr);
    EXPECT_EQ(inDialog, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
