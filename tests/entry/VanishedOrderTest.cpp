/*
 * Checks each of the three order editors for the case where another session deletes the order
 * under correction and the list is read again. Each row supplies an insert, a list reopen and a
 * way to open its editor. A modal script deletes the row and clicks save while the editor is open.
 * Afterwards the test checks for one warning and for order 1 being the only order left.
 */
#include "FDM.h"
#include "FreshDatabase.h"
#include "MessageRecorder.h"
#include "ModalScript.h"
#include "TPodatkowyFrm.h"
#include "TZUSFrm.h"
#include "TZwyklyFrm.h"

#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The same account goes in as both recipient and sender in every insert.
const QString Account = QStringLiteral("61109010140000071219812874");

}

// Another user deletes the order while it is open for correction, and the list is read
// again: "&Zapisz" must change no other order, and says so the same way in every editor.
TEST(VanishedOrder, EveryEditorTellsTheOrderIsGoneAndChangesNoOther)
{
    // Each insert keeps PRZELEWID as %1, so one string yields both orders.
    const struct {
        const char *what, *editor, *table;
        QString insert;
        ListId list;
        std::function<void(TDM &)> reopen;
        std::function<bool()> showCurrent;
    } rows[] = {
        {"ordinary", "TZwyklyFrm", "ZWYKLE",
         "insert into ZWYKLE (PRZELEWID, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, NAZWA1_NAD, KONTO_NAD, TYTUL1_ZAPL, "
         "DATA_WPR) values (%1, 'Odbiorca', '" + Account + "', 'T', 10, 'Nadawca', '" + Account + "', 'Tytuł', "
         "current_timestamp)",
         ListId::Ordinary, [](TDM &dm) { dm.Reopen(dm.Zwykle, 0); },
         [] { return TZwyklyFrm(DM->Zwykle, DM->ReopenOf(DM->Zwykle)).ShowCurrent(); }},
        {"tax", "TPodatkowyFrm", "PODATKOWE",
         "insert into PODATKOWE (PRZELEWID, NAZWA1_ODB, KONTO_ODB, RODZAJ_RACH, PRZELEW, KWOTA, NAZWA1_NAD, KONTO_NAD, "
         "IDENTYF, TYPIDENTYF, OKRES, SYMBOLFORM, DATA_WPR) values (%1, 'Urząd', '" + Account + "', 'P', 'T', 10, "
         "'Jan', '" + Account + "', 'ABC', 'N', '24M01', 'PIT-4', current_timestamp)",
         ListId::Tax, [](TDM &dm) { dm.Reopen(dm.Podatkowe, 0); },
         [] { return TPodatkowyFrm(DM->Podatkowe, DM->ReopenOf(DM->Podatkowe)).ShowCurrent(); }},
        {"ZUS", "TZUSFrm", "ZUS",
         "insert into ZUS (PRZELEWID, PRZELEW, TYP_WPL_51, KWOTA_51, KWOTA_52, KWOTA_53, KONTO_NAD, NAZWA1_NAD, "
         "NIP_NAD, TYP_IDENT, IDENT_UZUP, NR_DEKL, MIES_DEKL, ROK_DEKL, DATA_WPR) values (%1, 'T', 'S', 100, 0, 0, '"
             + Account + "', 'Jan', '123-456-32-18', 'R', '123456785', '01', 7, 2025, current_timestamp)",
         ListId::Zus, [](TDM &dm) { dm.Reopen(dm.Zusowe, 0); },
         [] { return TZUSFrm(DM->Zusowe, DM->ReopenOf(DM->Zusowe)).ShowCurrent(); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        FreshDatabase db;
        MessageRecorder messages;
        ModalScript modal;
        TDM dm;
        ASSERT_TRUE(dm.ConnectDatabase());
        // Two orders go in: 2 will be deleted, and 1 must come through untouched.
        db.execute({row.insert.arg(1), row.insert.arg(2)});
        row.reopen(dm);
        Dataset &list = dm.List(row.list);
        // Order 2 is made current, so the editor opens on the order that will vanish.
        ASSERT_TRUE(list.locate(QStringLiteral("PRZELEWID"), 2));
        int stillOpen = 0;
        modal.script = [&](QDialog &editor) {
            EXPECT_EQ(editor.objectName(), QLatin1String(row.editor));
            // The delete and reopen run while the editor is still open, after it has read order 2.
            db.execute({QStringLiteral("delete from %1 where PRZELEWID = 2").arg(QLatin1String(row.table))});
            row.reopen(dm);
            editor.findChild<QPushButton *>(QStringLiteral("PostBtn"))->click();
            // Counts one if the save left the dialog unaccepted, so the editor stayed open.
            stillOpen += editor.result() == QDialog::Accepted ? 0 : 1;
            return int(QDialog::Rejected);
        };
        EXPECT_FALSE(row.showCurrent());
        EXPECT_EQ(stillOpen, 1);
        EXPECT_EQ(messages.warnings,
                  QStringList{QStringLiteral("Tego przelewu nie ma już w wykazie; poprawki nie zostały zapisane.")});
        // Reading every row afterwards shows the save wrote no other order: one row left, and its
        // id is 1.
        row.reopen(dm);
        list.fetchAll();
        EXPECT_EQ(list.fetchedCount(), 1);
        EXPECT_EQ(list.value(QStringLiteral("PRZELEWID")).toInt(), 1);
    }
}
