/*
 * Drives the import window TImportKsefFrm and its menu entry through widgets found by object name.
 * ModalScript answers the dialogs they open, and MessageRecorder collects the questions and
 * warnings shown. The fixture seeds two contractors and writes six invoices. Its metadata gives a
 * a valid KSeF number and b one with wrong check digits. Grid rows are read back as a tick mark
 * plus the outcome column's text.
 */
#include "DirectoryChooser.h"
#include "FDM.h"
#include "FreshDatabase.h"
#include "ImportPlan.h"
#include "ImportStore.h"
#include "KsefMenu.h"
#include "MessageRecorder.h"
#include "ModalScript.h"
#include "TImportKsefFrm.h"
#include "TestInvoices.h"
#include "ValidityMark.h"
#include "WindowControls.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

const char *const KsefA = "5265877635-20250826-0100001AF629-AF";
const char *const KsefB = "5265877635-20250901-0100002B1234-65";
const char *const BrokenB = "5265877635-20250901-0100002B1234-66";   // its check digits wrong
const char *const OtherBuyer = "<NIP>2222222222</NIP>";
// Grid column showing what each invoice will become.
constexpr int OutcomeColumn = 2;

class KsefImportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 101 matches the default invoice's buyer; 104, with an empty NIP, is the sender picked in
        // the chooser.
        db.execute({"insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_NAD, NIP) values (101, 'Kowalski', "
                    "'F.H.U. Jan Kowalski', '111-111-11-11')",
                    "insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_NAD, NIP) values (104, 'Inny nabywca', "
                    "'Inny nabywca sp. z o.o.', '')"});
        ASSERT_TRUE(dm.ConnectDatabase());
        const QByteArray a = WriteInvoice(QStringLiteral("1")), b = WriteInvoice(QStringLiteral("2"));
        const std::pair<const char *, QByteArray> files[] = {
            {"a.xml", a},
            {"b.xml", b},
            {"c.xml", WriteInvoice(QStringLiteral("3"), {{"<NIP>1111111111</NIP>", OtherBuyer}})},
            {"d.xml", WriteInvoice(QStringLiteral("4"))},
            {"e.xml", WriteInvoice(QStringLiteral("5"))},
            {"f.xml", WriteInvoice(QStringLiteral("6"), {{"<TerminPlatnosci>", "<Zaplacono>1</Zaplacono><TerminPlatnosci>"}})},
        };
        for (const auto &[name, bytes] : files)
            ASSERT_TRUE(WriteFile(folder.filePath(QLatin1String(name)), bytes));
        // b's hash is tied to BrokenB, which the window is expected to report as not used.
        const QString metadata = QStringLiteral("{\"invoices\": [{\"ksefNumber\": \"%1\", \"invoiceHash\": \"%2\"}, "
                                                "{\"ksefNumber\": \"%3\", \"invoiceHash\": \"%4\"}]}")
                                     .arg(QLatin1String(KsefA), KsefNumberSources::Hash(a), QLatin1String(BrokenB),
                                          KsefNumberSources::Hash(b));
        ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("_metadata.json")), metadata.toUtf8()));
    }

    // Reads back every order's id, invoice number, KSeF number and sender, then commits dm.trq.
    QList<QVector<QVariant>> orders()
    {
        dm.OpenQuery(QStringLiteral("select PRZELEWID, NR_FAKTURY, NR_KSEF, NADAWCAID from ZWYKLE order by PRZELEWID"));
        dm.q.fetchAll();
        QList<QVector<QVariant>> found;
        for (int row = 0; row < dm.q.fetchedCount(); ++row)
            found << QVector<QVariant>{dm.q.valueAt(row, 0), dm.q.valueAt(row, 1), dm.q.valueAt(row, 2), dm.q.valueAt(row, 3)};
        dm.trq.commit();
        return found;
    }

    // Each row as "[x] " or "[ ] " by its tick, followed by its outcome text.
    static QStringList outcomes(const QTableWidget &grid)
    {
        QStringList found;
        for (int row = 0; row < grid.rowCount(); ++row)
            found << (grid.item(row, 0)->checkState() == Qt::Checked ? "[x] " : "[ ] ") + grid.item(row, OutcomeColumn)->text();
        return found;
    }

    // Selects the row, types the number, and sends the focus-out that leaving the field would,
    // which is when the test expects the number to be taken.
    static void typeKsef(TImportKsefFrm &frm, int row, const QString &number)
    {
        control<QTableWidget>(frm, "FakturyGrid")->setCurrentCell(row, 0);
        auto *field = control<QLineEdit>(frm, "NrKsefEdit");
        field->setText(number);
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &leaving);
    }

    FreshDatabase db;
    TDM dm;
    QTemporaryDir folder;
};

// Checks a list of outcomes row by row: the tick, then a part of what the row says.
void expectOutcomes(const QStringList &shown, const QList<std::pair<bool, const char *>> &expected)
{
    // ASSERT here returns only from this helper, so the calling test goes on.
    ASSERT_EQ(shown.size(), expected.size()) << shown.join(u'\n').toStdString();
    for (qsizetype row = 0; row < shown.size(); ++row) {
        SCOPED_TRACE(shown[row].toStdString());
        EXPECT_EQ(shown[row].startsWith(QLatin1String("[x]")), expected[row].first);
        EXPECT_TRUE(shown[row].contains(QString::fromUtf8(expected[row].second)));
    }
}

}

// A folder imported through the window as a user does it, then imported again.
TEST_F(KsefImportWindow, TheUsersChoicesDecideWhatIsStoredAndTheSameFolderAddsNothingAgain)
{
    // Invoice 5 was paid from this program already.
    {
        // Stores e.xml beforehand, so the window finds invoice 5 already an order.
        ImportPlanner planner;
        const auto read = ReadImportPaths({folder.filePath(QStringLiteral("e.xml"))});
        ASSERT_EQ(StoreImport({planner.plan(std::get<ImportFiles>(read).invoices[0], {})}).size(), 1);
    }
    const qint32 earlier = orders().first()[0].toInt();

    ModalScript dialogs;
    MessageRecorder messages;
    // Answers the contractor chooser by moving to contractor 104 and pressing SelectBtn; the
    // chooser is expected to open when the invoice without a buyer contractor is ticked.
    dialogs.script = [](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TWybierzAdresatFrm"));
        EXPECT_TRUE(static_cast<DirectoryChooser &>(dialog).Rows().locate(QStringLiteral("ADRESATID"), 104));
        control<QPushButton>(dialog, "SelectBtn")->click();
        return dialog.result();
    };
    TImportKsefFrm frm;
    ASSERT_TRUE(frm.AddPaths({folder.path()}));
    auto *grid = control<QTableWidget>(frm, "FakturyGrid");
    expectOutcomes(outcomes(*grid), {{true, "nowy przelew"},
                                     {true, "nowy przelew; nie użyto: numer KSeF „5265877635-20250901-0100002B1234-66” "
                                            "jest nieprawidłowy (_metadata.json)"},
                                     {false, "pominięto: żaden kontrahent nie ma NIP nabywcy „2222222222”"},
                                     {true, "nowy przelew"},
                                     {false, "pominięto: duplikat: ta faktura to już przelew nr"},
                                     {false, "pominięto: faktura jest oznaczona jako zapłacona"}});
    EXPECT_EQ(grid->item(0, 9)->text(), QLatin1String(KsefA));
    // The same folder with a trailing slash adds no row, and AddPaths returns false.
    EXPECT_FALSE(frm.AddPaths({folder.path() + QStringLiteral("/")}));
    EXPECT_EQ(grid->rowCount(), 6);
    // A paid invoice cannot be ticked at all.
    EXPECT_FALSE(grid->item(5, 0)->flags() & Qt::ItemIsUserCheckable);

    // A broken number typed is shown in red and keeps its invoice back; the right one is taken.
    typeKsef(frm, 1, QString::fromLatin1(BrokenB).toLower());
    EXPECT_TRUE(IsMarkedInvalid(control<QLineEdit>(frm, "NrKsefEdit")));
    EXPECT_TRUE(outcomes(*grid)[1].contains(QStringLiteral("pominięto: numer KSeF „%1” jest nieprawidłowy").arg(BrokenB)));
    typeKsef(frm, 1, QLatin1String(KsefB));
    EXPECT_FALSE(IsMarkedInvalid(control<QLineEdit>(frm, "NrKsefEdit")));

    // Ticking the row opens the chooser scripted above, which assigns sender 104.
    grid->item(2, 0)->setCheckState(Qt::Checked);   // the sender chosen
    grid->item(3, 0)->setCheckState(Qt::Unchecked);
    // The first question is answered no by the recorder, so the tick does not hold; the next
    // answer is yes.
    grid->item(4, 0)->setCheckState(Qt::Checked);   // refused at the question
    messages.answerNext(true);
    grid->item(4, 0)->setCheckState(Qt::Checked);   // wanted
    ASSERT_EQ(messages.questions.size(), 2);
    const QString when = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(messages.questions[0], QStringLiteral("Faktura FA/GRQMB-5/05/2025 sprzedawcy Elektrownia S.A. to już przelew "
                                                    "nr %1 z dnia %2.\nZaimportować ją mimo to jako nowy przelew?")
                                         .arg(earlier)
                                         .arg(when));
    expectOutcomes(outcomes(*grid), {{true, "nowy przelew"},
                                     {true, "nowy przelew"},
                                     {true, "nowy przelew"},
                                     {false, "pominięto: odznaczona"},
                                     {true, "nowy przelew, choć ta faktura to już przelew nr"},
                                     {false, "pominięto: faktura jest oznaczona jako zapłacona"}});

    // Four new orders follow the one stored beforehand: a with KsefA, b with the typed KsefB, c
    // with sender 104, and e as a kept duplicate. d was unticked.
    control<QPushButton>(frm, "ImportujBtn")->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    const auto stored = orders();
    ASSERT_EQ(stored.size(), 5);
    const QList<QVector<QVariant>> made = stored.mid(1);
    const qint32 first = made[0][0].toInt();
    EXPECT_EQ(made, (QList<QVector<QVariant>>{{first, InvoiceNumber("1"), KsefA, 101},
                                              {first + 1, InvoiceNumber("2"), KsefB, 101},
                                              {first + 2, InvoiceNumber("3"), QVariant(), 104},
                                              {first + 3, InvoiceNumber("5"), QVariant(), 101}}));
    EXPECT_EQ(frm.FirstNewId(), first);
    // The window reports the first new id, and the data module's order set is left on that order.
    EXPECT_EQ(dm.Zwykle.value(QStringLiteral("PRZELEWID")).toInt(), first);

    // Again through the menu: only the invoice left out is new; then nothing is.
    const struct
    {
        qsizetype newRows;
        bool imported;
        qsizetype orders;
    } runs[] = {{1, true, 6}, {0, false, 6}};
    // First pass: only d is new and is imported. Second pass: nothing is new, the import button is
    // disabled, and pressing it stores nothing.
    for (const auto &run : runs) {
        dialogs.script = [&](QDialog &dialog) {
            auto &again = static_cast<TImportKsefFrm &>(dialog);
            EXPECT_TRUE(again.AddPaths({folder.path()}));
            const QStringList shown = outcomes(*control<QTableWidget>(again, "FakturyGrid"));
            EXPECT_EQ(shown.filter(QStringLiteral("[ ] pominięto: ")).size(), shown.size() - run.newRows)
                << shown.join(u'\n').toStdString();
            EXPECT_EQ(control<QPushButton>(again, "ImportujBtn")->isEnabled(), run.newRows > 0);
            again.ImportujBtnClick();
            return again.result();
        };
        QWidget window;
        QMenu system;
        bool imported = false;
        // The callback runs only when the menu's import stored something.
        AddKsefImportEntry(&system, &window, [&imported] { imported = true; })->trigger();
        EXPECT_EQ(imported, run.imported);
        EXPECT_EQ(orders().size(), run.orders);
    }
    // These are the only two warnings recorded over the whole test, in this order.
    EXPECT_EQ(messages.warnings, (QStringList{QStringLiteral("Te faktury są już w wykazie."),
                                              QStringLiteral("Żadna zaznaczona faktura nie stanie się przelewem.")}));
}

// What stands in the import's way leaves the window open with nothing stored and says so.
TEST_F(KsefImportWindow, AnImportThatCannotGoAsShownStoresNothing)
{
    // Each row changes the database after the window has loaded the folder and before import is
    // pressed.
    const struct
    {
        const char *what;
        std::function<void()> meanwhile;
        const char *said;
        int ordersStored;
    } rows[] = {
        {"another desktop stored an invoice since",
         [this] {
             ImportPlanner planner;
             const auto read = ReadImportPaths({folder.filePath(QStringLiteral("a.xml"))});
             StoreImport({planner.plan(std::get<ImportFiles>(read).invoices[0], {})});
         },
         "Od wczytania faktur zmieniły się dane w bazie", 1},
        {"the database refuses an order",
         [this] {
             // The trigger refuses invoice 2, so none of the orders are kept.
             db.execute({"create exception NO_SECOND 'odmowa zapisu'",
                         "create trigger ZWYKLE_REFUSE for ZWYKLE before insert as begin "
                         "if (new.NR_FAKTURY like '%-2/%') then exception NO_SECOND; end"});
         },
         "odmowa zapisu", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Empties ZWYKLE so each row starts with no orders; the trigger from the last row stays.
        db.execute({"delete from ZWYKLE"});
        MessageRecorder messages;
        TImportKsefFrm frm;
        ASSERT_TRUE(frm.AddPaths({folder.path()}));
        row.meanwhile();
        control<QPushButton>(frm, "ImportujBtn")->click();
        EXPECT_NE(frm.result(), QDialog::Accepted);
        ASSERT_EQ(messages.warnings.size(), 1);
        EXPECT_TRUE(messages.warnings[0].contains(QString::fromUtf8(row.said))) << messages.warnings[0].toStdString();
        EXPECT_EQ(orders().size(), row.ordersStored);
        // With nothing stored, the window reports no first new id.
        EXPECT_EQ(frm.FirstNewId(), 0);
    }
}
