/*
 * Exercises the tax-template list, editor and choosers against SZPODATKOWE, whose rows belong to a
 * contractor through KONTRAHID. The list shows the templates of the contractor dm.Adresaci stands
 * on, so moving or re-reading that dataset changes what dm.szPodatkowe holds. The helpers move
 * contractors, answer the office chooser, pick combo entries and run the list with scripted steps.
 * Several tests run their rows in order on one database, so later rows see what earlier ones
 * saved.
 */
#include "DirectoryChooser.h"
#include "DirectoryFixture.h"
#include "Identifiers.h"
#include "NameLine.h"
#include "TSzablPodatTbl.h"
#include "TSzablonPodatFrm.h"
#include "TaxOrderFields.h"
#include "ValidityMark.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>

namespace {

// Office 1's PIT and VAT accounts and the payer account of templates 101 and 102. Editor fields
// are compared with them digits only.
const QString Pit = QStringLiteral("83101010230000261395100000");
const QString Vat = QStringLiteral("73101010230000261395300000");
const QString PayerAccount = QStringLiteral("61109010140000071219812874");

// Contractors Adamski (1, templates Zeta and Alfa), Borowy (2, template Beta) and
// Celny (3, no template); one tax authority (1).
class TaxTemplatesTest : public DirectoryFixture
{
public:
    using DirectoryFixture::dm;
    using DirectoryFixture::on;

    void SetUp() override
    {
        // Templates 101 (PRZELEW 'N') and 102 ('T') of Adamski carry a payer account and an
        // identifier; Beta of Borowy has only a name and an amount. These are inserted before the
        // base setup runs.
        insert({QStringLiteral("insert into ADRESACI (ADRESATID, NAZWA) values (1, 'Adamski')"),
                QStringLiteral("insert into ADRESACI (ADRESATID, NAZWA) values (2, 'Borowy')"),
                QStringLiteral("insert into ADRESACI (ADRESATID, NAZWA) values (3, 'Celny')"),
                QStringLiteral("insert into SZPODATKOWE (PRZELEWID, NAZWA, KONTRAHID, KWOTA, PRZELEW, KONTO_NAD, "
                               "IDENTYF, TYPIDENTYF) values (101, 'Zeta', 1, 10, 'N', '%1', '123', 'N')")
                    .arg(PayerAccount),
                QStringLiteral("insert into SZPODATKOWE (PRZELEWID, NAZWA, KONTRAHID, KWOTA, PRZELEW, KONTO_NAD, "
                               "IDENTYF, TYPIDENTYF) values (102, 'Alfa', 1, 20, 'T', '%1', '123', 'N')")
                    .arg(PayerAccount),
                QStringLiteral("insert into SZPODATKOWE (PRZELEWID, NAZWA, KONTRAHID, KWOTA) values (103, 'Beta', 2, 30)"),
                QStringLiteral("insert into URZEDY (URZADID, NAZWA, NAZWA1, KONTOPIT, KONTOVAT) "
                               "values (1, 'US', 'Urząd Skarbowy', '%1', '%2')")
                    .arg(Pit, Vat)});
        DirectoryFixture::SetUp();
    }

    // The template names shown, the current one marked with "*".
    QStringList templates()
    {
        Dataset &rows = dm.szPodatkowe;
        // The current row is noted first and put back after names reads the rows, so listing
        // leaves the list where it stood. A value of -1 means no current row and adds no mark.
        const int current = rows.currentRow();
        QStringList shown = names(rows);
        if (current >= 0)
            shown[current] += u'*';
        rows.setCurrentRow(current);
        return shown;
    }
    static bool enabled(const QDialog &list, const char *button) { return control<QToolButton>(list, button)->isEnabled(); }
    // Moving the contractor makes the list show that contractor's templates; a failure is recorded
    // if no such contractor exists.
    void moveContractor(qint32 id) { EXPECT_TRUE(dm.Adresaci.locate(QStringLiteral("ADRESATID"), id)); }
    void chooseAuthority(const QDialog &editor)
    {
        // The handler moves the office chooser onto office 1 and selects it. Triggering the
        // recipient name line's chooser action then opens that chooser.
        on(QStringLiteral("TWybierzUrzadFrm"), [](QDialog &chooser) {
            dynamic_cast<DirectoryChooser &>(chooser).Rows().locate(QStringLiteral("URZADID"), 1);
            return press(chooser, "SelectBtn");
        });
        control<NameLine>(editor, "EdNazwa1_Odb")->ChooserAction()->trigger();
    }
    static void pick(const QDialog &dialog, const char *name, const QString &entry)
    {
        auto *combo = control<QComboBox>(dialog, name);
        const int index = combo->findText(entry);
        // Qt's setCurrentIndex does not emit activated, which Qt sends only for user choices. It
        // is emitted here so whatever the dialog does on a user's pick runs. An entry not found
        // gives index -1.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Runs the list with the steps inside it.
    void inList(const std::function<void(QDialog &)> &steps)
    {
        // The steps run while the list is shown, and the list is then closed as rejected.
        on(QStringLiteral("TSzablPodatTbl"), [steps](QDialog &list) {
            steps(list);
            return int(QDialog::Rejected);
        });
        TSzablPodatTbl list;
        list.ShowList();
    }
    QString stored(qint32 id, const char *column)
    {
        Dataset &rows = dm.q;
        dm.OpenQuery(QStringLiteral("select %1 from SZPODATKOWE where PRZELEWID=%2").arg(QLatin1String(column)).arg(id));
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.valueAt(0, 0).toString();
    }
};

}

TEST_F(TaxTemplatesTest, TheTemplatesFollowTheContractorAndBothSearchesMoveTheirGrid)
{
    // The steps run in order within one open list, each on the state the previous one left. Each
    // gives the templates shown, ordered by name with the current one starred, and whether EditBtn
    // and DeleteBtn are enabled.
    const struct {
        const char *step;
        std::function<void(TaxTemplatesTest &, QDialog &)> act;
        QStringList shown;
        bool editable;
    } steps[] = {
        {"opening on the first contractor", [](auto &, QDialog &) {}, {"Alfa*", "Zeta"}, true},
        {"another contractor", [](auto &t, QDialog &) { t.moveContractor(2); }, {"Beta*"}, true},
        {"a contractor without templates", [](auto &t, QDialog &) { t.moveContractor(3); }, {}, false},
        {"searching the contractors",
         [](auto &, QDialog &l) { control<QGroupBox>(l, "EdKontrah")->findChild<QLineEdit *>()->setText("ada"); },
         {"Alfa*", "Zeta"}, true},
        {"searching the templates",
         [](auto &, QDialog &l) { control<QGroupBox>(l, "EdSzablon")->findChild<QLineEdit *>()->setText("ZE"); },
         {"Alfa", "Zeta*"}, true},
        {"the contractors list read again on the same contractor keeps the place",
         [](auto &t, QDialog &) { t.dm.Reopen(t.dm.Adresaci, 1); }, {"Alfa", "Zeta*"}, true},
    };
    inList([&](QDialog &list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Przelew podatkowy - szablon"));
        for (const auto &step : steps) {
            SCOPED_TRACE(step.step);
            // Typing "ada" in the contractor search moves to Adamski, "ZE" in the template search
            // moves to Zeta, and re-reading contractor 1 keeps Zeta current.
            step.act(*this, list);
            EXPECT_EQ(templates(), step.shown);
            EXPECT_EQ(enabled(list, "EditBtn"), step.editable);
            EXPECT_EQ(enabled(list, "DeleteBtn"), step.editable);
        }
    });
}

TEST_F(TaxTemplatesTest, DeletingTheLastTemplateStaysOnItsContractorAndAddingNeedsAContractor)
{
    inList([&](QDialog &list) {
        moveContractor(2);
        // Answers yes before DeleteBtn asks. Beta is Borowy's only template, so the list empties
        // yet stays on Borowy.
        messages.answerNext(true);
        click(list, "DeleteBtn");
        EXPECT_EQ(messages.questions, QStringList{"Usunąć zaznaczony szablon przelewu z wykazu?"});
        EXPECT_EQ(templates(), QStringList());
        EXPECT_FALSE(enabled(list, "EditBtn"));
        EXPECT_EQ(stored(103, "NAZWA"), QStringLiteral("<none>"));

        // "&Dodaj" on the emptied list still adds to that contractor.
        on(QStringLiteral("TSzablonPodatFrm"), [](QDialog &editor) {
            type(editor, "EdNazwa", QStringLiteral("Nowy"));
            return press(editor, "PostBtn");
        });
        click(list, "InsertBtn");
        EXPECT_EQ(templates(), QStringList{"Nowy*"});
        // The new template belongs to Borowy, the contractor the empty list stood on.
        EXPECT_EQ(dm.szPodatkowe.value(QStringLiteral("KONTRAHID")).toInt(), 2);
    });

    // With every contractor gone, InsertBtn must open no editor; opened is cleared first so it
    // then lists only the list window.
    insert({QStringLiteral("delete from SZPODATKOWE"), QStringLiteral("delete from ADRESACI")});
    dm.Reopen(dm.Adresaci, 0);
    opened.clear();
    inList([&](QDialog &list) {
        click(list, "InsertBtn");
        EXPECT_FALSE(enabled(list, "EditBtn"));
    });
    EXPECT_EQ(opened, QStringList{"TSzablPodatTbl"}) << "no editor without a contractor";
}

TEST_F(TaxTemplatesTest, AnOpenEditorKeepsToItsTemplateWhileTheContractorListMovesUnderIt)
{
    const struct {
        const char *what;
        const char *button;
        QString name;
    } rows[] = {
        {"correcting Alfa", "EditBtn", "Alfa 2"},
        {"adding to Adamski", "InsertBtn", "Nowy"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        inList([&](QDialog &list) {
            moveContractor(1);
            // Inside the editor, the contractor list moves to Borowy and is re-read. The saved
            // template must still belong to Adamski, and Beta must stay unchanged.
            on(QStringLiteral("TSzablonPodatFrm"), [&](QDialog &editor) {
                // As "&Kartoteka" of the contractor chooser may: moved, then read again.
                moveContractor(2);
                dm.Reopen(dm.Adresaci, 2);
                type(editor, "EdNazwa", row.name);
                return press(editor, "PostBtn");
            });
            // EditBtn corrects Alfa, Adamski's current template; InsertBtn adds one to Adamski.
            click(list, row.button);
            // Back in the list, it follows the contractor it was moved to.
            EXPECT_EQ(templates(), QStringList{"Beta*"});
        });
        dm.OpenQuery(QStringLiteral("select KONTRAHID from SZPODATKOWE where NAZWA='%1'").arg(row.name));
        ASSERT_FALSE(dm.q.isEmpty());
        EXPECT_EQ(dm.q.valueAt(0, 0).toInt(), 1);
        EXPECT_EQ(stored(103, "NAZWA"), QStringLiteral("Beta"));
    }
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'\n').toStdString();
}

TEST_F(TaxTemplatesTest, TheEditorFillsAccountsAndIdentifiersAsTemplatesDo)
{
    // Rows run in order on the same templates, so later rows see earlier saves. Each opens the
    // editor on 101, 102 or a new template and runs act. It then checks the recipient account,
    // payer account and identifier shown, and saves under a new name. The before entries are SQL
    // run first; column and kept name a further column checked after saving.
    const struct {
        const char *what;
        qint32 templateId;  // 0: a new template of Adamski
        std::function<void(TaxTemplatesTest &, QDialog &)> act;
        QString account, payerAccount, identifier;  // shown, and the payer account also stored
        QStringList before = {};                    // run on the database before the editor opens
        const char *column = nullptr;               // a further column and what saving leaves in it
        QString kept = {};
        QStringList warnings = {};
    } rows[] = {
        {"a new template's (inny) takes the PIT account", 0, [](auto &t, QDialog &e) { t.chooseAuthority(e); }, Pit,
         "", ""},
        {"VAT with the micro-account switched off", 0,
         [](auto &t, QDialog &e) {
             // Office 1's VAT account is expected once VAT is picked and the micro-account box is
             // clicked.
             t.chooseAuthority(e);
             pick(e, "EdRodzajRach", QStringLiteral("VAT"));
             click(e, "EdMikrorachunek");
         },
         Vat, "", ""},
        {"a stored deposit shows its account", 101, [](auto &, QDialog &) {}, "", PayerAccount, "123"},
        {"the kind before any authority empties the account", 102,
         [](auto &, QDialog &e) {
             // The account typed here is expected to be emptied by picking a kind while no office
             // is chosen.
             type(e, "EdKonto_Odb", Pit);
             pick(e, "EdRodzajRach", QStringLiteral("PIT"));
             click(e, "EdMikrorachunek");
         },
         "", PayerAccount, "123"},
        {"REGON without a payer chosen empties the identifier", 102,
         [](auto &, QDialog &e) { pick(e, "EdTyp", QStringLiteral("R - REGON")); }, "", PayerAccount, ""},
        {"a payer chosen for a deposit leaves the payer account as shown", 101,
         [](auto &t, QDialog &e) {
             // The payer chooser selects whatever row it opens on; for a deposit the payer account
             // shown stays.
             t.on(QStringLiteral("TWybierzAdresatFrm"), [](QDialog &chooser) { return press(chooser, "SelectBtn"); });
             control<NameLine>(e, "EdNazwa1_Nad")->ChooserAction()->trigger();
         },
         "", PayerAccount, "123"},
        {"a deposit stores the payer account the field shows", 101,
         [](auto &, QDialog &e) { type(e, "EdKonto_Nad", Vat); }, "", Vat, "123"},
        // Template 102 has lost its identifier to the REGON above.
        {"an account kind the list does not know is kept", 102, [](auto &, QDialog &) {}, "", PayerAccount, "",
         {QStringLiteral("update SZPODATKOWE set RODZAJ_RACH = 'X' where PRZELEWID = 102")}, "RODZAJ_RACH", "X"},
        {"the choosers open on the stored authority and payer", 102,
         [](auto &t, QDialog &e) {
             // The choosers are opened only to read the row they stand on, then rejected. Both
             // must stand on identifier 2, set by this row's SQL.
             qint32 authority = 0, payer = 0;
             t.on(QStringLiteral("TWybierzUrzadFrm"), [&authority](QDialog &chooser) {
                 authority = dynamic_cast<DirectoryChooser &>(chooser).Rows().value(QStringLiteral("URZADID")).toInt();
                 return int(QDialog::Rejected);
             });
             t.on(QStringLiteral("TWybierzAdresatFrm"), [&payer](QDialog &chooser) {
                 payer = dynamic_cast<DirectoryChooser &>(chooser).Rows().value(QStringLiteral("ADRESATID")).toInt();
                 return int(QDialog::Rejected);
             });
             control<NameLine>(e, "EdNazwa1_Odb")->ChooserAction()->trigger();
             control<NameLine>(e, "EdNazwa1_Nad")->ChooserAction()->trigger();
             EXPECT_EQ(authority, 2);
             EXPECT_EQ(payer, 2);
         },
         "", PayerAccount, "",
         {QStringLiteral("insert into URZEDY (URZADID, NAZWA, NAZWA1) values (2, 'US 2', 'Urząd Skarbowy 2')"),
          QStringLiteral("update SZPODATKOWE set ODBIORCAID = 2, NADAWCAID = 2 where PRZELEWID = 102")}},
        {"a stored amount the field cannot hold is told", 102, [](auto &, QDialog &) {}, "", PayerAccount, "",
         {QStringLiteral("update SZPODATKOWE set KWOTA = 1000000000 where PRZELEWID = 102")}, nullptr, {},
         {"Zapisana kwota 1 000 000 000,00 nie mieści się w polu kwoty; wpisz właściwą kwotę."}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        messages.warnings.clear();
        if (!row.before.isEmpty()) {
            dm.ReopenTaxTemplates(1, 0);  // commits what the rows above saved
            insert(row.before);
            // Re-read so the office list includes any office this row's SQL inserted.
            dm.Reopen(dm.Urzedy, 0);
        }
        on(QStringLiteral("TSzablonPodatFrm"), [&](QDialog &editor) {
            EXPECT_EQ(focusName(editor), QStringLiteral("EdNazwa"));
            row.act(*this, editor);
            // DigitsOnly drops the field's formatting before the comparison with the plain digits.
            EXPECT_EQ(DigitsOnly(control<QLineEdit>(editor, "EdKonto_Odb")->text()), row.account);
            EXPECT_EQ(DigitsOnly(control<QLineEdit>(editor, "EdKonto_Nad")->text()), row.payerAccount);
            EXPECT_EQ(control<QLineEdit>(editor, "EdNIP")->text(), row.identifier);
            type(editor, "EdNazwa", QStringLiteral("Szablon %1").arg(row.templateId));
            return press(editor, "PostBtn");
        });
        // The editor is made for contractor 1, Adamski.
        TSzablonPodatFrm editor(1);
        if (row.templateId) {
            // The list is put on the template first, since ShowCurrent edits the row the list
            // stands on.
            dm.ReopenTaxTemplates(1, row.templateId);
            ASSERT_TRUE(editor.ShowCurrent());
            // What the payer account field shows is what is stored, in either operation kind.
            // The list stands on it, the change not yet committed.
            EXPECT_EQ(dm.szPodatkowe.value(QStringLiteral("KONTO_NAD")).toString(), row.payerAccount);
            if (row.column) {
                EXPECT_EQ(dm.szPodatkowe.value(QLatin1String(row.column)).toString(), row.kept);
            }
        } else {
            dm.ReopenTaxTemplates(1, 0);
            ASSERT_TRUE(editor.ShowNew());
            // A new template stores the recipient account its field showed.
            EXPECT_EQ(dm.szPodatkowe.value(QStringLiteral("KONTO_ODB")).toString(), row.account);
        }
        EXPECT_EQ(messages.warnings, row.warnings);
    }
}

TEST_F(TaxTemplatesTest, SavingNeedsOnlyANameWarnsOfWrongAccountsAndNeverFailsSilently)
{
    // Each row is one attempt at a new template for Adamski. It gives what is filled, the warnings
    // expected, whether ShowNew reports it stored, and where focus must be after a refusal.
    const struct {
        const char *what;
        std::function<void(QDialog &)> fill;
        QStringList warnings;
        bool stored;
        const char *focus = "EdNazwa";  // where a refused save leaves it
    } rows[] = {
        {"no name", [](QDialog &) {}, {"Nazwa szablonu musi być podana."}, false},
        {"wrong accounts are stored after warnings",
         [](QDialog &e) {
             type(e, "EdNazwa", QStringLiteral("Zły"));
             type(e, "EdKonto_Odb", QStringLiteral("61109010140000071219812875"));
             type(e, "EdKonto_Nad", QStringLiteral("61109010140000071219812875"));
         },
         {"Numer rachunku organu podatkowego jest nieprawidłowy.", "Numer rachunku zobowiązanego jest nieprawidłowy."},
         true},
        {"a name the code page cannot hold is reported and cancelled",
         [](QDialog &e) { type(e, "EdNazwa", QStringLiteral("東京")); }, {"<the store's own message>"}, false},
        {"the micro-account asked for without an identifier that gives one",
         [](QDialog &e) {
             type(e, "EdNazwa", QStringLiteral("VAT"));
             pick(e, "EdRodzajRach", QStringLiteral("VAT"));
         },
         {TaxOrderFields::MicroAccountMissingMessage}, false, "EdNIP"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        messages.warnings.clear();
        // Re-reads Adamski's templates and counts them, so a refused save can be shown to add
        // none.
        dm.ReopenTaxTemplates(1, 0);
        const int before = int(names(dm.szPodatkowe).size());
        on(QStringLiteral("TSzablonPodatFrm"), [&](QDialog &editor) {
            row.fill(editor);
            const int result = press(editor, "PostBtn");
            if (!row.stored) {
                EXPECT_EQ(focusName(editor), QLatin1String(row.focus));
            }
            // Whether stored or refused, pressing PostBtn must not leave a pending insert.
            EXPECT_NE(dm.szPodatkowe.state(), Dataset::State::Insert);
            return result;
        });
        TSzablonPodatFrm editor(1);
        EXPECT_EQ(editor.ShowNew(), row.stored);
        EXPECT_EQ(int(names(dm.szPodatkowe).size()), before + (row.stored ? 1 : 0));
        ASSERT_EQ(messages.warnings.size(), row.warnings.size()) << messages.warnings.join(u'\n').toStdString();
        // The warning count is always checked. The texts are checked only where the row gives
        // them, since the code-page row's text comes from the store.
        if (row.warnings.first() != QLatin1String("<the store's own message>")) {
            EXPECT_EQ(messages.warnings, row.warnings);
        }
    }
}

// A template whose stored amount the program cannot hold opens no editor that would
// show and store 0,00; the user is told why.
TEST_F(TaxTemplatesTest, ATemplateWithAnUnreadableAmountOpensNoEditor)
{
    // Beta gets an amount the program cannot read. EditBtn on Borowy's list must warn and open no
    // editor, and inList then closes the list.
    insert({QStringLiteral("update SZPODATKOWE set KWOTA = -9999999999999999.99 where PRZELEWID = 103")});
    inList([&](QDialog &list) {
        moveContractor(2);
        click(list, "EditBtn");
    });
    EXPECT_EQ(opened, QStringList{"TSzablPodatTbl"});
    EXPECT_EQ(messages.warnings, QStringList{"Tej pozycji nie można poprawić: kwota -9999999999999999,99 zapisana w "
                                             "bazie danych jest większa, niż program potrafi odczytać. Można ją tylko usunąć."});
}
