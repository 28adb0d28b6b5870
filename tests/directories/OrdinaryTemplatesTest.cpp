/*
 * Drives the ordinary-template editor, list and chooser through scripted dialogs and checks what
 * reaches SZZWYKLE and the shared list. Each test registers a handler with on for a window name
 * before the code that opens that window. The handler fills fields, presses buttons and returns
 * the dialog's result. Stored values are read from the current row of dm.szZwykle, on which a
 * successful save leaves the list.
 */
#include "AccountEdit.h"
#include "DirectoryChooser.h"
#include "DirectoryFixture.h"
#include "Money.h"
#include "NameLine.h"
#include "TSzablZwykleTbl.h"
#include "TSzablonZwyklyFrm.h"
#include "TWybierzSzablonZW.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

namespace {

// RecipientAccount and WrongAccount are typed into account fields; the editor warns about
// WrongAccount yet still stores it. ContractorAccount equals the KONTO inserted for contractor 11,
// so a field filled from that contractor must show it.
const QString RecipientAccount = QStringLiteral("61109010140000071219812874");
const QString ContractorAccount = QStringLiteral("60102010260000042270201111");
const QString WrongAccount = QStringLiteral("61109010140000071219812875");

class OrdinaryTemplates : public DirectoryFixture
{
protected:
    // Inserts contractor 11, title 21 and template 31 before the base setup runs, so whatever that
    // setup reads already holds them. The duplicate-name case reuses the name of template 31.
    void SetUp() override
    {
        insert({"insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_ODB, NAZWA1_NAD, NAZWA2_NAD, KONTO) "
                "values (11, 'ALFA', 'Alfa odb.', 'Alfa nad. 1', 'Alfa nad. 2', '60102010260000042270201111')",
                "insert into TYTULY (TYTULID, NAZWA, TYTUL1, TYTUL2) values (21, 'CZYNSZ', 'Czynsz', 'za marzec')",
                "insert into SZZWYKLE (PRZELEWID, NAZWA, KWOTA) values (31, 'ISTNIEJĄCY', 0)"});
        DirectoryFixture::SetUp();
    }

    // Answers a chooser by choosing the row with that identifier.
    void choose(const char *window, const char *key, qint32 id)
    {
        // The handler moves the chooser's rows onto the identifier, recording a failure if no such
        // row exists. It then presses SelectBtn, whose result becomes the chooser's.
        on(window, [=](QDialog &chooser) {
            EXPECT_TRUE(static_cast<DirectoryChooser &>(chooser).Rows().locate(QLatin1String(key), id));
            return press(chooser, "SelectBtn");
        });
    }

    // Reads a column of the template list's current row, which after a save is the saved template.
    QVariant stored(const char *column) const { return dm.szZwykle.value(QLatin1String(column)); }
};

}

TEST_F(OrdinaryTemplates, OnlyTheNameIsRequiredAndADuplicateNameKeepsTheEditorOpen)
{
    // Each row is one attempt at a new template: the text typed in the name and the two account
    // fields, the warnings expected in order, and whether ShowNew reports it stored.
    const struct {
        const char *what;
        QString name;
        QString recipientAccount;
        QStringList warnings;
        bool stored;
        QString senderAccount = {};
    } rows[] = {
        {"a name alone", "TYLKO NAZWA", "", {}, true},
        {"no name", "", RecipientAccount, {"Nazwa szablonu musi być podana."}, false},
        {"a name of blanks names nothing", "   ", RecipientAccount, {"Nazwa szablonu musi być podana."}, false},
        {"a wrong sender account only warns", "ZŁY NADAWCA", "", {"Numer rachunku zleceniodawcy jest nieprawidłowy."},
         true, WrongAccount},
        {"a wrong account only warns", "ZŁE KONTO", WrongAccount, {"Numer rachunku odbiorcy jest nieprawidłowy."}, true},
        {"a duplicate name", "ISTNIEJĄCY", "", {"Nazwa szablonu przelewu nie może się powtarzać!"}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Warnings accumulate, so each row starts empty. The names are taken first to show that a
        // refused save leaves the list unchanged.
        messages.warnings.clear();
        const QStringList before = names(dm.szZwykle);
        QString focus, kept;
        on("TSzablonZwyklyFrm", [&](QDialog &editor) {
            type(editor, "EdNazwa", row.name);
            type(editor, "EdKonto_Odb", row.recipientAccount);
            type(editor, "EdKonto_Nad", row.senderAccount);
            const int result = press(editor, "PostBtn");
            // These are read while the editor is still open after PostBtn. For a refused save they
            // show where focus went and that the typed name stayed.
            focus = focusName(editor);
            kept = control<QLineEdit>(editor, "EdNazwa")->text();
            return result;
        });
        TSzablonZwyklyFrm editor;
        EXPECT_EQ(editor.ShowNew(), row.stored);
        EXPECT_EQ(messages.warnings, row.warnings);
        if (!row.stored) {
            EXPECT_EQ(focus, "EdNazwa");
            EXPECT_EQ(kept, row.name);
            EXPECT_EQ(names(dm.szZwykle), before);
            continue;
        }
        // Committed at once, the list standing on the new template.
        EXPECT_TRUE(committedNames(ListId::OrdinaryTemplates).contains(row.name));
        EXPECT_EQ(stored("NAZWA").toString(), row.name);
        EXPECT_EQ(stored("KONTO_ODB").toString(), row.recipientAccount);
        // No row clicks a kind, so a new template gets PRZELEW 'T', a zero amount, an empty sender
        // name and 0 in every identifier, since no chooser was used.
        EXPECT_EQ(stored("PRZELEW").toString(), "T");
        EXPECT_EQ(stored("KWOTA").value<Money>(), Money());
        EXPECT_EQ(stored("NAZWA1_NAD").toString(), "");
        for (const char *id : {"ODBIORCAID", "NADAWCAID", "TYTULID"})
            EXPECT_EQ(stored(id).toInt(), 0) << id;
    }
}

TEST_F(OrdinaryTemplates, ChoosersFillTheTemplateAndItsIdentifiersSurviveACorrection)
{
    // Both kinds type RecipientAccount as the sender account, then take contractor 11 for
    // recipient and payer. Only the transfer ('T') replaces the typed sender account with the
    // contractor's; the deposit ('N') keeps it.
    const struct {
        const char *what;
        const char *kind;
        QString senderAccount;
    } rows[] = {
        {"a transfer takes the sender's account", "Przelew", ContractorAccount},
        {"a deposit keeps the account typed", "Wplata", RecipientAccount},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const QString name = QString::fromLatin1(row.kind);
        on("TSzablonZwyklyFrm", [&](QDialog &editor) {
            type(editor, "EdNazwa", name);
            click(editor, row.kind);
            type(editor, "EdKonto_Nad", RecipientAccount);
            // Registered once, this answer serves both the recipient and the payer chooser
            // triggered next, so both identifiers become 11.
            choose("TWybierzAdresatFrm", "ADRESATID", 11);
            control<NameLine>(editor, "EdNazwa1_Odb")->ChooserAction()->trigger();
            control<NameLine>(editor, "EdNazwa1_Nad")->ChooserAction()->trigger();
            choose("TWybierzTytulFrm", "TYTULID", 21);
            control<NameLine>(editor, "EdTytul1")->ChooserAction()->trigger();
            return press(editor, "PostBtn");
        });
        ASSERT_TRUE(TSzablonZwyklyFrm().ShowNew());
        EXPECT_EQ(stored("NAZWA1_ODB").toString(), "Alfa odb.");
        // The recipient account comes from contractor 11 in both kinds.
        EXPECT_EQ(stored("KONTO_ODB").toString(), ContractorAccount);
        EXPECT_EQ(stored("NAZWA2_NAD").toString(), "Alfa nad. 2");
        EXPECT_EQ(stored("KONTO_NAD").toString(), row.senderAccount);
        EXPECT_EQ(stored("TYTUL2_ZAPL").toString(), "za marzec");

        // Opened for correction and saved unchanged, it keeps what was chosen.
        on("TSzablonZwyklyFrm", [&](QDialog &editor) { return press(editor, "PostBtn"); });
        // ShowCurrent reopens the template the list stands on; saving it unchanged must not clear
        // what the choosers set.
        ASSERT_TRUE(TSzablonZwyklyFrm().ShowCurrent());
        EXPECT_EQ(stored("NAZWA").toString(), name);
        EXPECT_EQ(stored("ODBIORCAID").toInt(), 11);
        EXPECT_EQ(stored("NADAWCAID").toInt(), 11);
        EXPECT_EQ(stored("TYTULID").toInt(), 21);
        EXPECT_EQ(stored("PRZELEW").toString(), row.kind == QLatin1String("Przelew") ? "T" : "N");
    }
}

TEST_F(OrdinaryTemplates, DeletingTheLastTemplateLeavesNothingToCorrectOrChoose)
{
    // The flags start true, so the checks below fail unless the handlers ran and saw disabled
    // buttons.
    bool editEnabled = true, deleteEnabled = true, selectEnabled = true;
    on("TSzablZwykleTbl", [&](QDialog &list) {
        // Answers yes to the delete confirmation. Template 31 is the only row, so the list ends
        // empty.
        messages.answerNext(true);
        click(list, "DeleteBtn");
        editEnabled = control<QToolButton>(list, "EditBtn")->isEnabled();
        deleteEnabled = control<QToolButton>(list, "DeleteBtn")->isEnabled();
        return int(QDialog::Rejected);
    });
    TSzablZwykleTbl(nullptr).ShowList();
    EXPECT_EQ(messages.questions, QStringList{"Usunąć zaznaczony szablon przelewu z wykazu?"});
    EXPECT_TRUE(names(dm.szZwykle).isEmpty());
    EXPECT_TRUE(committedNames(ListId::OrdinaryTemplates).isEmpty());
    EXPECT_FALSE(editEnabled);
    EXPECT_FALSE(deleteEnabled);

    on("TWybierzSzablonZW", [&](QDialog &chooser) {
        selectEnabled = control<QPushButton>(chooser, "SelectBtn")->isEnabled();
        return int(QDialog::Rejected);
    });
    // With nothing to choose, SelectBtn is disabled, and the handler's rejection makes ShowChooser
    // return false.
    EXPECT_FALSE(TWybierzSzablonZW().ShowChooser());
    EXPECT_FALSE(selectEnabled);
}

// A template whose stored amount the program cannot hold opens no editor that would
// show and store 0,00; the user is told why.
TEST_F(OrdinaryTemplates, ATemplateWithAnUnreadableAmountOpensNoEditor)
{
    // Set through SQL and re-read on template 31, the list then holds an amount Money cannot read.
    // EditBtn must only warn and open no editor.
    insert({"update SZZWYKLE set KWOTA = 9999999999999999.99 where PRZELEWID = 31"});
    dm.Reopen(dm.szZwykle, 31);
    on("TSzablZwykleTbl", [&](QDialog &list) {
        click(list, "EditBtn");
        return int(QDialog::Rejected);
    });
    TSzablZwykleTbl(nullptr).ShowList();
    EXPECT_EQ(opened, QStringList{"TSzablZwykleTbl"});
    EXPECT_EQ(messages.warnings, QStringList{"Tej pozycji nie można poprawić: kwota 9999999999999999,99 zapisana w "
                                             "bazie danych jest większa, niż program potrafi odczytać. Można ją tylko usunąć."});
}
