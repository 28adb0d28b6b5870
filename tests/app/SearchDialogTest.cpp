/*
 * Drives the search dialog TSzukajFrm through scripted modal runs and checks where the ordinary,
 * tax and ZUS lists stand afterwards. fill sets every control from a Search value and presses the
 * post button, and find scripts one such run over the ordinary list and reads back the name in the
 * searched column. Rows come newest first, and the expected hits rely on that order. The cases
 * cover the match modes, Polish and other code-page letters, searching on from the current row,
 * empty columns, the refusal of an empty text, the column each list remembers, and long lists read
 * in windows.
 */
#include "AppFixture.h"
#include "Cp1250.h"
#include "DatasetGrid.h"
#include "FSzukajFrm.h"
#include "UpperCase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One search as set in the dialog. column is the index in EdPole; fragment false asks for a match
// at the start of the value; fromBeginning false starts below the current row. The defaults equal
// the dialog's opening state checked in the first test.
struct Search
{
    QString text;
    int column = 0;
    bool caseMatters = false;
    bool fragment = true;
    bool fromBeginning = true;
};

class SearchDialog : public AppFixture
{
protected:
    // Sets the dialog as the user would and presses "Szukaj"; the dialog's result is kept.
    void fill(QDialog &dialog, const Search &search)
    {
        dialog.findChild<QLineEdit *>("EdTekst")->setText(search.text);
        dialog.findChild<QComboBox *>("EdPole")->setCurrentIndex(search.column);
        dialog.findChild<QCheckBox *>("EdCaps")->setChecked(search.caseMatters);
        dialog.findChild<QCheckBox *>("EdCzesc")->setChecked(search.fragment);
        dialog.findChild<QRadioButton *>(search.fromBeginning ? "StartBox1" : "StartBox0")->setChecked(true);
        dialog.findChild<QPushButton *>("PostBtn")->click();
    }

    // Searches the ordinary list; the name of the row it then stands on, or "" when it is empty.
    QString find(const Search &search)
    {
        modal.script = [this, search](QDialog &dialog) {
            fill(dialog, search);
            return dialog.result();
        };
        frm.SearchOrdinary();
        // The list's controls must be enabled again once the scan ends, whether it found a row or
        // not.
        EXPECT_FALSE(dm.Zwykle.controlsDisabled());
        // Columns 0, 1 and 2 read NAZWA1_NAD, NAZWA2_NAD and NAZWA1_ODB; any other index falls
        // back to NAZWA1_NAD.
        return dm.Zwykle.value(search.column == 2 ? "NAZWA1_ODB" : search.column == 1 ? "NAZWA2_NAD" : "NAZWA1_NAD")
            .toString();
    }

    TSzukajFrm frm;
};

}

TEST_F(SearchDialog, StartsWithItsDocumentedOptionsAndIsTheSingleInstance)
{
    // SzukajFrm points to the fixture's instance once it is built.
    EXPECT_EQ(SzukajFrm, &frm);
    EXPECT_EQ(frm.windowTitle(), "Szukaj");
    EXPECT_TRUE(frm.findChild<QLineEdit *>("EdTekst")->text().isEmpty());
    EXPECT_FALSE(frm.findChild<QCheckBox *>("EdCaps")->isChecked());
    EXPECT_TRUE(frm.findChild<QCheckBox *>("EdCzesc")->isChecked());
    EXPECT_TRUE(frm.findChild<QRadioButton *>("StartBox1")->isChecked());
    EXPECT_TRUE(frm.findChild<QPushButton *>("PostBtn")->isDefault());
    for (const auto kind : {TSzukajFrm::Ordinary, TSzukajFrm::Tax, TSzukajFrm::Zus})
        EXPECT_EQ(frm.LastColumn(kind), 0);
}

TEST_F(SearchDialog, TheFourMatchModes)
{
    // Newest first: the list reads Jan KOWALSKI, Kowalski sp. j., Jan Kowalski.
    addOrdinary("Jan Kowalski");
    addOrdinary("Kowalski sp. j.");
    addOrdinary("Jan KOWALSKI");

    // Fragment with case ignored stops on the top row; a start match with case ignored skips Jan
    // KOWALSKI; Kowal with case kept fails on KOWAL; Jan Kow with case kept passes Jan KOWALSKI
    // and reaches the bottom row.
    EXPECT_EQ(find({"kowal", 0, false, true}), "Jan KOWALSKI");
    EXPECT_EQ(find({"kow", 0, false, false}), "Kowalski sp. j.");
    EXPECT_EQ(find({"Kowal", 0, true, true}), "Kowalski sp. j.");
    EXPECT_EQ(find({"Jan Kow", 0, true, false}), "Jan Kowalski");
    EXPECT_TRUE(messages.warnings.isEmpty());

    // Case matters: "kowal" is nowhere, in any case of its own.
    dm.Reopen(dm.Zwykle, 0);
    // After the reopen the list stands on Jan KOWALSKI, and an unmatched search leaves it there
    // with one warning.
    EXPECT_EQ(find({"kowal", 0, true, true}), "Jan KOWALSKI");
    EXPECT_EQ(messages.warnings, QStringList{"Nie znaleziono szukanej pozycji."});
    // A value shorter than the text does not begin with it.
    EXPECT_EQ(find({"Jan KOWALSKI i syn", 0, false, false}), "Jan KOWALSKI");
    // The second failure adds a second warning and does not replace the first.
    EXPECT_EQ(messages.warnings.size(), 2);
}

TEST_F(SearchDialog, PolishLettersMatchTheirCapitalsWhenCaseDoesNotMatter)
{
    addOrdinary("ŁĄKA ŚWIĘTOKRZYSKA sp. z o.o.");
    addOrdinary("Zakład");
    // A start match with case ignored puts łąka świę level with the capitals ŁĄKA ŚWIĘ.
    EXPECT_EQ(find({"łąka świę", 0, false, false}), "ŁĄKA ŚWIĘTOKRZYSKA sp. z o.o.");
    dm.Reopen(dm.Zwykle, 0);
    EXPECT_EQ(find({"ZAKŁAD", 0, false, true}), "Zakład");
    dm.Reopen(dm.Zwykle, 0);
    // With case kept, lowercase łąka matches nothing, so the list stays on its top row, the newest
    // Zakład.
    EXPECT_EQ(find({"łąka", 0, true, true}), "Zakład");
    EXPECT_EQ(messages.warnings, QStringList{"Nie znaleziono szukanej pozycji."});
}

TEST_F(SearchDialog, FromTheCurrentRowFindsTheNextMatchBelowAndReturnsToTheLastHit)
{
    addOrdinary("Nowak drugi");
    addOrdinary("Inny");
    addOrdinary("Nowak pierwszy");
    addOrdinary("Ostatnio dodany");

    // Newest first, the list reads Ostatnio dodany, Nowak pierwszy, Inny, Nowak drugi.
    EXPECT_EQ(find({"nowak", 0, false, true, true}), "Nowak pierwszy");
    // The current row itself is not examined again.
    EXPECT_EQ(find({"nowak", 0, false, true, false}), "Nowak drugi");
    EXPECT_TRUE(messages.warnings.isEmpty());
    // Nothing below, and no wrapping to the top: back on the previous hit.
    EXPECT_EQ(find({"nowak", 0, false, true, false}), "Nowak drugi");
    EXPECT_EQ(messages.warnings, QStringList{"Nie znaleziono szukanej pozycji."});
}

TEST_F(SearchDialog, FromTheCurrentRowOnTheLastRowNothingIsExamined)
{
    // Added first, this row is the bottom row, index 1, once the list is reopened on it; searching
    // on from there has no row to look at, even though the current row itself matches.
    const qint32 last = addOrdinary("Szukany");
    addOrdinary("Inny");
    dm.Reopen(dm.Zwykle, last);
    ASSERT_EQ(dm.Zwykle.currentRow(), 1);
    EXPECT_EQ(find({"Szukany", 0, false, true, false}), "Szukany");
    EXPECT_EQ(dm.Zwykle.currentRow(), 1);
    EXPECT_EQ(messages.warnings, QStringList{"Nie znaleziono szukanej pozycji."});
}

TEST_F(SearchDialog, EmptyColumnsNeverMatchAndTheColumnChosenIsSearched)
{
    // Newest first, the recipients read an empty string, null and Urząd Miasta. A start search for
    // ur in column 2 must pass both blanks to reach Adam's row, while column 0 finds Urszula by
    // sender.
    addTransfer(dm.Zwykle, {{"NAZWA1_NAD", "Adam"}, {"NAZWA1_ODB", "Urząd Miasta"}});
    addTransfer(dm.Zwykle, {{"NAZWA1_NAD", "Urszula"}}); // no recipient: null
    addTransfer(dm.Zwykle, {{"NAZWA1_NAD", "Bogdan"}, {"NAZWA1_ODB", ""}});
    EXPECT_EQ(find({"ur", 2, false, false}), "Urząd Miasta");
    dm.Reopen(dm.Zwykle, 0);
    EXPECT_EQ(find({"ur", 0, false, false}), "Urszula");
}

TEST_F(SearchDialog, AnEmptyTextIsRefusedAndTheDialogStaysOpen)
{
    const qint32 id = addOrdinary("Ktokolwiek");
    int firstResult = -1;
    modal.script = [this, &firstResult](QDialog &dialog) {
        // The first press, with no text, warns and leaves the dialog open with result Rejected;
        // the second press in the same run searches and accepts.
        fill(dialog, {""});
        firstResult = dialog.result();
        fill(dialog, {"kto"});
        return dialog.result();
    };
    frm.SearchOrdinary();
    EXPECT_EQ(firstResult, int(QDialog::Rejected));
    EXPECT_EQ(messages.warnings, QStringList{"Należy wprowadzić szukany tekst."});
    EXPECT_EQ(frm.result(), int(QDialog::Accepted));
    EXPECT_EQ(currentId(dm.Zwykle), id);
}

TEST_F(SearchDialog, EachListRemembersItsOwnColumn)
{
    QStringList items;
    int selected = -1;
    // Scripts the following runs to record the offered columns and the preselected one, to pick
    // column unless it is negative, and to close without searching.
    auto choose = [&](int column) {
        modal.script = [&items, &selected, column](QDialog &dialog) {
            auto *pole = dialog.findChild<QComboBox *>("EdPole");
            items.clear();
            for (int i = 0; i < pole->count(); ++i)
                items << pole->itemText(i);
            selected = pole->currentIndex();
            if (column >= 0)
                pole->setCurrentIndex(column);
            return int(QDialog::Rejected); // closing without searching remembers the column too
        };
    };

    choose(2);
    frm.SearchOrdinary();
    EXPECT_EQ(items, (QStringList{"Zleceniodawca", "Zleceniodawca cd.", "Odbiorca", "Odbiorca cd."}));
    EXPECT_EQ(selected, 0);

    choose(1);
    frm.SearchZus();
    EXPECT_EQ(items, (QStringList{"Zleceniodawca", "Zleceniodawca cd."}));
    EXPECT_EQ(selected, 0);

    // From here the script only reads. Each list shows the column last chosen in it, and the tax
    // list, never changed, is still on 0.
    choose(-1);
    frm.SearchOrdinary();
    EXPECT_EQ(selected, 2);
    frm.SearchTax();
    EXPECT_EQ(items.size(), 4);
    EXPECT_EQ(selected, 0);
    frm.SearchZus();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(frm.LastColumn(TSzukajFrm::Ordinary), 2);
    EXPECT_EQ(frm.LastColumn(TSzukajFrm::Zus), 1);
}

TEST_F(SearchDialog, TheTaxAndZusListsAreSearchedInTheirOwnRows)
{
    addTransfer(dm.Podatkowe, {{"NAZWA1_NAD", "Podatnik"}, {"NAZWA2_ODB", "Urząd Skarbowy"}});
    addTransfer(dm.Podatkowe, {{"NAZWA1_NAD", "Inny"}});
    addTransfer(dm.Zusowe, {{"NAZWA2_NAD", "Płatnik składek"}});
    addTransfer(dm.Zusowe, {{"NAZWA2_NAD", "Inny"}});

    modal.script = [this](QDialog &dialog) {
        // Column 3, Odbiorca cd., searches NAZWA2_ODB; the row found is told apart by its sender.
        fill(dialog, {"skarb", 3});
        return dialog.result();
    };
    frm.SearchTax();
    EXPECT_EQ(dm.Podatkowe.value("NAZWA1_NAD").toString(), "Podatnik");

    modal.script = [this](QDialog &dialog) {
        // Column 1 is Zleceniodawca cd.; the capital letters match Płatnik składek because case is
        // ignored.
        fill(dialog, {"SKŁADEK", 1});
        return dialog.result();
    };
    frm.SearchZus();
    EXPECT_EQ(dm.Zusowe.value("NAZWA2_NAD").toString(), "Płatnik składek");
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(SearchDialog, TheGridShowsTheFoundRowAfterTheScan)
{
    TMainFrm main;
    // The rows are named Kontrahent 0 to 149, so newest first the list starts at 149.
    for (int i = 0; i < 150; ++i) {
        dm.Zwykle.append();
        dm.Zwykle.setValue("PRZELEWID", dm.NewId(dm.Zwykle));
        dm.Zwykle.setValue("NAZWA1_NAD", QStringLiteral("Kontrahent %1").arg(i));
        dm.Zwykle.setValue("KWOTA", QVariant::fromValue(Money::fromZloty(i)));
        dm.Zwykle.setValue("DATA_WPR", QDateTime::currentDateTime());
        dm.Zwykle.post();
    }
    dm.Reopen(dm.Zwykle, 0);
    // Far below what the list has read so far: the scan fetches on the way.
    EXPECT_EQ(find({"Kontrahent 3", 0, false, false}), "Kontrahent 39");
    const auto *grid = main.findChild<DatasetGrid *>("ZwykleGrid");
    EXPECT_EQ(grid->currentIndex().row(), dm.Zwykle.currentRow());
    EXPECT_EQ(grid->model()->headerData(dm.Zwykle.currentRow(), Qt::Vertical, Qt::DisplayRole).toString(),
              QString(QChar(0x25B6)));
}

// A list far longer than its window: the engine finds the row wherever it lies and the
// list then stands on it; with nothing found the list stays where it stood.
TEST_F(SearchDialog, ALongListStandsOnTheRowFoundOrStaysWhereItWas)
{
    // Inserts ids 1 to 100, named Firma 001. to Firma 100., in a single statement, so no row
    // passes through the list on the way in.
    db.execute({"insert into ZWYKLE (PRZELEWID, NAZWA1_NAD, KWOTA, DATA_WPR) with recursive r(n) as "
                "(select 1 from rdb$database union all select n + 1 from r where n < 100) "
                "select n, 'Firma ' || lpad(n, 3, '0') || '.', 1, current_timestamp from r"});
    dm.Zwykle.setWindowRows(4);
    // standingOn and expected are ids. The list runs from 100 down to 1, so id 1 is the bottom row
    // and searching on from 50 first meets 49.
    const struct
    {
        const char *what;
        Search search;
        qint32 standingOn, expected;
        bool warned;
    } cases[] = {
        {"near the end, from the top", {"firma 003.", 0, false, false}, 0, 3, false},
        {"a fragment near the end", {"03.", 0, true, true}, 100, 3, false},
        {"from the current row far down", {"FIRMA 0", 0, false, false, false}, 50, 49, false},
        {"nothing: the list stays far down", {"firma 3", 0, false, true}, 50, 50, true},
        {"from the last row nothing is below", {"firma", 0, false, true, false}, 1, 1, true},
        {"longer than the column", {QString(51, u'f'), 0, false, true}, 50, 50, true},
        {"a character Windows-1250 cannot hold", {QString::fromUtf8("Firma 0\u4e2d"), 0, false, false}, 50, 50, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.warnings.clear();
        // Each case clears the warnings and reopens the list on its own row, so no case depends on
        // the one before it.
        dm.Reopen(dm.Zwykle, c.standingOn);
        find(c.search);
        EXPECT_EQ(currentId(dm.Zwykle), c.expected);
        EXPECT_EQ(messages.warnings.size(), c.warned ? 1 : 0);
        // At most nine windows of four rows may be read into the list, even for a hit 97 rows
        // below the top.
        EXPECT_LE(dm.Zwykle.fetchedCount(), 9 * 4) << dm.Zwykle.fetchedCount();
    }
}

// The engine narrows the rows by its own upper-casing, the program decides by its own:
// the two agree on every letter of the code page, so no row is lost between them.
TEST_F(SearchDialog, TheEnginesUpperCaseLetsThroughEveryLetterTheProgramsMatches)
{
    // Every Cp1250 byte whose letter changes under UpperCp1250, that is, each letter with a
    // distinct capital in the program's own mapping.
    QStringList letters;
    for (int byte = 0; byte < 256; ++byte) {
        const QString letter(Cp1250::fromByte(uchar(byte)));
        if (UpperCp1250(letter) != letter)
            letters << letter;
    }
    // Fewer than 41 such letters fails the test before any search runs.
    ASSERT_GT(letters.size(), 40);
    for (const QString &letter : letters)
        addOrdinary("1" + letter + "2");
    for (const QString &letter : letters) {
        SCOPED_TRACE(letter.toStdString());
        // Each letter is sought by its capital in two modes: a start match from 1 and a fragment
        // ending in 2. Both the engine's narrowing and the program's own check must treat the
        // capital and the letter as equal.
        EXPECT_EQ(find({"1" + UpperCp1250(letter), 0, false, false}), "1" + letter + "2");
        EXPECT_EQ(find({UpperCp1250(letter) + "2", 0, false, true}), "1" + letter + "2");
    }
    EXPECT_TRUE(messages.warnings.isEmpty());
}
