/*
 * Tests the invoice import against a fresh database. Invoice files are written to a temporary
 * folder, read back with ReadImportPaths, planned one by one by an ImportPlanner, and stored with
 * StoreImport. The ADRESACI and ZWYKLE rows are then queried back. The KsefImport fixture seeds
 * four contractors and connects the data module before each test, so every plan sees them. The
 * cases are what each file becomes, a second import of the same folder, the sender chosen as a
 * fallback, a store that fails as a whole, and KSeF numbers typed by the user.
 */
#include "FDM.h"
#include "FbError.h"
#include "FreshDatabase.h"
#include "ImportPlan.h"
#include "ImportStore.h"
#include "TestInvoices.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// KSeF number the metadata gives the first invoice. It begins with the NIP of the seller
// WriteInvoice writes by default (stored as 526-587-76-35), which the planner requires of a typed
// number.
const char *const KsefA = "5265877635-20250826-0100001AF629-AF";
// Equal to contractor 103's NIP without dashes, so an invoice from this seller is expected to go
// to 103 and add no contractor.
const char *const KnownSeller = "5260001246";
// Put in place of <TerminPlatnosci>, so the invoice is marked as paid with a payment date; the
// planner skips such an invoice with a reason containing "zapłacona".
const char *const Paid = "<Zaplacono>1</Zaplacono><DataZaplaty>2025-09-02</DataZaplaty><TerminPlatnosci>";
// Put in place of <P_18A>2</P_18A>; the order stored from that invoice is expected to have MPP "T"
// and KWOTA_VAT filled, where the others have "N" and null.
const char *const Split = "<P_18A>1</P_18A>";

class KsefImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 101's NIP matches the buyer NIP 1111111111 of the default invoice, so it becomes the
        // sender of the orders. 102 has the default seller's name, so a new contractor for that
        // seller needs a distinct name. 103 matches KnownSeller. 104 has an empty NIP, matches no
        // buyer, and serves as the chosen sender.
        db.execute({"insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_NAD, NAZWA2_NAD, KONTO, NIP) values (101, "
                    "'Kowalski', 'F.H.U. Jan Kowalski', 'ul. Polna 1', '20 1020 1026 0000 1602 0004 3539', "
                    "'111-111-11-11')",
                    "insert into ADRESACI (ADRESATID, NAZWA, NIP) values (102, 'Elektrownia S.A.', '999-999-99-99')",
                    "insert into ADRESACI (ADRESATID, NAZWA, NIP) values (103, 'Znany', '526-000-12-46')",
                    "insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_NAD, NIP) values (104, 'Inny nabywca', "
                    "'Inny nabywca sp. z o.o.', '')"});
        // The data module connects only after the rows are inserted; a failed connection stops the
        // test here.
        ASSERT_TRUE(dm.ConnectDatabase());
    }

    // Writes the invoices into the folder and reads it as an import does.
    ImportFiles folder(const QList<std::pair<QString, QByteArray>> &files, const QByteArray &metadata = {})
    {
        // Each call gets its own temporary directory, kept in dirs so the folder lasts until the
        // fixture is destroyed.
        dirs.push_back(std::make_unique<QTemporaryDir>());
        for (const auto &[name, bytes] : files) {
            EXPECT_TRUE(WriteFile(dirs.back()->filePath(name), bytes));
        }
        if (!metadata.isEmpty()) {
            // Optional metadata beside the invoices, giving a KSeF number for an invoice
            // identified by its hash.
            EXPECT_TRUE(WriteFile(dirs.back()->filePath(QStringLiteral("_metadata.json")), metadata));
        }
        const auto read = ReadImportPaths({dirs.back()->path()});
        // std::get throws if ReadImportPaths returned its other alternative, which fails the test.
        return std::get<ImportFiles>(read);
    }

    // Runs the query through the data module, fetches every row, copies each column of each row
    // into a vector, then commits dm.trq so the read ends before the next store.
    QList<QVector<QVariant>> rows(const QString &sql)
    {
        dm.OpenQuery(sql);
        dm.q.fetchAll();
        QList<QVector<QVariant>> found;
        for (int row = 0; row < dm.q.fetchedCount(); ++row) {
            QVector<QVariant> values;
            for (int column = 0; column < dm.q.fieldNames().size(); ++column)
                values << dm.q.valueAt(row, column);
            found << values;
        }
        dm.trq.commit();
        return found;
    }

    FreshDatabase db;
    TDM dm;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
};

// One planner serves the whole folder, so a file can be planned as a duplicate of an earlier file
// in the same run. Each plan gets the given fallback sender, no typed KSeF number, and no wish to
// keep a duplicate.
QList<PlannedInvoice> planAll(const ImportFiles &files, qint32 sender = 0)
{
    ImportPlanner planner;
    QList<PlannedInvoice> plan;
    for (const InvoiceFile &file : files.invoices)
        plan << planner.plan(file, {sender, QString(), false});
    return plan;
}

}

// One import of a folder: what each file becomes, what is stored, and the same folder
// imported again.
TEST_F(KsefImport, OrdersAreStoredOnceWithTheContractorsTheyNeed)
{
    // This content is written twice (a.xml and d.xml), and the metadata ties its hash to KsefA.
    const QByteArray first = WriteInvoice(QStringLiteral("1"));
    const QString metadata = QStringLiteral("{\"invoices\": [{\"ksefNumber\": \"%1\", \"invoiceHash\": \"%2\"}]}")
                                 .arg(QLatin1String(KsefA), KsefNumberSources::Hash(first));
    const ImportFiles files = folder(
        {
            {"a.xml", first},
            {"b.xml", WriteInvoice(QStringLiteral("2"), {{"<P_18A>2</P_18A>", Split}})},
            {"c.xml", WriteInvoice(QStringLiteral("3"), {}, KnownSeller)},
            {"d.xml", first},   // the same file again
            {"e.xml", WriteInvoice(QStringLiteral("5"), {{"<TerminPlatnosci>", Paid}}, "5260001247")},
            {"f.xml", WriteInvoice(QStringLiteral("6"), {{"<NIP>1111111111</NIP>", "<NIP>2222222222</NIP>"}})},
        },
        metadata.toUtf8());
    const QList<PlannedInvoice> plan = planAll(files);
    // One expected reason fragment per file, in folder order; an empty one means the file becomes
    // an order.
    const char *const reasons[] = {"", "", "", "duplikat: ta faktura to już plik", "zapłacona",
                                   "żaden kontrahent nie ma NIP nabywcy „2222222222”"};
    ASSERT_EQ(plan.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(plan[i].file.toStdString());
        // An empty fragment demands an empty reason, because contains("") alone would pass for any
        // reason.
        EXPECT_EQ(plan[i].reason.isEmpty(), !*reasons[i]);
        EXPECT_TRUE(plan[i].reason.contains(QString::fromUtf8(reasons[i]))) << plan[i].reason.toStdString();
    }

    // StoreImport returns one id per planned file, 0 for a file it did not store; here d, e and f
    // are skipped.
    const QList<qint32> ids = StoreImport(plan);
    ASSERT_EQ(ids.size(), 6);
    EXPECT_EQ(ids.mid(3), (QList<qint32>{0, 0, 0}));
    // One new contractor for the two invoices of a seller not yet known, named apart from
    // the contractor already called so; none for the paid invoice's seller.
    const auto added = rows("select ADRESATID, NAZWA, NAZWA1_ODB, NAZWA2_ODB, KONTO, NIP, TYPIDENTYF from ADRESACI "
                            "where ADRESATID < 100");
    // new contractors get ids below the seeded 101–104. Only one is added, because a and b share a
    // seller and c goes to 103. Its NAZWA carries the NIP in parentheses because 102 already has
    // the plain name.
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].mid(1), (QVector<QVariant>{"Elektrownia S.A. (526-587-76-35)", "Elektrownia S.A.",
                                                  "ul. Kwiatowa 1 m. 2, 00-001 Warszawa", TemplateAccount,
                                                  "526-587-76-35", "N"}));
    const QVariant newSeller = added[0][0];

    const auto stored = rows(QStringLiteral(
        "select PRZELEWID, ODBIORCAID, NAZWA1_ODB, NAZWA2_ODB, KONTO_ODB, PRZELEW, KWOTA, NADAWCAID, NAZWA1_NAD, "
        "NAZWA2_NAD, KONTO_NAD, TYTUL1_ZAPL, TYTUL2_ZAPL, DATA_PRZEK, WYDRUKOWANO, NIP_ODB, NR_FAKTURY, NR_KSEF, MPP, "
        "KWOTA_VAT, cast(DATA_WPR as date) from ZWYKLE order by PRZELEWID"));
    ASSERT_EQ(stored.size(), 3);
    // Expected DATA_PRZEK of every stored order.
    const QDateTime due(QDate(2026, 3, 15), QTime(0, 0), Qt::UTC);
    // Builds the expected ZWYKLE row; amount, seller and sender fields are the same for all three
    // invoices. KONTO_NAD is expected as digits only, where 101's KONTO has spaces. NR_KSEF is
    // expected null when no number is given.
    const auto order = [&](qint32 id, const QVariant &recipient, const char *invoice, const char *ksef,
                           const char *nip, const char *split, const QVariant &vat) {
        return QVector<QVariant>{id, recipient, "Elektrownia S.A.", "ul. Kwiatowa 1 m. 2, 00-001 Warszawa",
                                 TemplateAccount, "T", QVariant::fromValue(Money::fromGrosze(5363)), 101,
                                 "F.H.U. Jan Kowalski", "ul. Polna 1", "20102010260000160200043539",
                                 InvoiceNumber(invoice), ksef, due, "N", nip, InvoiceNumber(invoice),
                                 *ksef ? QVariant(ksef) : QVariant(), split, vat, QDate::currentDate()};
    };
    // Only a gets KsefA, since only its hash is in the metadata. b is the split-payment invoice,
    // with VAT 10.03. c goes to contractor 103.
    EXPECT_EQ(stored[0], order(ids[0], newSeller, "1", KsefA, SellerNip, "N", QVariant()));
    EXPECT_EQ(stored[1], order(ids[1], newSeller, "2", "", SellerNip, "T", QVariant::fromValue(Money::fromGrosze(1003))));
    EXPECT_EQ(stored[2], order(ids[2], 103, "3", "", KnownSeller, "N", QVariant()));

    // Again: every order it made is named, by KSeF number or by seller and number.
    const QString when = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // A fresh plan now finds the stored orders, so a, b and c name their order id and today's
    // date; storing that plan adds nothing.
    const QList<PlannedInvoice> again = planAll(files);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again[i].reason, QStringLiteral("duplikat: ta faktura to już przelew nr %1 z dnia %2").arg(ids[i]).arg(when));
    EXPECT_EQ(StoreImport(again), (QList<qint32>{0, 0, 0, 0, 0, 0}));
}

// Fallback sender 104 is used for a, whose buyer NIP matches no contractor; b's buyer matches 101,
// which wins over the chosen one. senderName1 is taken from NAZWA1_NAD.
TEST_F(KsefImport, TheSenderChosenServesWhereTheBuyerIsNoContractor)
{
    const ImportFiles files =
        folder({{"a.xml", WriteInvoice(QStringLiteral("1"), {{"<NIP>1111111111</NIP>", "<NIP>2222222222</NIP>"}})},
                {"b.xml", WriteInvoice(QStringLiteral("2"))}});
    const QList<PlannedInvoice> plan = planAll(files, 104);
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0].reason, QString());
    EXPECT_EQ(plan[0].senderId, 104);
    EXPECT_EQ(plan[0].senderName1, QStringLiteral("Inny nabywca sp. z o.o."));
    // The buyer's own contractor goes before the one chosen.
    EXPECT_EQ(plan[1].senderId, 101);
}

TEST_F(KsefImport, WhenTheDatabaseRefusesOneOrderNothingIsStored)
{
    // The trigger refuses any order whose NR_FAKTURY contains "-2/", which is the number of
    // invoice 2 (b.xml).
    db.execute({"create exception NO_SECOND 'refused'",
                "create trigger ZWYKLE_REFUSE for ZWYKLE before insert as begin "
                "if (new.NR_FAKTURY like '%-2/%') then exception NO_SECOND; end"});
    const ImportFiles files = folder({{"a.xml", WriteInvoice(QStringLiteral("1"))},
                                      {"b.xml", WriteInvoice(QStringLiteral("2"), {}, KnownSeller)}});
    const QList<PlannedInvoice> plan = planAll(files);
    ASSERT_TRUE(plan[0].becomesOrder() && plan[1].becomesOrder());
    // The order for a and the contractor made for its seller are both gone, so the store is undone
    // as a whole.
    EXPECT_THROW(StoreImport(plan), FbError);
    EXPECT_TRUE(rows("select PRZELEWID from ZWYKLE").isEmpty());
    EXPECT_TRUE(rows("select ADRESATID from ADRESACI where ADRESATID < 100").isEmpty());
}

// What the user decides in the window: a typed number is used only when it is the
// seller's valid one, and a duplicate wanted is stored while it still names what it repeats.
TEST_F(KsefImport, TypedNumbersAndWantedDuplicatesAreTakenOnlyWhenSound)
{
    const QByteArray invoice = WriteInvoice(QStringLiteral("1"));
    const QString metadata = QStringLiteral("{\"invoices\": [{\"ksefNumber\": \"%1\", \"invoiceHash\": \"%2\"}]}")
                                 .arg(QLatin1String(KsefA), KsefNumberSources::Hash(invoice));
    const ImportFiles files = folder({{"a.xml", invoice}}, metadata.toUtf8());
    // Stores the invoice once, so every later plan finds an order carrying KsefA.
    ASSERT_EQ(StoreImport(planAll(files)).size(), 1);

    // One user decision: the choices passed to the planner and the outcome it must produce.
    struct Row
    {
        const char *what;
        InvoiceChoices choices;
        const char *ksef;     // the number the order would carry
        const char *reason;   // a part of it; empty when it becomes an order
    };
    // Rows in turn: the default choice, a duplicate kept on purpose, a valid typed number, the
    // same number with its last two characters changed, and a number beginning with another NIP.
    const Row table[] = {
        {"the stored invoice again", {}, KsefA, "duplikat: ta faktura to już przelew nr"},
        {"wanted on purpose", {0, QString(), true}, KsefA, ""},
        {"another number typed, wanted", {0, "5265877635-20250901-0100002B1234-65", true},
         "5265877635-20250901-0100002B1234-65", ""},
        {"a broken number typed", {0, "5265877635-20250901-0100002B1234-66", true}, "",
         "numer KSeF „5265877635-20250901-0100002B1234-66” jest nieprawidłowy"},
        {"another seller's number typed", {0, "5260001246-20250901-0100001AF630-AC", true},
         "", "nie zaczyna się od NIP sprzedawcy"},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.what);
        // A fresh planner per row, so no row sees another's plan.
        ImportPlanner planner;
        const PlannedInvoice planned = planner.plan(files.invoices[0], row.choices);
        // A refused typed number leaves the order with no KSeF number at all, not the metadata
        // one.
        EXPECT_EQ(planned.ksefNumber, QString::fromUtf8(row.ksef));
        EXPECT_EQ(planned.becomesOrder(), !*row.reason);
        EXPECT_TRUE(planned.reason.contains(QString::fromUtf8(row.reason))) << planned.reason.toStdString();
        // Whatever the decision, duplicateOf still names the stored order this invoice repeats.
        EXPECT_TRUE(planned.duplicateOf.startsWith(QStringLiteral("przelew nr "))) << planned.duplicateOf.toStdString();
    }

    ImportPlanner planner;
    // A duplicate kept on purpose is stored as a new order with the same KsefA.
    const QList<qint32> ids = StoreImport({planner.plan(files.invoices[0], {0, QString(), true})});
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("select NR_KSEF from ZWYKLE where PRZELEWID = %1").arg(ids[0])),
              (QList<QVector<QVariant>>{{KsefA}}));
}
