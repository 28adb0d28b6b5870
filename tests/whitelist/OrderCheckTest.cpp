/*
 * Tests the whitelist check of payment orders against a fresh database. The fixture connects TDM
 * and inserts three suppliers: one with the sample NIP, one with the other NIP and one without a
 * NIP. readList then imports the sample list of a chosen day into the test's whitelist directory.
 * order() inserts a ZWYKLE row, and stored() reads back the result code and date the check saved
 * with it. MessageRecorder collects warnings and questions and gives the prepared answers, and
 * ModalScript drives the dialogs that open. The tests cover printing, the export window, saving in
 * the editor and the separate export tool.
 */
#include "FDM.h"
#include "FlatFiles.h"
#include "FreshDatabase.h"
#include "MessageRecorder.h"
#include "ModalScript.h"
#include "StoredOrderCheck.h"
#include "TEksportFrm.h"
#include "TZwyklyFrm.h"
#include "TWczytajWykazFrm.h"
#include "WhitelistImport.h"
#include "WindowControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Used both for the file's name and as the day inside the file, so the name and content agree.
QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// A database with a supplier of each kind, and the sample list of a day read when asked.
class OrderCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Connects before the inserts, which go through a connection of their own.
        ASSERT_TRUE(dm.ConnectDatabase());
        // Supplier 1's NIP is Sample::Nip and supplier 2's is Sample::OtherNip, both in dashed
        // form; supplier 3 has none.
        db.execute({"insert into ADRESACI (ADRESATID, NAZWA, NIP) values (1, 'Z NIP-em', '526-025-02-74')",
                    "insert into ADRESACI (ADRESATID, NAZWA, NIP) values (2, 'Inny NIP', '774-000-14-54')",
                    "insert into ADRESACI (ADRESATID, NAZWA) values (3, 'Bez NIP-u')"});
    }

    // The flat file of the day, written beside the database, and its path.
    QString flatFile(const QDate &day) const
    {
        // Beside the database in the test's temporary directory, named like 20261211.json.
        const QString path = QDir(db.directory()).filePath(dayText(day) + QStringLiteral(".json"));
        // The hashes are made with this day, not Sample::Day.
        WriteFlatFile(path, FlatFile::sample(5000, dayText(day)).json());
        return path;
    }

    void readList(const QDate &day) const
    {
        // The FlatFileSummary alternative of the result is a successful import into the whitelist
        // directory that Zanderol.ini names.
        ASSERT_TRUE(std::holds_alternative<FlatFileSummary>(ImportFlatFile(flatFile(day), db.whitelistDirectory())));
    }

    // Recipient 0 means no row of ADRESACI. invoiceNip becomes NIP_ODB or null, and an invalid
    // date leaves DATA_PRZEK null.
    void order(qint32 id, const char *amount, qint32 recipient, const QString &account, const char *invoiceNip = nullptr,
               const QDate &date = {}) const
    {
        // The amount goes in as a bare SQL number, so "14999.99" is read as a decimal.
        db.execute({QStringLiteral("insert into ZWYKLE (PRZELEWID, ODBIORCAID, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, "
                                   "NAZWA1_NAD, KONTO_NAD, TYTUL1_ZAPL, NIP_ODB, DATA_PRZEK, DATA_WPR) values (%1, %2, "
                                   "'Dostawca', '%3', 'T', %4, 'Biuro', '61109010140000071219812874', 'FV 1', %5, %6, "
                                   "current_timestamp)")
                        .arg(id)
                        .arg(recipient)
                        .arg(account, QLatin1String(amount),
                             invoiceNip ? QStringLiteral("'%1'").arg(QLatin1String(invoiceNip)) : QStringLiteral("null"),
                             date.isValid() ? date.toString(QStringLiteral("''yyyy-MM-dd''")) : QStringLiteral("null"))});
    }

    // WYKAZ_WYNIK and WYKAZ_DATA as stored, "-" for none.
    std::string stored(qint32 id)
    {
        dm.OpenQuery(QStringLiteral("select WYKAZ_WYNIK, WYKAZ_DATA from ZWYKLE where PRZELEWID = %1").arg(id));
        const QVariant code = dm.q.value(QStringLiteral("WYKAZ_WYNIK"));
        const QVariant date = dm.q.value(QStringLiteral("WYKAZ_DATA"));
        // The read transaction is committed before returning.
        dm.trq.commit();
        // A date stored without a result code gets its own text, so such a row fails visibly.
        if (code.isNull())
            return date.isNull() ? "-" : "a date without a result";
        // For example "C 2026-12-11": the result code and the ISO date of the list that answered.
        return (code.toString() + u' ' + date.toDate().toString(Qt::ISODate)).toStdString();
    }

    FreshDatabase db;
    TDM dm;
    MessageRecorder messages;
    // Taken once per test, so all rows compare with the same day.
    const QDate today = QDate::currentDate();
};

}

// Printing hands the order to the bank: the list of the day answers first and its answer
// is stored with the order; only an account off the list asks whether to print.
TEST_F(OrderCheckTest, PrintingChecksAnOrderOfFifteenThousandToARecipientWithANipAndStoresTheAnswer)
{
    // Every row in this test is answered by today's list.
    readList(today);
    const std::string listed = today.toString(Qt::ISODate).toStdString();
    struct Row
    {
        const char *what;
        const char *amount;
        qint32 recipient;
        QString account;
        const char *invoiceNip;
        bool answer; // to the question, if one comes
        bool printed;
        std::string stored;
        bool asked;
    };
    // 15000 is inside the check and 14999.99 is not. Codes C, Z, W and B are stored for active,
    // exempt, virtual and unlisted. Supplier 2's NIP does not list ActiveAccount, so only the
    // invoice NIP of row 4 makes that account listed.
    const Row rows[] = {
        {"listed, the contractor's NIP", "20000", 1, Sample::ActiveAccount, nullptr, false, true, "C " + listed, false},
        {"exactly the threshold, exempt", "15000", 1, Sample::ExemptAccount, nullptr, false, true, "Z " + listed, false},
        {"a virtual account", "20000", 1, Sample::VirtualAccount, nullptr, false, true, "W " + listed, false},
        {"the invoice's seller before the contractor", "20000", 2, Sample::ActiveAccount, "5260250274", false, true,
         "C " + listed, false},
        {"unlisted, printed anyway", "20000", 1, Sample::UnlistedAccount, nullptr, true, true, "B " + listed, true},
        {"unlisted, not printed", "20000", 2, Sample::ActiveAccount, nullptr, false, false, "B " + listed, true},
        {"a grosz under the threshold", "14999.99", 1, Sample::UnlistedAccount, nullptr, false, true, "-", false},
        {"a recipient without a NIP", "20000", 3, Sample::UnlistedAccount, nullptr, false, true, "-", false},
    };
    // Numbering starts at 101, since ++id comes before the insert.
    qint32 id = 100;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        order(++id, row.amount, row.recipient, row.account, row.invoiceNip);
        // Cleared per row, so the count below covers this order alone.
        messages.questions.clear();
        // An answer is queued only when a question is expected.
        if (row.asked)
            messages.answerNext(row.answer);
        EXPECT_EQ(CheckOrderBeforePrint(id, nullptr), row.printed);
        EXPECT_EQ(stored(id), row.stored);
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'\n').toStdString();
        // ASSERT stops the loop, so later rows are not judged on a wrong count.
        ASSERT_EQ(messages.questions.size(), row.asked ? 1 : 0);
        if (row.asked) {
            // The question must hold each of these fragments.
            for (const char *said : {"Brak na wykazie", "nie jest kosztem podatkowym", "solidarnie",
                                     "podzielonej płatności", "ZAW-NR", "7 dni"})
                EXPECT_TRUE(messages.questions.first().contains(QString::fromUtf8(said))) << said;
        }
    }
}

// What stands in the way of a check is told, not repeated at every order: no list at
// all once a run; a list of a past day with the offer to read today's, which then
// answers; today's list for an order dated ahead, whose own day's list must answer.
TEST_F(OrderCheckTest, AMissingOrOutdatedListIsToldOnceAndAnOldOneOffersToReadTodays)
{
    // Orders 1 and 2 are dated today, while order 3 is dated tomorrow.
    order(1, "20000", 1, Sample::ActiveAccount);
    order(2, "30000", 1, Sample::ActiveAccount);
    order(3, "20000", 1, Sample::ActiveAccount, nullptr, today.addDays(1));

    // With no list at all, printing goes on without a question.
    for (const qint32 id : {1, 2})
        EXPECT_TRUE(CheckOrderBeforePrint(id, nullptr));
    // Two orders, yet only one warning.
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains("Nie wczytano jeszcze wykazu podatników VAT"));
    EXPECT_TRUE(messages.questions.isEmpty());
    // Nothing is stored when nothing answered.
    EXPECT_EQ(stored(1), "-");

    // Yesterday's list counts as outdated.
    readList(today.addDays(-1));
    const QString tomorrow = today.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    messages.warnings.clear();
    // For a future date no offer to read today's list comes, only a warning that names that day.
    EXPECT_TRUE(CheckOrderBeforePrint(3, nullptr));
    EXPECT_TRUE(messages.questions.isEmpty()) << "today's list would not answer for tomorrow either";
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(tomorrow));

    // Written now, so the file dialog below can pick it.
    const QString todays = flatFile(today);
    ModalScript dialogs;
    // The file dialog takes today's file. The import window is waited on until it stops running,
    // with one more event pass, and its result is passed through. Any other box is closed with Ok.
    dialogs.script = [&](QDialog &dialog) {
        if (auto *chooser = qobject_cast<QFileDialog *>(&dialog)) {
            chooser->selectFile(todays);
            return int(QDialog::Accepted);
        }
        if (auto *import = qobject_cast<TWczytajWykazFrm *>(&dialog)) {
            while (import->running())
                QApplication::processEvents();
            QApplication::processEvents();
            return import->result();
        }
        return int(QMessageBox::Ok);
    };
    const QString yesterday = today.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    // The refused pass comes first: once today's list is read, no question would come.
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "today's list read" : "not read");
        messages.questions.clear();
        messages.answerNext(read);
        EXPECT_TRUE(CheckOrderBeforePrint(1, nullptr));
        ASSERT_EQ(messages.questions.size(), 1);
        EXPECT_TRUE(messages.questions.first().contains("z dnia " + yesterday));
        EXPECT_TRUE(messages.questions.first().contains("Wczytać dzisiejszy wykaz?"));
        // After reading, today's list answers the same print and stores C.
        EXPECT_EQ(stored(1), read ? "C " + today.toString(Qt::ISODate).toStdString() : "-");
    }

    messages.warnings.clear();
    messages.questions.clear();
    // Even with today's list read, tomorrow's order only warns and stays unchecked.
    EXPECT_TRUE(CheckOrderBeforePrint(3, nullptr));
    EXPECT_TRUE(messages.questions.isEmpty());
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains(tomorrow));
    EXPECT_EQ(stored(3), "-");
}

// The export names every order of 15 000 zł or more to a recipient with a NIP that is off
// the list or could not be checked, and writes nothing unless the user agrees; the
// answers found on the way are stored either way.
TEST_F(OrderCheckTest, TheExportNamesTheUnlistedAndUncheckedOrdersAndAsks)
{
    // Order 1 is listed, 2 unlisted, 3 three days ahead and so unchecked, and 4 under the
    // threshold.
    readList(today);
    order(1, "20000", 1, Sample::ActiveAccount);
    order(2, "20000", 1, Sample::UnlistedAccount);
    order(3, "20000", 1, Sample::ActiveAccount, nullptr, today.addDays(3));
    order(4, "1000", 1, Sample::UnlistedAccount);
    const QString file = QDir(db.directory()).filePath(QStringLiteral("bank.txt"));
    // Refused before agreed, so the file cannot be left over from the agreed pass.
    for (const bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "refused");
        messages.questions.clear();
        messages.answerNext(agreed);
        // Opened on orders 1 to 4. RbZaznaczone selects them, and ExportBtn starts the export.
        TEksportFrm window(BankList::Ordinary, {1, 2, 3, 4});
        control<QLineEdit>(window, "EdPlik")->setText(file);
        control<QRadioButton>(window, "RbZaznaczone")->click();
        control<QPushButton>(window, "ExportBtn")->click();
        ASSERT_EQ(messages.questions.size(), 1);
        const QString asked = messages.questions.first();
        // The amount is written with a space between thousands and a comma before the grosze.
        EXPECT_TRUE(asked.contains("Przelew nr 2 (20 000,00 zł): brak na wykazie")) << asked.toStdString();
        EXPECT_TRUE(asked.contains("Przelew nr 3 (20 000,00 zł): nie sprawdzony")) << asked.toStdString();
        // The trailing space keeps the match to order 1 itself.
        EXPECT_FALSE(asked.contains("nr 1 ")) << asked.toStdString();
        EXPECT_FALSE(asked.contains("nr 4 ")) << asked.toStdString();
        // The file exists only after agreement.
        EXPECT_EQ(QFile::exists(file), agreed);
        // The answers are stored whether the user agreed or not.
        EXPECT_EQ(stored(1), "C " + today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(stored(2), "B " + today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(stored(3), "-");
    }
}

// Saving an order asks the list last of all its checks: a listed account is stored with
// its answer without a word; an unlisted one asks, and only "Zapisz mimo to" saves it.
TEST_F(OrderCheckTest, SavingAnOrderChecksItAndStoresTheAnswerWithIt)
{
    readList(today);
    const std::string listed = today.toString(Qt::ISODate).toStdString();
    struct Row
    {
        const char *what;
        const char *amount;
        const char *nip; // the supplier's, as the editor shows it
        QString account;
        const char *button; // in the box "Brak na wykazie", when it comes
        bool saved;
        std::string stored;
    };
    const Row rows[] = {
        {"listed", "20000", "5260250274", Sample::ActiveAccount, nullptr, true, "C " + listed},
        {"unlisted, saved anyway", "20000", "5260250274", Sample::UnlistedAccount, "ZapiszMimoBtn", true, "B " + listed},
        {"unlisted, to be paid in split payment", "20000", "5260250274", Sample::UnlistedAccount, "PodzielonaBtn", false, "-"},
        {"unlisted, cancelled", "20000", "5260250274", Sample::UnlistedAccount, "AnulujBtn", false, "-"},
        {"under the threshold", "14999.99", "5260250274", Sample::UnlistedAccount, nullptr, true, "-"},
        {"a recipient without a NIP", "20000", nullptr, Sample::UnlistedAccount, nullptr, true, "-"},
    };
    // Numbering starts at 201 so as not to mix with the other tests' numbers.
    qint32 id = 200;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The NIP goes only into the order's NIP_ODB, with no recipient row.
        order(++id, row.amount, 0, row.account, row.nip);
        // Reopens the order so the editor shows this row.
        dm.Reopen(dm.Zwykle, id);
        ModalScript dialogs;
        QStringList boxes;
        // A message box has its name recorded and the row's button clicked. Any other dialog is
        // the editor, whose PostBtn saves.
        dialogs.script = [&](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                boxes << box->objectName();
                if (row.button)
                    control<QPushButton>(*box, row.button)->click();
                return dialog.result();
            }
            control<QPushButton>(dialog, "PostBtn")->click();
            return dialog.result();
        };
        TZwyklyFrm editor(DM->Zwykle, DM->ReopenOf(DM->Zwykle));
        // ShowCurrent tells whether the order was saved.
        EXPECT_EQ(editor.ShowCurrent(), row.saved);
        // The box comes only for unlisted orders at or above the threshold.
        EXPECT_EQ(boxes, row.button ? QStringList{"BrakNaWykazieDlg"} : QStringList());
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'\n').toStdString();
        // Split payment and cancel store nothing.
        EXPECT_EQ(stored(id), row.stored);
    }
}

// The export tool answers no question: it names what the export window would, stores
// the answers and writes the file as asked.
TEST_F(OrderCheckTest, TheExportToolNamesTheUnlistedOrdersAndWritesTheFileAllTheSame)
{
    // The list is put under the data directory that XDG_DATA_HOME points at for the tool.
    QTemporaryDir home;
    ASSERT_TRUE(std::holds_alternative<FlatFileSummary>(
        ImportFlatFile(flatFile(today), home.filePath(QStringLiteral("data/Zanderol")))));
    order(1, "20000", 1, Sample::ActiveAccount);
    order(2, "20000", 1, Sample::UnlistedAccount);
    // Commits the inserted orders and closes the connection before another process opens the
    // database.
    dm.Zwykle.transaction().commit();
    dm.Baza.close();
    const QString file = QDir(db.directory()).filePath(QStringLiteral("bank.txt"));
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    tool.setProcessEnvironment(environment);
    // The arguments are the database, the list name zwykle and the output file.
    tool.start(QStringLiteral(ZANDEROL_EXPORT), {db.path(), QStringLiteral("zwykle"), file});
    ASSERT_TRUE(tool.waitForFinished(120000));
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
    // Exit code 0 even though order 2 is unlisted.
    EXPECT_EQ(tool.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains("Przelew nr 2 (20 000,00 zł): brak na wykazie")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("nr 1 ")) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    // Reconnects to read what the tool stored.
    ASSERT_TRUE(dm.ConnectDatabase());
    EXPECT_EQ(stored(1), "C " + today.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(stored(2), "B " + today.toString(Qt::ISODate).toStdString());
}
