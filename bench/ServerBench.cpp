/*
 * Times list reading through a Firebird server. A database with a random name is created in the
 * test server's directory and filled with 5000 contractors and the requested orders. Five readings
 * are then taken in turn over five rounds. The bare fetch of contractors without their texts is
 * the baseline for the contractors' list and for the variant reading every text. The bare fetch of
 * the orders is the baseline for the search that finds nothing. The readings' positions fix the
 * indexes the ratios use, so moving one shifts best[1] to best[4]. The server file is removed when
 * the function returns or throws.
 */
#include "ServerBench.h"

#include "BenchTools.h"
#include "DatabaseCreator.h"
#include "FDM.h"
#include "FMainFrm.h"
#include "FSzukajFrm.h"
#include "TableColumns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// Contractor ids run from 1 to this count and are set directly, not taken from the program's
// generator.
constexpr int Contractors = 5000;
constexpr int Rounds = 5;

const QByteArray OrdinaryList("select * from ZWYKLE order by PRZELEWID desc");

// An address of three lines, and notes of none to several sentences, as an office
// keeps them.
void insertContractors(TDM &dm)
{
    FbTransaction transaction(dm.Baza);
    transaction.start();
    FbQuery insert(transaction);
    // N1 and N2 are each bound to two columns, so both name pairs hold the same text.
    insert.setSql(QStringLiteral("insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_ODB, NAZWA2_ODB, NAZWA1_NAD, NAZWA2_NAD,"
                                 " KONTO, NIP, TELEFON, EMAIL, TYPIDENTYF, ADRESKOR, NOTATKI) values (:ID, :NAZWA, :N1,"
                                 " :N2, :N1, :N2, :KONTO, :NIP, :TELEFON, :EMAIL, 'N', :ADRES, :NOTATKI)"));
    const QString sentence = QStringLiteral("Płatność przelewem w ciągu 14 dni od doręczenia faktury; "
                                            "w sprawach rozliczeń dzwonić do pani Żanety z księgowości. ");
    // Zero-pads to a width: padded(7, 5) gives 00007.
    const auto padded = [](int number, int width) { return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')); };
    for (int i = 1; i <= Contractors; ++i) {
        insert.setParam(QStringLiteral("ID"), i);
        insert.setParam(QStringLiteral("NAZWA"), QStringLiteral("Kontrahent %1 Świątek").arg(padded(i, 5)));
        insert.setParam(QStringLiteral("N1"), QStringLiteral("Zakład Usługowy „Łącznik” nr %1").arg(i));
        insert.setParam(QStringLiteral("N2"), QStringLiteral("ul. Źródlana %1, Gdańsk").arg(i % 300));
        // The last two digits follow i % 100, so account numbers repeat every 100 contractors.
        insert.setParam(QStringLiteral("KONTO"), QStringLiteral("611090101400000712198128") + padded(i % 100, 2));
        // Tax numbers are 526 plus seven padded digits, distinct for every i up to 9999999.
        insert.setParam(QStringLiteral("NIP"), QStringLiteral("526") + padded(i, 7));
        insert.setParam(QStringLiteral("TELEFON"), QStringLiteral("58 301 ") + padded(i % 10000, 4));
        insert.setParam(QStringLiteral("EMAIL"), QStringLiteral("biuro%1@lacznik.pl").arg(i));
        insert.setParam(QStringLiteral("ADRES"),
                        QStringLiteral("Biuro Rachunkowe „Żuraw”\r\nul. Świętokrzyska %1 m. %2\r\n00-%3 Warszawa")
                            .arg(i % 120 + 1)
                            .arg(i % 40 + 1)
                            .arg(padded(i % 1000, 3)));
        // Every fifth contractor has NULL notes; the others hold i % 4 + 1 copies of the sentence,
        // so i = 3 gets four and i = 4 gets one.
        insert.setParam(QStringLiteral("NOTATKI"), i % 5 == 0 ? QVariant() : QVariant(sentence.repeated(i % 4 + 1)));
        insert.execute();
    }
    // All 5000 inserts share one transaction, committed at the end.
    transaction.commit();
}

// The contractors' list as it was before it left the texts unread: every text read
// with its row.
void readContractorsWithTexts(TDM &dm)
{
    FbTransaction transaction(dm.Baza);
    // A separate Dataset reading every column with select *, unlike the TableColumns statement of
    // the bare baseline.
    Dataset list(transaction, QStringLiteral("AdresaciZTekstami"));
    list.setSelectSql(QStringLiteral("select * from ADRESACI order by NAZWA"));
    list.open();
    list.fetchAll();
    transaction.commit();
}

// Pairs each printed label with its reading, so labels and results stay in the same order.
struct Reading
{
    QString label;
    std::function<void()> read;
};

}

bool ServerGiven()
{
    // Both the host and the directory must be set; otherwise main reruns the bench under the test
    // server script.
    return !qEnvironmentVariableIsEmpty("ZANDEROL_TEST_SERVER") && !qEnvironmentVariableIsEmpty("ZANDEROL_TEST_SERVER_DIR");
}

int RunServerBench(int orders)
{
    const QString host = qEnvironmentVariable("ZANDEROL_TEST_SERVER");
    const QString file = QDir(qEnvironmentVariable("ZANDEROL_TEST_SERVER_DIR"))
                             .filePath(QStringLiteral("bench-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    const DatabaseLogin login{.user = QStringLiteral("SYSDBA"),
                              .password = qEnvironmentVariable("ZANDEROL_TEST_SERVER_PASSWORD")};
    const QString database = host + u':' + file;
    struct RemoveAtEnd
    {
        QString file;
        // Runs when the function returns or throws.
        ~RemoveAtEnd() { QFile::remove(file); }
    } removeAtEnd{file};

    QTemporaryDir directory;
    CreateEmptyDatabase(database, login);
    UseDatabase(directory.path(), database, login.user, login.password);
    SilentMessages messages;
    MessageSeam::install(&messages);
    {
        // The data module, window and search end with this block, before the sink is uninstalled.
        TDM dm;
        if (!dm.ConnectDatabase())
            throw FbError(QStringLiteral("cannot connect to %1").arg(database));
        TMainFrm mainWindow; // its grids are bound to the lists, as in the program
        TSzukajFrm search;

        QElapsedTimer timer;
        timer.start();
        insertContractors(dm);
        insertOrders(dm, orders);
        say(QStringLiteral("through the server on %1: %2 contractors and %3 ordinary orders inserted in %4")
                .arg(host).arg(Contractors).arg(orders).arg(ms(timer.elapsed())));

        const QByteArray contractorsWithoutTexts =
            (TableColumns::selectSql(QStringLiteral("ADRESACI")) + QStringLiteral(" order by NAZWA")).toLatin1();
        int contractorRows = 0, orderRows = 0;
        const std::vector<Reading> readings = {
            {QStringLiteral("bare OO API fetch of the contractors, no texts:"),
             [&] { contractorRows = bareFetch(dm.Baza, contractorsWithoutTexts); }},
            {QStringLiteral("the contractors' list, opened and read whole: "),
             [&] {
                 dm.Reopen(dm.Adresaci, 0);
                 dm.Adresaci.fetchAll();
             }},
            {QStringLiteral("the same list reading every text (as before): "), [&] { readContractorsWithTexts(dm); }},
            {QStringLiteral("bare OO API fetch of the ordinary orders:     "),
             [&] { orderRows = bareFetch(dm.Baza, OrdinaryList); }},
            {QStringLiteral("search finding nothing, from \"początku\":      "),
             [&] {
                 dm.Reopen(dm.Zwykle, 0);
                 searchForNothing(search);
             }},
        };
        // bestOfRounds takes only the callables; their order matches readings, so best[i] belongs
        // to readings[i].
        std::vector<std::function<void()>> reads;
        for (const Reading &reading : readings)
            reads.push_back(reading.read);
        // Warms the server's page cache for every measurement.
        bareFetch(dm.Baza, contractorsWithoutTexts);
        bareFetch(dm.Baza, OrdinaryList);
        const std::vector<qint64> best = bestOfRounds(Rounds, reads);

        say(QStringLiteral("best of %1 rounds, each reading every row:").arg(Rounds));
        for (size_t i = 0; i < readings.size(); ++i)
            say(readings[i].label + u' ' + ms(best[i]));
        say(QStringLiteral("rows: %1 contractors in the list (%2 by the bare fetch), %3 orders examined (%4 by the "
                           "bare fetch)")
                .arg(dm.Adresaci.fetchedCount())
                .arg(contractorRows)
                .arg(dm.Zwykle.fetchedCount())
                .arg(orderRows));
        // best[1] and best[2] over best[0]: 180 ms over 120 ms gives 1.5, the goal's limit.
        say(QStringLiteral("contractors' list / bare fetch without texts: %1 (goal <= 1.5); reading every text: %2")
                .arg(ratio(best[1], best[0]), ratio(best[2], best[0])));
        // best[4] over best[3]; only the first recorded warning is shown.
        say(QStringLiteral("search / bare fetch of the orders: %1 (goal <= 1.5); warning: %2")
                .arg(ratio(best[4], best[3]), messages.warnings.value(0, QStringLiteral("(none)"))));
    }
    // Runs after the block, once everything that could raise a message has been destroyed.
    MessageSeam::install(nullptr);
    return 0;
}
