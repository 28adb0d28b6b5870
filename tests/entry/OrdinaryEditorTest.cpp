/*
 * Tests TZwyklyFrm, the editor of an ordinary transfer or deposit order kept in ZWYKLE. runEditor
 * installs a ModalScript: the editor dialog runs the test's act, and any other dialog it opens (a
 * directory chooser, a template chooser or the QR window) goes to the fixture's chooser function.
 * SetUp connects only after derived fixtures have added triggers or directory rows to the fresh
 * database. The tests check what the editor stores in dm.Zwykle and what it warns about. They also
 * cover how a stored order opens again and how choosers, templates, the QR button and the invoice
 * fields feed the same fields.
 */
#include "AccountEdit.h"
#include "DateValue.h"
#include "FDM.h"
#include "FreshDatabase.h"
#include "LengthCounter.h"
#include "MessageRecorder.h"
#include "ModalScript.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "DirectoryChooser.h"
#include "NameLine.h"
#include "NullableDateEdit.h"
#include "TZwyklyFrm.h"
#include "ValidityMark.h"
#include "WindowControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// WrongAccount differs from RecipientAccount only in its last digit, and the tests expect it to be
// reported as a wrong account. SenderAccountGrouped holds SenderAccount's digits in the grouped
// form the editor shows.
const QString RecipientAccount = QStringLiteral("61109010140000071219812874");
const QString SenderAccount = QStringLiteral("60102010260000042270201111");
const QString SenderAccountGrouped = QStringLiteral("60 1020 1026 0000 0422 7020 1111");
const QString WrongAccount = QStringLiteral("61109010140000071219812875");

QLineEdit *line(QDialog &editor, const char *name)
{
    // A missing field is reported with its object name.
    auto *field = editor.findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

// As the user opens a chooser: the button at the end of a name or title line.
void openChooser(QDialog &editor, const char *lineName)
{
    // Triggers the same action as the button at the end of the line, so the chooser it opens
    // reaches the fixture's chooser function.
    editor.findChild<NameLine *>(QLatin1String(lineName))->ChooserAction()->trigger();
}

AccountEdit *recipientAccount(QDialog &editor)
{
    return editor.findChild<AccountEdit *>(QStringLiteral("EdKonto_Odb"));
}

MoneyEdit *amount(QDialog &editor)
{
    return editor.findChild<MoneyEdit *>(QStringLiteral("EdKwota"));
}

// What a bookkeeper types for an ordinary transfer with every required field.
void fillRequired(QDialog &editor)
{
    line(editor, "EdNazwa1_Odb")->setText(QStringLiteral("Odbiorca Sp. z o.o."));
    recipientAccount(editor)->SetDigits(RecipientAccount);
    // 12305 grosze is 123,05, the amount the split-payment VAT and the QR payload cases refer to.
    amount(editor)->SetValue(Money::fromGrosze(12305));
    // The sender account is typed grouped with spaces; the tests expect it stored as bare digits.
    line(editor, "EdKonto_Nad")->setText(SenderAccountGrouped);
    line(editor, "EdNazwa1_Nad")->setText(QStringLiteral("Nadawca"));
    line(editor, "EdTytul1")->setText(QStringLiteral("Faktura 1/2026"));
}

const QString Ksef = QStringLiteral("5265877635-20250826-0100001AF629-AF");

// Split payment ticked with what its message needs, for the amount fillRequired types (123,05).
void fillSplitPayment(QDialog &editor)
{
    control<QAbstractButton>(editor, "CbMpp")->click();
    // 2301 grosze of VAT lies inside the allowed range above zero and up to the 12305 of the
    // amount.
    control<MoneyEdit>(editor, "EdKwotaVat")->SetValue(Money::fromGrosze(2301));
    line(editor, "EdNipOdb")->setText(QStringLiteral("526-587-76-35"));
    line(editor, "EdNrFaktury")->setText(QStringLiteral("FV 1/2026"));
}

class OrdinaryEditorTest : public ::testing::Test
{
protected:
    // Connects only after any derived SetUp has changed the database, since the triggers are read
    // when the connection is made.
    void SetUp() override { ASSERT_TRUE(dm.ConnectDatabase()); }

    // Opens a fresh editor, new or on the list's current row, lets the user act in it,
    // and returns whether it closed having stored the order.
    bool runEditor(bool isNew, const std::function<void(TZwyklyFrm &)> &act)
    {
        // The lambda captures act and this by reference, which is why the script is cleared before
        // runEditor returns.
        modal.script = [&](QDialog &dialog) {
            if (dialog.objectName() != QLatin1String("TZwyklyFrm"))
                return chooser ? chooser(dialog) : int(QDialog::Rejected);
            act(static_cast<TZwyklyFrm &>(dialog));
            return dialog.result();
        };
        // Nothing in the script runs until the editor's Show call opens the dialog modally.
        TZwyklyFrm editor(DM->Zwykle, DM->ReopenOf(DM->Zwykle));
        const bool stored = isNew ? editor.ShowNew() : editor.ShowCurrent();
        // Later dialogs must not call act, whose captures end with this call.
        modal.script = nullptr;
        return stored;
    }

    // A stored order, the list reopened on it.
    qint32 addOrdinary(const QVariantMap &columns)
    {
        // DATA_WPR and KWOTA get defaults that columns may override, since columns are set
        // afterwards.
        dm.Zwykle.append();
        const qint32 id = dm.NewId(dm.Zwykle);
        dm.Zwykle.setValue(QStringLiteral("PRZELEWID"), id);
        dm.Zwykle.setValue(QStringLiteral("DATA_WPR"), QDate(2026, 1, 5));
        dm.Zwykle.setValue(QStringLiteral("KWOTA"), QVariant::fromValue(Money::fromGrosze(100)));
        for (auto column = columns.cbegin(); column != columns.cend(); ++column)
            dm.Zwykle.setValue(column.key(), column.value());
        dm.Zwykle.post();
        // Reopened on the new id, so the current row is this order for a following locate or
        // ShowCurrent.
        dm.Reopen(dm.Zwykle, id);
        return id;
    }

    int storedCount()
    {
        // Fetches every row first, so fetchedCount counts the whole table and not just the rows
        // read so far.
        dm.Zwykle.fetchAll();
        return dm.Zwykle.fetchedCount();
    }

    // Reads the current row, which the tests expect to be the order just saved.
    QVariant stored(const char *column) const { return dm.Zwykle.value(QLatin1String(column)); }

    // Answers the choosers the editor opens.
    std::function<int(QDialog &)> chooser;

    FreshDatabase db;
    MessageRecorder messages;
    ModalScript modal;
    TDM dm;
};

}

// Each row starts from fillRequired and changes one thing. A missing or blank required field stops
// the save with one warning and the focus on that field. A wrong recipient or sender account, NIP
// or KSeF number only warns and lets the save go on. Warnings pile up until the first stop, as in
// "wrong account, then zero amount", which warns twice and stops at EdKwota.
TEST_F(OrdinaryEditorTest, SavingRunsTheChecksInOrderStoppingAtAMissingFieldAndOnlyWarningAboutBadAccounts)
{
    const struct {
        const char *what;
        std::function<void(TZwyklyFrm &)> change;   // applied to a form with every required field
        QStringList warnings;
        const char *focus;                          // nullptr: stored and closed
    } rows[] = {
        {"everything required given", [](TZwyklyFrm &) {}, {}, nullptr},
        {"no recipient name comes first",
         [](TZwyklyFrm &e) {
             line(e, "EdNazwa1_Odb")->clear();
             // The amount and title are cleared too, yet only the name warns, so the checks stop
             // at the first missing field.
             amount(e)->SetValue(Money());
             line(e, "EdTytul1")->clear();
         },
         {"Nazwa odbiorcy musi być podana."}, "EdNazwa1_Odb"},
        {"no recipient account",
         [](TZwyklyFrm &e) {
             recipientAccount(e)->clear();
             amount(e)->SetValue(Money());
         },
         {"Numer rachunku odbiorcy musi być podany."}, "EdKonto_Odb"},
        {"a wrong recipient account warns, then a zero amount stops",
         [](TZwyklyFrm &e) {
             recipientAccount(e)->SetDigits(WrongAccount);
             amount(e)->SetValue(Money());
         },
         {"Numer rachunku odbiorcy jest nieprawidłowy.", "Kwota musi być podana."}, "EdKwota"},
        {"a wrong recipient account alone is stored", [](TZwyklyFrm &e) { recipientAccount(e)->SetDigits(WrongAccount); },
         {"Numer rachunku odbiorcy jest nieprawidłowy."}, nullptr},
        {"leaving the amount with no sender chosen leaves blanks",
         [](TZwyklyFrm &e) { leave(amount(e)); }, {"Numer rachunku zleceniodawcy musi być podany."}, "EdKonto_Nad"},
        {"separators are no sender account", [](TZwyklyFrm &e) { line(e, "EdKonto_Nad")->setText(" - -- "); },
         {"Numer rachunku zleceniodawcy musi być podany."}, "EdKonto_Nad"},
        {"a wrong sender account warns, then no sender name stops",
         [](TZwyklyFrm &e) {
             line(e, "EdKonto_Nad")->setText(WrongAccount);
             line(e, "EdNazwa1_Nad")->clear();
         },
         {"Numer rachunku zleceniodawcy jest nieprawidłowy.", "Nazwa zleceniodawcy musi być podana."}, "EdNazwa1_Nad"},
        {"no title", [](TZwyklyFrm &e) { line(e, "EdTytul1")->clear(); }, {"Tytuł zapłaty musi być podany."},
         "EdTytul1"},
        // Blanks alone would print empty boxes.
        {"a recipient name of blanks", [](TZwyklyFrm &e) { line(e, "EdNazwa1_Odb")->setText("   "); },
         {"Nazwa odbiorcy musi być podana."}, "EdNazwa1_Odb"},
        {"a sender name of blanks", [](TZwyklyFrm &e) { line(e, "EdNazwa1_Nad")->setText(" "); },
         {"Nazwa zleceniodawcy musi być podana."}, "EdNazwa1_Nad"},
        {"a title of blanks", [](TZwyklyFrm &e) { line(e, "EdTytul1")->setText("  "); },
         {"Tytuł zapłaty musi być podany."}, "EdTytul1"},
        {"a deposit needs no sender account",
         [](TZwyklyFrm &e) {
             line(e, "EdKonto_Nad")->clear();
             // The deposit case expects the save to need no sender account.
             click(e, "Wplata");
         },
         {}, nullptr},
        {"a half-typed date is not stored as no date", [](TZwyklyFrm &e) { line(e, "EdData")->setText("31.02.2026"); },
         {"Nieprawidłowa data."}, "EdData"},
        {"split payment with all it needs", fillSplitPayment, {}, nullptr},
        {"split payment's VAT equal to the amount",
         [](TZwyklyFrm &e) {
             fillSplitPayment(e);
             // VAT equal to the amount (12305 of 12305) passes; a grosz above it (12306) or zero
             // is refused with the same warning.
             control<MoneyEdit>(e, "EdKwotaVat")->SetValue(Money::fromGrosze(12305));
         },
         {}, nullptr},
        {"split payment without VAT",
         [](TZwyklyFrm &e) {
             fillSplitPayment(e);
             control<MoneyEdit>(e, "EdKwotaVat")->SetValue(Money());
         },
         {"Kwota VAT w podzielonej płatności musi być większa od zera i nie większa od kwoty przelewu."}, "EdKwotaVat"},
        {"split payment's VAT a grosz above the amount",
         [](TZwyklyFrm &e) {
             fillSplitPayment(e);
             control<MoneyEdit>(e, "EdKwotaVat")->SetValue(Money::fromGrosze(12306));
         },
         {"Kwota VAT w podzielonej płatności musi być większa od zera i nie większa od kwoty przelewu."}, "EdKwotaVat"},
        {"split payment with a wrong NIP",
         [](TZwyklyFrm &e) {
             fillSplitPayment(e);
             line(e, "EdNipOdb")->setText(QStringLiteral("5265877636"));
         },
         {"NIP dostawcy jest nieprawidłowy."}, "EdNipOdb"},
        {"split payment without an invoice number",
         [](TZwyklyFrm &e) {
             fillSplitPayment(e);
             line(e, "EdNrFaktury")->setText(QStringLiteral(" "));
         },
         {"Numer faktury w podzielonej płatności musi być podany."}, "EdNrFaktury"},
        {"without split payment a wrong NIP only warns",
         [](TZwyklyFrm &e) { line(e, "EdNipOdb")->setText(QStringLiteral("5265877636")); },
         {"NIP dostawcy jest nieprawidłowy."}, nullptr},
        {"a wrong KSeF number only warns",
         [](TZwyklyFrm &e) { line(e, "EdNrKsef")->setText(Ksef.left(34) + u'E'); }, {"Numer KSeF jest nieprawidłowy."},
         nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        messages.warnings.clear();
        // Counted per row, since each stored row adds one order.
        const int before = storedCount();
        QString focus;
        const bool closed = runEditor(true, [&](TZwyklyFrm &editor) {
            fillRequired(editor);
            row.change(editor);
            // PostBtnClick is called directly; on a refused save the editor stays open, and the
            // focus is read where the editor left it.
            editor.PostBtnClick();
            if (editor.focusWidget())
                focus = editor.focusWidget()->objectName();
        });
        EXPECT_EQ(messages.warnings, row.warnings);
        EXPECT_EQ(closed, row.focus == nullptr);
        // Only a stored case adds exactly one order.
        EXPECT_EQ(storedCount(), before + (row.focus ? 0 : 1));
        if (row.focus) {
            EXPECT_EQ(focus, QLatin1String(row.focus));
        }
    }
}

// A 30-character sender name exceeds the counter's limit but is stored whole. A transfer's account
// typed with hyphens is stored as digits, while a deposit stores no sender account. No chosen date
// is stored as DateValue::zeroDate. DATA_WPR is today's date with the time at midnight.
TEST_F(OrdinaryEditorTest, ANewOrderIsStoredAsTypedWithTodayAsItsEntryDate)
{
    const struct {
        const char *what;
        bool deposit;
        QString senderTyped;
        QDate date;
        QString senderStored;
    } rows[] = {
        {"transfer, account typed with hyphens, a date", false, "60-1020-1026-0000-0422-7020-1111", QDate(2026, 3, 5),
         SenderAccount},
        {"deposit, no sender taken, no date", true, "", QDate(), ""},
    };
    const QString longName = QStringLiteral("Przedsiębiorstwo Usług Różnych");   // 30 characters
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Taken before the save, so a run crossing midnight still passes the entry-date check.
        const QDateTime before = QDateTime::currentDateTime();
        QString counter;
        bool yellow = false;
        ASSERT_TRUE(runEditor(true, [&](TZwyklyFrm &editor) {
            fillRequired(editor);
            line(editor, "EdNazwa1_Nad")->setText(longName);
            auto *lb = editor.findChild<LengthCounter *>(QStringLiteral("lbNazwa1_Nad"));
            counter = lb->text();
            yellow = lb->IsOverLimit();
            if (row.deposit)
                click(editor, "Wplata");
            else
                line(editor, "EdKonto_Nad")->setText(row.senderTyped);
            editor.findChild<NullableDateEdit *>(QStringLiteral("EdData"))->SetDate(row.date);
            editor.PostBtnClick();
        }));
        // The counter's text for 30 characters; yellow tells that the counter marks the name over
        // its limit.
        EXPECT_EQ(counter, "30 [27] ");
        EXPECT_TRUE(yellow);
        // The list stands on the new order.
        EXPECT_EQ(stored("NAZWA1_NAD").toString(), longName);
        EXPECT_EQ(stored("NAZWA2_NAD").toString(), "");
        EXPECT_EQ(stored("TYTUL2_ZAPL").toString(), "");
        EXPECT_EQ(stored("KONTO_ODB").toString(), RecipientAccount);
        EXPECT_EQ(stored("KONTO_NAD").toString(), row.senderStored);
        EXPECT_EQ(stored("PRZELEW").toString(), row.deposit ? "N" : "T");
        EXPECT_EQ(stored("KWOTA").value<Money>(), Money::fromGrosze(12305));
        // A missing date is stored as the zero date, not as NULL.
        EXPECT_EQ(stored("DATA_PRZEK").toDateTime().date(), row.date.isValid() ? row.date : DateValue::zeroDate());
        const QDateTime entered = stored("DATA_WPR").toDateTime();
        EXPECT_TRUE(entered.date() == before.date() || entered.date() == QDate::currentDate());
        EXPECT_EQ(entered.time(), QTime(0, 0));
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
    }
}

// A stored order opens with its own values. A transfer ('T') shows the sender account grouped,
// while 'N' and any other flag, even a lower-case 't', show the amount in words instead. The
// stored account, the entry date and the order's id survive a save, and no order is added.
TEST_F(OrdinaryEditorTest, AStoredOrderOpensAsStoredAndSavingChangesThatOrderOnly)
{
    const struct {
        const char *what;
        QString kind;
        QString shared;
        QString senderStoredAfter;
    } rows[] = {
        {"transfer shows the stored sender account", "T", SenderAccountGrouped, SenderAccount},
        {"deposit shows the words and keeps the stored account", "N", "JED*ZER*ZER*ZER*ZER*50/100", SenderAccount},
        {"any other flag reads as a deposit", "t", "JED*ZER*ZER*ZER*ZER*50/100", SenderAccount},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const qint32 id = addOrdinary({{"NAZWA1_ODB", "Odbiorca"}, {"KONTO_ODB", WrongAccount}, {"PRZELEW", row.kind},
                                       {"KWOTA", QVariant::fromValue(Money::fromGrosze(1000050))},
                                       {"KONTO_NAD", SenderAccount}, {"NAZWA1_NAD", "Nadawca"},
                                       {"TYTUL1_ZAPL", "Czynsz"}, {"DATA_PRZEK", QDate(2026, 2, 1)}});
        // A second order exists, so a save that touched the wrong row or added one would show.
        addOrdinary({{"NAZWA1_ODB", "Inny"}});
        ASSERT_TRUE(dm.Zwykle.locate("PRZELEWID", id));
        const int before = storedCount();
        // Located again after storedCount's fetchAll, so the editor opens on this order.
        ASSERT_TRUE(dm.Zwykle.locate("PRZELEWID", id));
        QString shown, date;
        bool recipientRed = false;
        ASSERT_TRUE(runEditor(false, [&](TZwyklyFrm &editor) {
            EXPECT_FALSE(editor.IsNew());
            shown = line(editor, "EdKonto_Nad")->text();
            date = line(editor, "EdData")->text();
            // The stored WrongAccount is marked red on opening, yet the order still saves.
            recipientRed = IsMarkedInvalid(recipientAccount(editor));
            line(editor, "EdTytul2")->setText(QStringLiteral("luty"));
            editor.PostBtnClick();
        }));
        EXPECT_EQ(shown, row.shared);
        // The delivery date is shown as day, month and year with dots.
        EXPECT_EQ(date, "01.02.2026");
        EXPECT_TRUE(recipientRed);
        EXPECT_EQ(storedCount(), before);
        EXPECT_EQ(dm.Zwykle.value("PRZELEWID").toInt(), id);
        EXPECT_EQ(stored("TYTUL2_ZAPL").toString(), "luty");
        EXPECT_EQ(stored("KONTO_NAD").toString(), row.senderStoredAfter);
        // The entry date stays the one addOrdinary set, not today.
        EXPECT_EQ(stored("DATA_WPR").toDateTime().date(), QDate(2026, 1, 5));
    }
}

// After the kind is chosen, Tab walks 19 stops from the recipient's name to the template button.
// The only kind button reached is the checked one.
TEST_F(OrdinaryEditorTest, TabWalksTheFieldsTopToBottomAndEntersTheKindOnTheChosenOne)
{
    for (const char *chosen : {"Przelew", "Wplata"}) {
        SCOPED_TRACE(chosen);
        QStringList visited;
        runEditor(true, [&](TZwyklyFrm &editor) {
            // Shown and made active, so the application's focus widget follows the Tab key events.
            editor.show();
            QApplication::setActiveWindow(&editor);
            click(editor, chosen);
            line(editor, "EdNazwa1_Odb")->setFocus(Qt::OtherFocusReason);
            for (int step = 0; step < 19; ++step) {
                QWidget *now = QApplication::focusWidget();
                visited << (now ? now->objectName() : QString());
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // Sent to the focused widget, as a key press from the user would be.
                QApplication::sendEvent(now, &tab);
            }
            // Closes without storing; the walk is all this test checks.
            editor.reject();
        });
        EXPECT_EQ(visited, QStringList({"EdNazwa1_Odb", "EdNazwa2_Odb", "EdKonto_Odb", chosen, "EdKwota", "EdKonto_Nad",
                                        "EdNazwa1_Nad", "EdNazwa2_Nad", "EdTytul1", "EdTytul2", "EdNrKsef", "CbMpp",
                                        "EdKwotaVat", "EdNipOdb", "EdNrFaktury", "EdData", "PostBtn", "CancelBtn",
                                        "SzablonBtn"}));
    }
}

namespace {

// The database refuses some orders, and, while asked to, the commit of a stored one.
// Triggers on commit are read when the connection is made.
class RefusingDatabaseTest : public OrdinaryEditorTest
{
protected:
    void SetUp() override
    {
        // REFUSE_ORDER raises REFUSED for any row whose recipient is 'ODMOWA', on insert or
        // update. REFUSE_COMMIT refuses a commit only while the session's REFUSE_COMMIT context is
        // '1' and a 'DO ZATWIERDZENIA' order exists.
        db.execute({"CREATE EXCEPTION REFUSED 'odmowa zapisu'",
                    "CREATE TRIGGER REFUSE_ORDER FOR ZWYKLE BEFORE INSERT OR UPDATE AS BEGIN "
                    "IF (NEW.NAZWA1_ODB = 'ODMOWA') THEN EXCEPTION REFUSED; END",
                    "CREATE TRIGGER REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                    "IF (RDB$GET_CONTEXT('USER_SESSION', 'REFUSE_COMMIT') = '1' "
                    "AND EXISTS (SELECT 1 FROM ZWYKLE WHERE NAZWA1_ODB = 'DO ZATWIERDZENIA')) THEN EXCEPTION REFUSED; END"});
        OrdinaryEditorTest::SetUp();
    }
};

}

TEST_F(RefusingDatabaseTest, AFailedStoreKeepsWhatWasTypedAndNeverAddsTheOrderTwice)
{
    // Sets the session context that REFUSE_COMMIT reads. The query's single row is read, and the
    // value holds for the rest of the connection's session.
    const auto refuseCommits = [&](bool refuse) {
        dm.OpenQuery(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'REFUSE_COMMIT', '%1') FROM RDB$DATABASE")
                         .arg(refuse ? 1 : 0));
        dm.q.fetchAll();
    };
    const struct {
        const char *what;
        const char *recipient;
        bool refuseCommit;
        bool newAfterFirstSave;
    } rows[] = {
        {"the row is refused: nothing stays, still new", "ODMOWA", false, true},
        {"posted but not committed: the order exists, no longer new", "DO ZATWIERDZENIA", true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        messages.warnings.clear();
        refuseCommits(row.refuseCommit);
        const int before = storedCount();
        bool newAfter = true;
        QString kept;
        const bool closed = runEditor(true, [&](TZwyklyFrm &editor) {
            fillRequired(editor);
            line(editor, "EdNazwa1_Odb")->setText(QLatin1String(row.recipient));
            editor.PostBtnClick();
            newAfter = editor.IsNew();
            kept = line(editor, "EdTytul1")->text();
            // The failed save leaves the editor open with the typed title kept.
            EXPECT_EQ(editor.result(), QDialog::Rejected);
            // The user tries again once the cause is gone.
            refuseCommits(false);
            line(editor, "EdNazwa1_Odb")->setText(QStringLiteral("Poprawiony"));
            editor.PostBtnClick();
        });
        EXPECT_EQ(newAfter, row.newAfterFirstSave);
        EXPECT_EQ(kept, "Faktura 1/2026");
        // Only the failed save warns.
        EXPECT_EQ(messages.warnings.size(), 1);
        EXPECT_TRUE(closed);
        EXPECT_EQ(storedCount(), before + 1);
        EXPECT_EQ(stored("NAZWA1_ODB").toString(), "Poprawiony");
    }
}

namespace {

// Two contractors, a title and two templates, there before the lists open.
class FilledDirectoriesTest : public OrdinaryEditorTest
{
protected:
    void SetUp() override
    {
        // ALFA (11) has both name lines for each side, and BETA (12) has only the first. CZYNSZ
        // (21) has both title lines. Template 31 is a deposit linked to 11, 12 and 21 with
        // 1234.56. Template 32 is a transfer whose sender account is typed with hyphens. The rows
        // exist before the connection, so every list opens with them.
        db.execute({"insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_ODB, NAZWA2_ODB, KONTO, NAZWA1_NAD, NAZWA2_NAD) "
                    "values (11, 'ALFA', 'Alfa odb. 1', 'Alfa odb. 2', '61109010140000071219812874', 'Alfa nad. 1', "
                    "'Alfa nad. 2')",
                    "insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_ODB, KONTO, NAZWA1_NAD) "
                    "values (12, 'BETA', 'Beta odb.', '60102010260000042270201111', 'Beta nad.')",
                    "insert into TYTULY (TYTULID, NAZWA, TYTUL1, TYTUL2) values (21, 'CZYNSZ', 'Czynsz za', 'lokal 5')",
                    "insert into SZZWYKLE (PRZELEWID, NAZWA, ODBIORCAID, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, "
                    "NADAWCAID, NAZWA1_NAD, KONTO_NAD, TYTULID, TYTUL1_ZAPL) values (31, 'GOTÓWKA', 11, 'Szablon odb.', "
                    "'61109010140000071219812874', 'N', 1234.56, 12, 'Szablon nad.', '60102010260000042270201111', 21, "
                    "'Szablon tytuł')",
                    "insert into SZZWYKLE (PRZELEWID, NAZWA, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, NAZWA1_NAD, "
                    "KONTO_NAD, TYTUL1_ZAPL) values (32, 'PRZELEW', 'Przelew odb.', '61109010140000071219812874', 'T', "
                    "10, 'Przelew nad.', '60-1020-1026-0000-0422-7020-1111', 'Przelew tytuł')"});
        OrdinaryEditorTest::SetUp();
    }

    // Answers the chooser of that name by choosing the row with that identifier, and
    // records on which identifier it opened.
    void choose(const char *name, const char *key, qint32 id)
    {
        // Captures name, key and id by copy, so the chooser outlives this call. The row the
        // chooser opened on is recorded before locate moves it.
        chooser = [=, this](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QLatin1String(name));
            // The cast expects every chooser the editor opens to be a DirectoryChooser.
            Dataset &rows = static_cast<DirectoryChooser &>(dialog).Rows();
            openedOn << rows.value(QLatin1String(key)).toInt();
            EXPECT_TRUE(rows.locate(QLatin1String(key), id));
            dialog.findChild<QPushButton *>(QStringLiteral("SelectBtn"))->click();
            return dialog.result();
        };
    }

    QList<int> openedOn;
};

}

// Choosing an entry copies both of its lines, whichever line opened the chooser. openedOn is {11,
// 11, 21, 11, 12}: the first sender chooser opens on 11, the contractor just chosen for the
// recipient. When reopened, each side opens on its own last choice, 11 for the recipient and 12
// for the sender.
TEST_F(FilledDirectoriesTest, ChoosersFillCopiesOfTheEntriesAndOpenOnTheLastChosen)
{
    const struct {
        const char *what;
        const char *kind;
        QString shared;
        QString senderStored;
    } rows[] = {
        {"transfer shows the sender's account", "Przelew", SenderAccountGrouped, SenderAccount},
        {"deposit keeps the words, stores the sender's account", "Wplata", "JED*DWA*TRZ*5/100", SenderAccount},
    };
    // The NIP is stored with hyphens; the order must keep it as digits only, 5260250274.
    db.execute({"update ADRESACI set NIP = '526-025-02-74' where ADRESATID = 11"});
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        openedOn.clear();
        QString recipient2, account, sender2, title2, shared;
        ASSERT_TRUE(runEditor(true, [&](TZwyklyFrm &editor) {
            // Typed first, so the deposit's words are those of 123,05.
            amount(editor)->SetValue(Money::fromGrosze(12305));
            click(editor, row.kind);
            choose("TWybierzAdresatFrm", "ADRESATID", 11);
            openChooser(editor, "EdNazwa1_Odb");
            choose("TWybierzAdresatFrm", "ADRESATID", 12);
            openChooser(editor, "EdNazwa2_Nad");
            choose("TWybierzTytulFrm", "TYTULID", 21);
            openChooser(editor, "EdTytul2");
            // Opened again: on the contractor last chosen for that side.
            choose("TWybierzAdresatFrm", "ADRESATID", 11);
            openChooser(editor, "EdNazwa1_Odb");
            choose("TWybierzAdresatFrm", "ADRESATID", 12);
            openChooser(editor, "EdNazwa2_Nad");
            recipient2 = line(editor, "EdNazwa2_Odb")->text();
            account = recipientAccount(editor)->Digits();
            title2 = line(editor, "EdTytul2")->text();
            shared = line(editor, "EdKonto_Nad")->text();
            editor.PostBtnClick();
        }));
        EXPECT_EQ(openedOn, QList<int>({11, 11, 21, 11, 12}));
        EXPECT_EQ(recipient2, "Alfa odb. 2");
        EXPECT_EQ(account, RecipientAccount);
        EXPECT_EQ(title2, "lokal 5");
        EXPECT_EQ(shared, row.shared);
        EXPECT_EQ(stored("NAZWA1_ODB").toString(), "Alfa odb. 1");
        EXPECT_EQ(stored("NAZWA1_NAD").toString(), "Beta nad.");
        // BETA has no second line, so the chosen sender's empty NAZWA2 replaces nothing with text.
        EXPECT_EQ(stored("NAZWA2_NAD").toString(), "");
        EXPECT_EQ(stored("TYTUL1_ZAPL").toString(), "Czynsz za");
        EXPECT_EQ(stored("KONTO_NAD").toString(), row.senderStored);
        // The recipient's NIP is copied as its name is, for the white list; the choosers'
        // identifiers are not the order's.
        EXPECT_EQ(stored("NIP_ODB").toString(), "5260250274");
        EXPECT_EQ(stored("ODBIORCAID").toInt(), 0);
    }
}

TEST_F(FilledDirectoriesTest, AZusContributionAccountIsNamedAndWarnsWhenItsNipIsNotTheSenders)
{
    db.execute({"update ADRESACI set NIP = '123-456-32-18' where ADRESATID = 12"});
    // The warning names the account's last ten digits in %1; 1234563218 is sender 12's NIP without
    // hyphens.
    const QString warning = QStringLiteral("Rachunek odbiorcy to rachunek składkowy ZUS, a jego ostatnie dziesięć cyfr "
                                           "(%1) nie są numerem NIP zleceniodawcy (1234563218). Sprawdź, czy to "
                                           "rachunek składkowy tego płatnika, a nie innego.");
    const struct {
        const char *what;
        QString account;
        qint32 sender;  // 0: none chosen
        QString hint;
        QStringList warnings;
    } rows[] = {
        {"the sender's own NRS", "33600000020260001234563218", 12, AccountEdit::ZusContributionAccountHint, {}},
        {"another payer's NRS", "66600000020260007011234567", 12, AccountEdit::ZusContributionAccountHint,
         {warning.arg(QStringLiteral("7011234567"))}},
        {"an NRS with no sender to compare", "66600000020260007011234567", 0,
         AccountEdit::ZusContributionAccountHint, {}},
        {"a sender without a NIP", "66600000020260007011234567", 11, AccountEdit::ZusContributionAccountHint, {}},
        {"another bank's account is no NRS", "16600000020270001234563218", 12, QString(), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        messages.warnings.clear();
        runEditor(true, [&](TZwyklyFrm &editor) {
            if (row.sender) {
                choose("TWybierzAdresatFrm", "ADRESATID", row.sender);
                openChooser(editor, "EdNazwa1_Nad");
            }
            recipientAccount(editor)->SetDigits(row.account);
            // The check runs when the field is left, so the warning comes before any save.
            leave(recipientAccount(editor));
            EXPECT_EQ(recipientAccount(editor)->toolTip(), row.hint);
        });
        EXPECT_EQ(messages.warnings, row.warnings);
    }
}

// A template's values are copied into the editor, but whether the order is new stays as it was. A
// new order stays new and adds a row. A stored one keeps its PRZELEWID, takes the template's kind
// (N to T) and keeps its own delivery date. A template's hyphenated sender account is stored as
// digits.
TEST_F(FilledDirectoriesTest, ATemplateFillsANewOrAStoredOrderWithoutMakingItNew)
{
    const qint32 storedId = addOrdinary({{"NAZWA1_ODB", "Dawny"}, {"PRZELEW", "N"}, {"DATA_PRZEK", QDate(2026, 4, 1)}});
    const struct {
        const char *what;
        bool isNew;
        qint32 templateId;
        QString shared;
        QDate date;
        bool transfer;
    } rows[] = {
        {"a deposit template on a new order", true, 31, "JED*DWA*TRZ*CZT*56/100", QDate(), false},
        {"a transfer template on a stored order", false, 32, SenderAccountGrouped, QDate(2026, 4, 1), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const int before = storedCount();
        if (!row.isNew) {
            ASSERT_TRUE(dm.Zwykle.locate("PRZELEWID", storedId));
        }
        // Set before runEditor, so the template chooser opened by SzablonBtnClick is answered.
        choose("TWybierzSzablonZW", "PRZELEWID", row.templateId);
        QString shared;
        QDate date;
        bool newAfter = false;
        ASSERT_TRUE(runEditor(row.isNew, [&](TZwyklyFrm &editor) {
            editor.SzablonBtnClick();
            shared = line(editor, "EdKonto_Nad")->text();
            date = editor.findChild<NullableDateEdit *>(QStringLiteral("EdData"))->Date();
            newAfter = editor.IsNew();
            editor.PostBtnClick();
        }));
        EXPECT_EQ(shared, row.shared);
        EXPECT_EQ(date, row.date);
        EXPECT_EQ(newAfter, row.isNew);
        EXPECT_EQ(storedCount(), before + (row.isNew ? 1 : 0));
        EXPECT_EQ(stored("PRZELEW").toString(), row.transfer ? "T" : "N");
        EXPECT_EQ(stored("KONTO_NAD").toString(), SenderAccount);
        if (!row.isNew) {
            EXPECT_EQ(stored("PRZELEWID").toInt(), storedId);
        }
    }
}

// The QR payload is pipe-separated: account, amount in grosze padded to six digits ("012305" for
// 123,05), recipient, and the title's lines joined by a space. For 1000000 grosze, seven digits,
// the amount part is empty. Deposits disable the button. A wrong account or split payment warns
// and shows no code.
TEST_F(OrdinaryEditorTest, TheQrButtonShowsThePaymentCodeOfATransferOnly)
{
    const struct {
        const char *what;
        std::function<void(QDialog &)> change;
        const char *payload;  // nullptr: no code shown
        bool enabled;
        QStringList warnings;
    } rows[] = {
        {"a transfer as typed", [](QDialog &) {}, "|PL|61109010140000071219812874|012305|Odbiorca Sp. z o.o.|Faktura 1/2026|||",
         true, {}},
        {"the title's two lines as one",
         [](QDialog &d) {
             line(d, "EdTytul2")->setText(QStringLiteral("i 2/2026"));
             amount(d)->SetValue(Money::fromGrosze(1000000));
         },
         "|PL|61109010140000071219812874||Odbiorca Sp. z o.o.|Faktura 1/2026 i 2/2026|||", true, {}},
        {"a cash deposit has no code", [](QDialog &d) { control<QAbstractButton>(d, "Wplata")->click(); }, nullptr,
         false, {}},
        {"a wrong recipient account", [](QDialog &d) { recipientAccount(d)->SetDigits(WrongAccount); }, nullptr, true,
         {"Kod QR wymaga prawidłowego numeru rachunku odbiorcy."}},
        {"split payment has no code", fillSplitPayment, nullptr, true,
         {"Kod QR nie obejmuje podzielonej płatności: zapłacony z niego przelew trafiłby w całości na zwykły rachunek "
          "dostawcy, bez kwoty VAT na jego rachunek VAT. Przelew w podzielonej płatności wyślij plikiem do banku "
          "albo wpisz w banku jako przelew MPP."}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        messages.warnings.clear();
        QString shown;
        // Only the QR window is expected here; it must hold a picture, and its text is what the
        // test compares.
        chooser = [&shown](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("TKodQRFrm"));
            shown = control<QLabel>(dialog, "QrText")->text();
            EXPECT_FALSE(control<QLabel>(dialog, "QrImage")->pixmap().isNull());
            return int(QDialog::Accepted);
        };
        runEditor(true, [&](TZwyklyFrm &editor) {
            fillRequired(editor);
            row.change(editor);
            auto *button = control<QAbstractButton>(editor, "QrBtn");
            EXPECT_EQ(button->isEnabled(), row.enabled);
            button->click();
        });
        // shown stays empty when no QR window opened.
        EXPECT_EQ(shown, row.payload ? QString::fromUtf8(row.payload) : QString());
        EXPECT_EQ(messages.warnings, row.warnings);
    }
}

// What the invoice fields store and show again; an order typed by hand stores no invoice.
TEST_F(OrdinaryEditorTest, TheInvoiceFieldsAreStoredAndShownAgain)
{
    const struct {
        const char *what;
        std::function<void(TZwyklyFrm &)> act;
        // An invalid QVariant stands for a NULL column; MPP is "N" when split payment is off.
        QVariant ksef, mpp, vat, nip, invoice, title2;
    } rows[] = {
        {"typed by hand, no invoice", [](TZwyklyFrm &) {}, QVariant(), "N", QVariant(), QVariant(), QVariant(), ""},
        {"a KSeF number, left by Tab, becomes the title's second line",
         [](TZwyklyFrm &e) {
             // The leading blank is not kept; leaving the field also copies the number into the
             // title's second line.
             line(e, "EdNrKsef")->setText(QStringLiteral(" ") + Ksef);
             leave(line(e, "EdNrKsef"));
         },
         Ksef, "N", QVariant(), QVariant(), QVariant(), Ksef},
        {"a KSeF number set without leaving the field leaves the title as typed",
         [](TZwyklyFrm &e) { line(e, "EdNrKsef")->setText(Ksef); }, Ksef, "N", QVariant(), QVariant(), QVariant(), ""},
        {"split payment, its NIP kept as digits", fillSplitPayment, QVariant(), "T",
         QVariant::fromValue(Money::fromGrosze(2301)), "5265877635", "FV 1/2026", ""},
        {"turned on by the window's method, the focus in the VAT amount",
         [](TZwyklyFrm &e) {
             fillSplitPayment(e);
             // Clicked off again so that TurnOnSplitPayment has something to turn on; the values
             // typed before stay.
             control<QAbstractButton>(e, "CbMpp")->click();
             EXPECT_TRUE(e.TurnOnSplitPayment());
             EXPECT_EQ(e.focusWidget(), control<QWidget>(e, "EdKwotaVat"));
         },
         QVariant(), "T", QVariant::fromValue(Money::fromGrosze(2301)), "5265877635", "FV 1/2026", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(runEditor(true, [&](TZwyklyFrm &editor) {
            // Shown and active, so focusWidget reports the VAT field in the last case.
            editor.show();
            QApplication::setActiveWindow(&editor);
            fillRequired(editor);
            row.act(editor);
            editor.PostBtnClick();
        }));
        const QVariant got[] = {stored("NR_KSEF"), stored("MPP"),        stored("KWOTA_VAT"),
                                stored("NIP_ODB"), stored("NR_FAKTURY"), stored("TYTUL2_ZAPL")};
        const QVariant expected[] = {row.ksef, row.mpp, row.vat, row.nip, row.invoice, row.title2};
        // QVariant comparison also tells NULL from an empty text; the type name is printed to show
        // which one was stored.
        for (int column = 0; column < 6; ++column)
            EXPECT_TRUE(got[column] == expected[column])
                << column << ": " << got[column].typeName() << " " << got[column].toString().toStdString();

        // Opened again, the fields show what was stored, and saving unchanged keeps it.
        QString ksefShown, nipShown, invoiceShown;
        bool mppShown = false;
        Money vatShown;
        ASSERT_TRUE(runEditor(false, [&](TZwyklyFrm &editor) {
            ksefShown = line(editor, "EdNrKsef")->text();
            mppShown = control<QAbstractButton>(editor, "CbMpp")->isChecked();
            vatShown = control<MoneyEdit>(editor, "EdKwotaVat")->Value();
            nipShown = line(editor, "EdNipOdb")->text();
            invoiceShown = line(editor, "EdNrFaktury")->text();
            editor.PostBtnClick();
        }));
        EXPECT_EQ(ksefShown, row.ksef.toString());
        EXPECT_EQ(mppShown, row.mpp == "T");
        // An unset VAT shows as a default Money.
        EXPECT_EQ(vatShown, row.vat.isValid() ? row.vat.value<Money>() : Money());
        EXPECT_EQ(nipShown, row.nip.toString());
        EXPECT_EQ(invoiceShown, row.invoice.toString());
        const QVariant again[] = {stored("NR_KSEF"), stored("MPP"),        stored("KWOTA_VAT"),
                                  stored("NIP_ODB"), stored("NR_FAKTURY"), stored("TYTUL2_ZAPL")};
        // Saving unchanged must store the same six values, with NULLs still NULL.
        for (int column = 0; column < 6; ++column)
            EXPECT_TRUE(again[column] == expected[column]) << "after a second save, " << column;
    }
}

// Leaving the KSeF number checks it as leaving an account does: red with a hint, never refused.
TEST_F(OrdinaryEditorTest, LeavingTheKsefNumberMarksAWrongOne)
{
    const struct {
        const char *what;
        QString typed;
        bool red;
    } rows[] = {
        {"empty", QString(), false},
        {"a valid number", Ksef, false},
        {"the older form of 36 characters", QStringLiteral("5265877635-20250826-010000-1AF629-53"), false},
        {"its check digits off by one", Ksef.left(34) + u'E', true},
        {"lower-case hexadecimal digits", Ksef.toLower(), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        bool red = false;
        QString hint;
        runEditor(true, [&](TZwyklyFrm &editor) {
            QLineEdit *ksef = line(editor, "EdNrKsef");
            ksef->setText(row.typed);
            leave(ksef);
            red = IsMarkedInvalid(ksef);
            hint = ksef->toolTip();
            editor.reject();
        });
        EXPECT_EQ(red, row.red);
        // The hint cites the sample number exactly when the field is red.
        EXPECT_EQ(hint.contains(QStringLiteral("5265877635-20250826-0100001AF629-AF")), row.red);
    }
}
