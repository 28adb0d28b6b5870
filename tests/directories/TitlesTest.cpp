/*
 * Tests the payment-title directory through its three dialogs: the single-title editor TTytulFrm,
 * the list TTytulyTbl and the chooser TWybierzTytulFrm. Each test registers a handler with on()
 * under a dialog's object name and then opens the dialog. The handler types into fields, presses
 * buttons and returns the dialog's result, while the fixture collects warnings, questions and
 * opened dialog names. Rows are seeded by SQL through addTitles, and dm.Tytuly is reopened so its
 * current row can be placed with idOf before a dialog opens.
 */
#include "DirectoryFixture.h"
#include "SearchBox.h"
#include "TTytulFrm.h"
#include "TTytulyTbl.h"
#include "TWybierzTytulFrm.h"

#include <QTableView>

namespace {

// Adds title seeding, lookup by name and a scripted editor to the directory fixture; focus carries
// the editor's focused field out of the handler.
class Titles : public DirectoryFixture
{
protected:
    void addTitles(const QStringList &names)
    {
        // Each name becomes one insert: its id comes from GEN_TYTULID, TYTUL1 is "Tytuł " followed
        // by the name, and TYTUL2 is empty. The chooser test relies on this exact TYTUL1 form.
        QStringList statements;
        for (const QString &name : names)
            statements << QStringLiteral("insert into TYTULY (TYTULID, NAZWA, TYTUL1, TYTUL2) "
                                         "values (gen_id(GEN_TYTULID, 1), '%1', 'Tytuł %1', '')")
                              .arg(name);
        insert(statements);
        // Reopened after the insert, so later locate and value calls on dm.Tytuly work on rows
        // that include the new ones.
        dm.Reopen(dm.Tytuly, 0);
    }
    qint32 idOf(const QString &name)
    {
        // locate also leaves dm.Tytuly's current row on the found title, which the tests use to
        // place the list before opening a dialog. A failed locate is reported with the name, and
        // the id of whatever row is current is returned.
        EXPECT_TRUE(dm.Tytuly.locate(QStringLiteral("NAZWA"), name)) << name.toStdString();
        return dm.Tytuly.value(QStringLiteral("TYTULID")).toInt();
    }

    // An editor that types the three fields and presses "&Zapisz" once.
    Handler typeAndSave(const QString &name, const QString &title1, const QString &title2 = {})
    {
        // Captures the texts by copy and this by pointer, so the handler can outlive the call that
        // built it and still record focus. The focus is read after the press, so on a refused save
        // it names the field the editor moved to.
        return [=, this](QDialog &editor) {
            type(editor, "EdNazwa", name);
            type(editor, "EdTytul1", title1);
            type(editor, "EdTytul2", title2);
            const int result = press(editor, "PostBtn");
            focus = focusName(editor);
            return result;
        };
    }

    // Object name of the focused editor widget after the last typeAndSave press; cleared before
    // each case.
    QString focus;
};

}

// Blank names count as missing, the name is checked before the first title line, and the first
// failure stops the save with one warning and the focus on that field. Titles of 28 and 50
// characters must come back whole.
TEST_F(Titles, SavingChecksInOrderAndStoresTheLinesWhole)
{
    const QString long28 = QStringLiteral("Zapłata za żółte łódki nr 12");   // 28 characters
    // 49 copies of 'ś' followed by 'Ź' give 50 letters, each two bytes in UTF-8, so a stored text
    // that was cut or shortened would show here.
    const QString long50 = QString(49, u'ś') + u'Ź';
    // Guards the literal's count, so the 28-character case really tests that length.
    ASSERT_EQ(long28.size(), 28);
    struct Case
    {
        QString name, title1, title2;
        QStringList warnings;
        const char *focus;
        bool stored;
    } cases[] = {
        {"", "", "", {"Nazwa tytułu zapłaty musi być podana."}, "EdNazwa", false},
        {"  ", "Tytuł", "", {"Nazwa tytułu zapłaty musi być podana."}, "EdNazwa", false},
        {"Czynsz", "", "drugi wiersz", {"Tytuł zapłaty musi być podany."}, "EdTytul1", false},
        {"Czynsz", "Zapłata za czynsz", "", {}, "", true},
        {"Łódki", long28, long50, {}, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.title1.toStdString());
        // Warnings and focus are kept across runs, so both are reset for each case.
        messages.warnings.clear();
        focus.clear();
        on("TTytulFrm", typeAndSave(c.name, c.title1, c.title2));
        TTytulFrm editor;
        // ShowNew returns true only when the editor stored the title.
        EXPECT_EQ(editor.ShowNew(), c.stored);
        EXPECT_EQ(messages.warnings, c.warnings);
        if (!c.stored) {
            EXPECT_EQ(focus, QLatin1String(c.focus));
            // A refused save must leave no row with the typed name behind.
            EXPECT_FALSE(names(dm.Tytuly).contains(c.name));
            continue;
        }
        // Read without a locate: the cases expect the dataset to stand on the stored title after
        // the save.
        EXPECT_EQ(dm.Tytuly.value(QStringLiteral("NAZWA")).toString(), c.name);
        EXPECT_EQ(dm.Tytuly.value(QStringLiteral("TYTUL1")).toString(), c.title1);
        const QVariant second = dm.Tytuly.value(QStringLiteral("TYTUL2"));
        EXPECT_TRUE(second.isValid()) << "an empty line is stored as an empty text";
        EXPECT_EQ(second.toString(), c.title2);
        // The dataset is expected back in Browse, not left in insert or edit state.
        EXPECT_EQ(dm.Tytuly.state(), Dataset::State::Browse);
    }
}

// Typing FAKTURA, which already exists, is refused with one warning. The editor stays open with
// the text and focus kept, and the list is unchanged. The same session then stores a corrected
// name, both for a new title and for correcting ODSETKI.
TEST_F(Titles, ADuplicateNameIsReportedOnceAndTheEditorStaysOpenForAnotherTry)
{
    addTitles({"FAKTURA", "ODSETKI"});
    const QString duplicate = QStringLiteral("Nazwa tytułu zapłaty nie może się powtarzać!");
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "adding" : "correcting");
        messages.warnings.clear();
        dm.Reopen(dm.Tytuly, 0);
        // Puts the current row on ODSETKI, the row ShowCurrent corrects in the "correcting" pass.
        idOf(QStringLiteral("ODSETKI"));
        const QString corrected = adding ? QStringLiteral("PROWIZJA") : QStringLiteral("PROWIZJA BANKU");
        const QStringList before = names(dm.Tytuly);
        int attempt = 0;
        QString nameAfterFirstTry;
        on("TTytulFrm", [&](QDialog &editor) {
            type(editor, "EdNazwa", QStringLiteral("FAKTURA"));
            type(editor, "EdTytul1", QStringLiteral("Nowy tytuł"));
            // The first press must not close the editor, so its result is still Rejected.
            EXPECT_EQ(press(editor, "PostBtn"), QDialog::Rejected);
            ++attempt;
            nameAfterFirstTry = control<QLineEdit>(editor, "EdNazwa")->text();
            EXPECT_EQ(focusName(editor), QStringLiteral("EdNazwa"));
            EXPECT_EQ(dm.Tytuly.state(), Dataset::State::Browse);
            EXPECT_EQ(names(dm.Tytuly), before);
            type(editor, "EdNazwa", corrected);
            return press(editor, "PostBtn");
        });
        TTytulFrm editor;
        EXPECT_TRUE(adding ? editor.ShowNew() : editor.ShowCurrent());
        // Exactly one handler run proves that the second, accepted press happened in the same
        // editor, not in a reopened one.
        EXPECT_EQ(attempt, 1);
        EXPECT_EQ(nameAfterFirstTry, QStringLiteral("FAKTURA"));
        EXPECT_EQ(messages.warnings, QStringList{duplicate});
        EXPECT_TRUE(names(dm.Tytuly).contains(corrected));
        // ODSETKI disappears only when it was the row being corrected to the new name.
        EXPECT_EQ(names(dm.Tytuly).contains(QStringLiteral("ODSETKI")), adding);
    }
}

// Edit and Delete are always enabled together, and only when the list has a row. Changed() reports
// only stored or deleted titles: cancelled editors and a No answer leave it false.
TEST_F(Titles, TheListEnablesItsButtonsByRowsAndReportsEveryChange)
{
    struct Case
    {
        const char *name;
        bool withRow;
        std::function<void(QDialog &)> act;
        bool changed;
    } cases[] = {
        {"empty list, double click", false,
         [](QDialog &list) {
             // On an empty list index(0, 0) is an invalid index, and the double click must open no
             // editor.
             auto *grid = control<QTableView>(list, "TytulyGrid");
             emit grid->doubleClicked(grid->model()->index(0, 0));
         },
         false},
        {"add", false,
         [this](QDialog &list) {
             on("TTytulFrm", typeAndSave(QStringLiteral("Nowy"), QStringLiteral("Tytuł")));
             click(list, "InsertBtn");
             EXPECT_TRUE(control(list, "EditBtn")->isEnabled());
         },
         true},
        {"add cancelled", true, [](QDialog &list) { click(list, "InsertBtn"); }, false},
        {"correct", true,
         [this](QDialog &list) {
             on("TTytulFrm", [](QDialog &editor) { return press(editor, "PostBtn"); });
             click(list, "EditBtn");
         },
         true},
        {"correct by double click", true,
         [this](QDialog &list) {
             on("TTytulFrm", [](QDialog &editor) { return press(editor, "PostBtn"); });
             auto *grid = control<QTableView>(list, "TytulyGrid");
             emit grid->doubleClicked(grid->model()->index(0, 0));
         },
         true},
        {"correct cancelled", true, [](QDialog &list) { click(list, "EditBtn"); }, false},
        {"delete answered No", true, [](QDialog &list) { click(list, "DeleteBtn"); }, false},
        {"delete the only row", true,
         [this](QDialog &list) {
             // Queues a Yes for the delete confirmation.
             messages.answerNext(true);
             click(list, "DeleteBtn");
             EXPECT_FALSE(control(list, "EditBtn")->isEnabled());
             EXPECT_FALSE(control(list, "DeleteBtn")->isEnabled());
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dm.Reopen(dm.Tytuly, 0); // commits what the previous case changed, which would hold its locks
        // Empties the table so each case starts with no row or with the single JEDYNY row.
        insert({QStringLiteral("delete from TYTULY")});
        if (c.withRow)
            addTitles({"JEDYNY"});
        else
            dm.Reopen(dm.Tytuly, 0);
        // Handlers, opened dialogs and questions accumulate across cases, so all three are reset.
        handlers.clear();
        opened.clear();
        messages.questions.clear();
        bool editEnabled = false;
        on("TTytulyTbl", [&](QDialog &list) {
            // Button states are read on opening, before the case acts, so they reflect only
            // whether the list has a row.
            editEnabled = control(list, "EditBtn")->isEnabled();
            EXPECT_EQ(control(list, "DeleteBtn")->isEnabled(), editEnabled);
            c.act(list);
            return press(list, "CloseBtn");
        });
        TTytulyTbl list;
        list.ShowList();
        EXPECT_EQ(editEnabled, c.withRow);
        EXPECT_EQ(list.Changed(), c.changed);
        // Only the delete cases ask, and the question text must match exactly.
        if (QString::fromLatin1(c.name).startsWith(QLatin1String("delete"))) {
            EXPECT_EQ(messages.questions, QStringList{"Usunąć zaznaczony tytuł zapłaty z wykazu?"});
        }
        if (QString::fromLatin1(c.name).startsWith(QLatin1String("empty"))) {
            // The empty-list double click must open nothing but the list itself.
            EXPECT_EQ(opened, QStringList{"TTytulyTbl"});
        }
    }
}

// ShowAt(id) opens the chooser on that title. With 0 or an unknown id it keeps dm.Tytuly's current
// row, which is ODSETKI in every case. Choice() then returns that row's four fields.
TEST_F(Titles, TheChooserStandsOnTheLastChosenTitleAndHandsItBack)
{
    addTitles({"CZYNSZ", "FAKTURA", "ODSETKI"});
    const qint32 faktura = idOf(QStringLiteral("FAKTURA"));
    struct Case
    {
        qint32 id;
        const char *expected;
    } cases[] = {{faktura, "FAKTURA"}, {0, "ODSETKI"}, {99999, "ODSETKI"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // Resets the current row each pass, so the 0 and 99999 cases fall back to ODSETKI rather
        // than to the previous choice.
        idOf(QStringLiteral("ODSETKI"));
        on("TWybierzTytulFrm", [](QDialog &chooser) {
            EXPECT_TRUE(control(chooser, "SelectBtn")->isEnabled());
            return press(chooser, "SelectBtn");
        });
        TWybierzTytulFrm chooser;
        ASSERT_TRUE(chooser.ShowAt(c.id));
        EXPECT_EQ(chooser.Choice().NAZWA, QString::fromUtf8(c.expected));
        // Matches the TYTUL1 form that addTitles generates.
        EXPECT_EQ(chooser.Choice().TYTUL1, QStringLiteral("Tytuł ") + QLatin1String(c.expected));
        EXPECT_EQ(chooser.Choice().TYTUL2, QString());
        EXPECT_EQ(chooser.Choice().TYTULID, idOf(QLatin1String(c.expected)));
    }
}

// With no rows, Select is disabled and a double click on the invalid first index accepts nothing,
// so ShowAt reports no choice.
TEST_F(Titles, AnEmptyChooserOffersNothingToChoose)
{
    bool selectEnabled = true;
    on("TWybierzTytulFrm", [&](QDialog &chooser) {
        selectEnabled = control(chooser, "SelectBtn")->isEnabled();
        auto *grid = control<QTableView>(chooser, "TytulGrid");
        emit grid->doubleClicked(grid->model()->index(0, 0));
        return chooser.result();
    });
    TWybierzTytulFrm chooser;
    EXPECT_FALSE(chooser.ShowAt(0));
    EXPECT_FALSE(selectEnabled);
}

// Kartoteka opens the title list from inside the chooser, and a title is added there. Back in the
// chooser, Select is enabled and the chooser stands on the new title. The title is committed, not
// left pending in a transaction.
TEST_F(Titles, ATitleAddedThroughKartotekaIsCommittedOfferedAndChosen)
{
    addTitles({"FAKTURA"});
    on("TTytulFrm", typeAndSave(QStringLiteral("ABONAMENT"), QStringLiteral("Abonament za grudzień")));
    on("TTytulyTbl", [](QDialog &list) {
        click(list, "InsertBtn");
        return press(list, "CloseBtn");
    });
    bool enabledAfterwards = false;
    on("TWybierzTytulFrm", [&](QDialog &chooser) {
        click(chooser, "KartotekaBtn");
        enabledAfterwards = control(chooser, "SelectBtn")->isEnabled();
        return press(chooser, "SelectBtn");
    });
    TWybierzTytulFrm chooser;
    ASSERT_TRUE(chooser.ShowAt(0));
    EXPECT_TRUE(enabledAfterwards);
    EXPECT_EQ(chooser.Choice().NAZWA, QStringLiteral("ABONAMENT"));
    EXPECT_EQ(chooser.Choice().TYTUL1, QStringLiteral("Abonament za grudzień"));
    EXPECT_EQ(committedNames(ListId::Titles), (QStringList{"ABONAMENT", "FAKTURA"}));
}

TEST_F(Titles, SearchingInTheChooserReachesRowsNotYetRead)
{
    QStringList many;
    // Pads the number to three digits, so 7 becomes "A007" and every filler name has four
    // characters.
    for (int i = 0; i < 150; ++i)
        many << QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
    // 150 filler rows sit alongside the three targets, so a search has to find its row among many.
    addTitles(many + QStringList{"ŻYCZENIA", "Czynsz", "CZYSZCZENIE"});
    struct Case
    {
        const char *typed;
        const char *chosen;
    } cases[] = {
        {"czy", "Czynsz"}, {"cZyS", "CZYSZCZENIE"}, {"życ  ", "ŻYCZENIA"}, {"czyx", "A000"}, {"", "A000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The row a failed or empty search must leave the chooser on.
        dm.Tytuly.setCurrentRow(0);
        on("TWybierzTytulFrm", [&](QDialog &chooser) {
            control<SearchBox>(chooser, "SearchBox")->Edit()->setText(QString::fromUtf8(c.typed));
            return press(chooser, "SelectBtn");
        });
        TWybierzTytulFrm chooser;
        ASSERT_TRUE(chooser.ShowAt(0));
        EXPECT_EQ(chooser.Choice().NAZWA, QString::fromUtf8(c.chosen));
    }
}
