/*
 * Checks that each directory opened from the main window's menu leaves its newly added row
 * committed once the directory closes. For every case, the modal script drives two dialogs in
 * turn: the list and the editor it opens. A second data module on its own connection then reads
 * which names the database holds.
 */
#include "AppFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>

namespace {

// Base-class members are built before this one, so the fixture's data module already exists when
// the main window is created.
class DirectoriesMenu : public AppFixture
{
protected:
    std::unique_ptr<TMainFrm> frm = std::make_unique<TMainFrm>();
};

}

// What a directory opened from the menu adds is committed once the list closes: by the
// list itself (contractors) or by the main window, which reopens the list that reports
// a change.
TEST_F(DirectoriesMenu, WhatTheListAddedIsCommittedWhenItCloses)
{
    struct Case
    {
        const char *action, *list, *editor;
        ListId rows;
    } cases[] = {
        {"AdresaciMnu", "TAdresaciTbl", "TAdresatFrm", ListId::Contractors},
        {"UrzedyMnu", "TUrzedyTbl", "TUrzedyFrm", ListId::TaxOffices},
        {"TytulyMnu", "TTytulyTbl", "TTytulFrm", ListId::Titles},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // Cleared per case so that the count of two covers only this directory's dialogs: its list
        // and its editor.
        modal.titles.clear();
        modal.script = [&c](QDialog &dialog) {
            const auto find = [&dialog](const char *name) { return dialog.findChild<QWidget *>(QLatin1String(name)); };
            if (dialog.objectName() == QLatin1String(c.editor)) {
                static_cast<QLineEdit *>(find("EdNazwa"))->setText(QStringLiteral("NOWY"));
                // Filled only where the editor has such a field; find returns null elsewhere.
                if (auto *title = find("EdTytul1"))
                    static_cast<QLineEdit *>(title)->setText(QStringLiteral("Tytuł"));
                static_cast<QAbstractButton *>(find("PostBtn"))->click();
            } else if (dialog.objectName() == QLatin1String(c.list)) {
                // Insert leads to the editor, which this same script fills and posts before Close
                // ends the list.
                static_cast<QAbstractButton *>(find("InsertBtn"))->click();
                static_cast<QAbstractButton *>(find("CloseBtn"))->click();
            }
            return dialog.result();
        };
        frm->findChild<QAction *>(QLatin1String(c.action))->trigger();
        EXPECT_EQ(modal.titles.size(), 2);

        QStringList committed;
        {
            // A separate connection sees only committed rows, so an insert left uncommitted would
            // leave this list empty.
            TDM other;
            ASSERT_TRUE(other.ConnectDatabase());
            Dataset &rows = other.List(c.rows);
            for (int row = 0; row < rows.fetchedCount(); ++row)
                committed << rows.valueAt(row, QStringLiteral("NAZWA")).toString();
        }
        // Points DM back at the fixture's data module once the second one has gone out of scope.
        DM = &dm;
        // Each case fills a different list of the fresh database, so exactly one name is expected.
        EXPECT_EQ(committed, QStringList{"NOWY"});
    }
}
