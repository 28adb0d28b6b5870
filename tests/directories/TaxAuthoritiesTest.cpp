/*
 * Exercises the tax-office editor, list and chooser against URZEDY. Offices are added through SQL
 * with generator identifiers, and dm.Urzedy is re-read. The tests then script the windows with on
 * handlers and read results from that dataset's current row or the chooser's Choice. One test
 * nests three windows, chooser, list and editor, each answered by its own handler.
 */
#include "DirectoryFixture.h"
#include "TUrzedyFrm.h"
#include "TUrzedyTbl.h"
#include "TWybierzUrzadFrm.h"
#include "ValidityMark.h"

#include <QTableView>

namespace {

class TaxAuthorities : public DirectoryFixture
{
protected:
    // Inserts an office with the next URZADID, re-reads the list, moves it onto the row by name
    // and returns that row's identifier.
    qint32 addAuthority(const QString &name, const QString &vatAccount = {})
    {
        insert({QStringLiteral("insert into URZEDY (URZADID, NAZWA, KONTOVAT) values (gen_id(GEN_URZADID, 1), '%1', '%2')")
                    .arg(name, vatAccount)});
        dm.Reopen(dm.Urzedy, 0);
        dm.Urzedy.locate(QStringLiteral("NAZWA"), name);
        return dm.Urzedy.value(QStringLiteral("URZADID")).toInt();
    }
    QString stored(const char *column) const { return dm.Urzedy.value(QLatin1String(column)).toString(); }
};

// The editor's five account fields, checked in turn for the invalid mark.
const char *const Accounts[] = {"EdKontoPIT", "EdKontoCIT", "EdKontoVAT", "EdKontoPCC", "EdKontoBud"};

}

TEST_F(TaxAuthorities, SavingChecksTheNameAndStoresEverythingElseAsGiven)
{
    addAuthority(QStringLiteral("US Białystok"));
    struct Case
    {
        QString name, line1;
        QStringList warnings;
        bool stored;
    } cases[] = {
        {"", "", {"Nazwa organu podatkowego musi być podana."}, false},
        {"US Białystok", "", {"Nazwa organu podatkowego nie może się powtarzać!"}, false},
        {"US Kraków", "", {}, true},
        {"US Łódź", "Urząd Skarbowy Łódź-Widzew nr 2", {}, true},   // 31 characters, stored whole
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        messages.warnings.clear();
        // A refused save must leave the row count and the Browse state as they were.
        const int before = dm.Urzedy.fetchedCount();
        QString focus;
        on("TUrzedyFrm", [&](QDialog &editor) {
            type(editor, "EdNazwa", c.name);
            type(editor, "EdNazwa1", c.line1);
            const int result = press(editor, "PostBtn");
            focus = focusName(editor);
            return result;
        });
        TUrzedyFrm editor;
        EXPECT_EQ(editor.ShowNew(), c.stored);
        EXPECT_EQ(messages.warnings, c.warnings);
        if (!c.stored) {
            EXPECT_EQ(focus, QStringLiteral("EdNazwa"));
            EXPECT_EQ(dm.Urzedy.fetchedCount(), before);
            EXPECT_EQ(dm.Urzedy.state(), Dataset::State::Browse);
            continue;
        }
        EXPECT_EQ(stored("NAZWA"), c.name);
        EXPECT_EQ(stored("NAZWA1"), c.line1);
        // Every other column must read back as a valid, empty value.
        for (const char *column : {"NAZWA2", "KONTOPIT", "KONTOCIT", "KONTOVAT", "KONTOPCC", "KONTOBUD"})
            EXPECT_TRUE(dm.Urzedy.value(QLatin1String(column)).isValid() && stored(column).isEmpty()) << column;
    }
}

TEST_F(TaxAuthorities, AStoredFailingAccountIsRedAtOnceAndSavedUnchanged)
{
    // Stored directly as office KONTOVAT, this number gets the invalid mark on opening. Saving
    // without edits keeps it and gives no warning.
    const QString failing = QStringLiteral("12345678901234567890123456");
    addAuthority(QStringLiteral("US Warszawa"), failing);
    QStringList red;
    on("TUrzedyFrm", [&](QDialog &editor) {
        for (const char *account : Accounts)
            if (IsMarkedInvalid(control(editor, account)))
                red << QLatin1String(account);
        EXPECT_EQ(control(editor, "EdKontoVAT")->toolTip(), QStringLiteral("Nieprawidłowy numer rachunku bankowego"));
        return press(editor, "PostBtn");
    });
    TUrzedyFrm editor;
    ASSERT_TRUE(editor.ShowCurrent());
    EXPECT_EQ(red, QStringList{"EdKontoVAT"});
    EXPECT_EQ(stored("KONTOVAT"), failing);
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(TaxAuthorities, TheListSharesTheOpenTransactionAndIgnoresDoubleClicks)
{
    addAuthority(QStringLiteral("US Gdańsk"));
    // A double-click on the first grid row must open no editor, and closing the list reports no
    // change.
    on("TUrzedyTbl", [](QDialog &list) {
        auto *grid = control<QTableView>(list, "UrzedyGrid");
        emit grid->doubleClicked(grid->model()->index(0, 0));
        return press(list, "CloseBtn");
    });
    TUrzedyTbl list;
    list.ShowList();
    EXPECT_EQ(opened, QStringList{"TUrzedyTbl"});
    EXPECT_FALSE(list.Changed());
}

// The list opened from the chooser leaves its changes in the shared open transaction;
// the chooser commits them when the list reports a change, and stands where the user
// left the list.
TEST_F(TaxAuthorities, KartotekaCommitsItsChangesAndTheChooserStandsOnTheNewAuthority)
{
    // Handlers are registered innermost first. The chooser's KartotekaBtn opens the list, whose
    // InsertBtn opens the editor that stores US Zakopane; the list is then closed and the chooser
    // selects.
    const qint32 first = addAuthority(QStringLiteral("US Gdańsk"));
    on("TUrzedyFrm", [](QDialog &editor) {
        type(editor, "EdNazwa", QStringLiteral("US Zakopane"));
        type(editor, "EdKontoPIT", QStringLiteral("15101010100165392221000000"));
        return press(editor, "PostBtn");
    });
    on("TUrzedyTbl", [](QDialog &list) {
        click(list, "InsertBtn");
        return press(list, "CloseBtn");
    });
    on("TWybierzUrzadFrm", [](QDialog &chooser) {
        click(chooser, "KartotekaBtn");
        return press(chooser, "SelectBtn");
    });
    TWybierzUrzadFrm chooser;
    ASSERT_TRUE(chooser.ShowAt(first));
    EXPECT_EQ(chooser.Choice().NAZWA, QStringLiteral("US Zakopane"));
    EXPECT_EQ(chooser.Choice().KONTOPIT, QStringLiteral("15101010100165392221000000"));
    // The generator gives the new office a larger identifier than the first.
    EXPECT_GT(chooser.Choice().URZADID, first);
    EXPECT_EQ(committedNames(ListId::TaxOffices), (QStringList{"US Gdańsk", "US Zakopane"}));
}

TEST_F(TaxAuthorities, TheChooserStandsOnTheGivenAuthorityOrWhereTheListStood)
{
    const qint32 gdansk = addAuthority(QStringLiteral("US Gdańsk"));
    const qint32 sopot = addAuthority(QStringLiteral("US Sopot"));
    struct Case
    {
        qint32 id;
        const char *expected;
    } cases[] = {{gdansk, "US Gdańsk"}, {0, "US Sopot"}, {sopot + 100, "US Sopot"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // So every case starts with the list on US Sopot.
        dm.Urzedy.locate(QStringLiteral("URZADID"), sopot);
        bool enabled = false;
        on("TWybierzUrzadFrm", [&](QDialog &chooser) {
            enabled = control(chooser, "SelectBtn")->isEnabled();
            auto *grid = control<QTableView>(chooser, "UrzadGrid");
            // Double-clicking the current row selects it and closes the chooser; the handler
            // passes on the result that set.
            emit grid->doubleClicked(grid->currentIndex());
            return chooser.result();
        });
        TWybierzUrzadFrm chooser;
        ASSERT_TRUE(chooser.ShowAt(c.id));
        EXPECT_TRUE(enabled);
        EXPECT_EQ(chooser.Choice().NAZWA, QString::fromUtf8(c.expected));
    }
}
