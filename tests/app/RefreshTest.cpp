/*
 * Tests that each list's refresh action rereads rows put straight into the database by someone
 * else while keeping the list on the row it stood on, and that the main window's row buttons
 * follow a list reread from outside. Each case of the first test inserts rows with db.execute,
 * reopens the list on its current row and adds one more row behind its back. It confirms the list
 * does not show that row yet, then opens the window through the case's inWindow callback, which
 * hands the window's refresh action to one shared check. The tax-templates case uses contractor
 * 901 from the contractors case, so the order of the cases matters.
 */
#include "AppFixture.h"
#include "TAdresaciTbl.h"
#include "TSzablPodatTbl.h"
#include "TSzablZwykleTbl.h"
#include "TTytulyTbl.h"
#include "TUrzedyTbl.h"

#include <QAction>
#include <functional>

namespace {

class Refresh : public AppFixture
{
protected:
    // True when any row of the list holds value in field; rows are scanned as already fetched, and
    // on reaching the end of those the next 100 are fetched, so the answer covers the whole table
    // without reopening the list.
    bool lists(Dataset &list, const QString &field, const QString &value)
    {
        for (int row = 0; row < list.fetchedCount() || list.fetchMore(100) > 0; ++row)
            if (list.valueAt(row, field).toString() == value)
                return true;
        return false;
    }
};

}

// "Odśwież" (F5) reads the list of the window as another desktop left it, on the row it
// stood on; no event loop runs in between, so nothing else could have read it.
TEST_F(Refresh, F5ReadsTheWindowsListAgainOnItsRow)
{
    struct Case
    {
        const char *what;
        ListId list;
        const char *insert; // %1: the identifier, %2: the name
        const char *field;
        // Runs the check with the window's "Odśwież" action, the list window shown.
        std::function<void(TMainFrm &, const std::function<void(QAction *)> &)> inWindow;
        std::function<void()> before = {}; // opens a list that needs more than its table
    };
    // Builds an inWindow callback for a directory window: it creates the window, scripts its modal
    // dialog to pass the dialog's OdswiezAct to the check and close as Rejected, and then shows
    // it, so the check runs while the window is open.
    const auto inDirectory = [this](auto makeList) {
        return [this, makeList](TMainFrm &window, const std::function<void(QAction *)> &check) {
            auto list = makeList(window);
            modal.script = [&](QDialog &dialog) {
                check(dialog.findChild<QAction *>("OdswiezAct"));
                return int(QDialog::Rejected);
            };
            list->ShowList();
        };
    };
    const Case cases[] = {
        {"the main window's ordinary orders", ListId::Ordinary,
         "insert into ZWYKLE (PRZELEWID, NAZWA1_ODB, KWOTA, DATA_WPR) values (%1, '%2', 1, current_timestamp)",
         "NAZWA1_ODB",
         [](TMainFrm &window, const std::function<void(QAction *)> &check) {
             check(window.findChild<QAction *>("OdswiezMnu"));
         }},
        {"contractors", ListId::Contractors, "insert into ADRESACI (ADRESATID, NAZWA) values (%1, '%2')", "NAZWA",
         inDirectory([](TMainFrm &window) { return std::make_unique<TAdresaciTbl>(&window); })},
        {"tax authorities", ListId::TaxOffices, "insert into URZEDY (URZADID, NAZWA) values (%1, '%2')", "NAZWA",
         inDirectory([](TMainFrm &window) { return std::make_unique<TUrzedyTbl>(&window); })},
        {"titles", ListId::Titles, "insert into TYTULY (TYTULID, NAZWA) values (%1, '%2')", "NAZWA",
         inDirectory([](TMainFrm &window) { return std::make_unique<TTytulyTbl>(&window); })},
        {"ordinary templates", ListId::OrdinaryTemplates, "insert into SZZWYKLE (PRZELEWID, NAZWA, KWOTA) values (%1, '%2', 1)",
         "NAZWA", inDirectory([](TMainFrm &window) { return std::make_unique<TSzablZwykleTbl>(&window); })},
        // The templates of the contractor added above; the window opens on its first template.
        {"tax templates", ListId::TaxTemplates,
         "insert into SZPODATKOWE (PRZELEWID, NAZWA, KONTRAHID, KWOTA) values (%1, '%2', 901, 1)", "NAZWA",
         [this](TMainFrm &window, const std::function<void(QAction *)> &check) {
             TSzablPodatTbl list(&window);
             modal.script = [&](QDialog &dialog) {
                 // The window opens on the contractor's first template, so the row is set to STOI
                 // here to match the check's expectation that refresh keeps it.
                 dm.szPodatkowe.locate("NAZWA", "STOI");
                 check(dialog.findChild<QAction *>("OdswiezAct"));
                 return int(QDialog::Rejected);
             };
             list.ShowList();
         },
         [this] {
             // Contractor 901 is the row the contractors case inserted earlier in the array; its
             // templates are opened here, before the template rows for it are inserted.
             dm.Reopen(dm.Adresaci, 901);
             dm.ReopenTaxTemplates(901, 0);
         }},
    };
    TMainFrm window;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Dataset &list = dm.List(c.list);
        if (c.before)
            c.before();
        // Rows 901 and 902 give the list a row to stand on and another beside it; 903 is added
        // only after the reopen, so only a refresh can bring it in.
        db.execute({QString(c.insert).arg(901).arg("STOI"), QString(c.insert).arg(902).arg("DRUGI")});
        dm.ReopenOnCurrentRow(list);
        ASSERT_TRUE(list.locate(c.field, "STOI"));
        db.execute({QString(c.insert).arg(903).arg("NOWY")});
        ASSERT_FALSE(lists(list, c.field, "NOWY"));
        ASSERT_TRUE(list.locate(c.field, "STOI"));

        bool checked = false;
        // ASSERT_TRUE inside the lambda leaves only the lambda, so checked records that the check
        // ran to its end, and also catches an inWindow that never calls it.
        c.inWindow(window, [&](QAction *refresh) {
            ASSERT_TRUE(refresh);
            EXPECT_EQ(refresh->text().remove(u'&'), "Odśwież");
            EXPECT_EQ(refresh->shortcut(), QKeySequence(Qt::Key_F5));
            refresh->trigger();
            EXPECT_EQ(list.value(c.field).toString(), "STOI");
            EXPECT_TRUE(lists(list, c.field, "NOWY"));
            checked = true;
        });
        EXPECT_TRUE(checked);
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('\n').toStdString();
    }
}

// Another desktop's change is read into the list without this window's doing: the
// buttons that work on a row follow whether the list shows one.
TEST_F(Refresh, TheButtonsFollowAListReadAgainFromOutside)
{
    TMainFrm window;
    // True only when all four row buttons are enabled.
    const auto buttonsOn = [&window] {
        for (const char *name : {"EditBtn", "DeleteBtn", "FindBtn", "PrintBtn"})
            if (!window.findChild<QWidget *>(name)->isEnabled())
                return false;
        return true;
    };
    const struct {
        const char *what;
        const char *statement;
        bool enabled;
    } rows[] = {
        {"the first order arrives", "insert into ZWYKLE (PRZELEWID, NAZWA1_ODB, KWOTA, DATA_WPR) values (1, 'A', 1, current_timestamp)", true},
        {"the last order goes", "delete from ZWYKLE", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // The buttons must start in the opposite state, so each row proves a change; the delete
        // needs the inserted order in place, so the rows must stay in this order.
        EXPECT_NE(buttonsOn(), row.enabled);
        db.execute({row.statement});
        dm.ReopenOnCurrentRow(dm.Zwykle);
        EXPECT_EQ(buttonsOn(), row.enabled);
    }
}
