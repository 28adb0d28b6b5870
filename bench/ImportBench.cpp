/*
 * Times the invoice import against plain XML parsing. A fresh database and a folder of generated
 * invoice files are made in a temporary directory, and one buyer row is added. The bare read and
 * the planning of the folder are then timed in alternating rounds, and storing the resulting plan
 * is timed once. Storing writes the plan kept by the last planning round, so planning must run
 * first. The exit code is 0 only when every invoice was planned to become an order.
 */
#include "ImportBench.h"

#include "BenchTools.h"
#include "DatabaseCreator.h"
#include "FDM.h"
#include "FbQuery.h"
#include "ImportFiles.h"
#include "ImportPlan.h"
#include "ImportStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The invoices of a handful of sellers, each with its own number, written from the
// Ministry's test invoice.
bool writeInvoices(const QString &folder, int count)
{
    // The template path comes from the KSEF_TEMPLATE macro; failing to open it returns false,
    // which the caller turns into an error.
    QFile source(QStringLiteral(KSEF_TEMPLATE));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(source.readAll());
    const char *const sellers[] = {"5265877635", "5260001246", "5213000001", "7010000005"};
    // Sellers rotate by i % 4, so with count 10, invoices 1, 5 and 9 share the first seller;
    // invoice numbers run from 1 to count.
    for (int i = 0; i < count; ++i) {
        QString invoice = text;
        invoice.replace(QStringLiteral("#nip#"), QLatin1String(sellers[i % 4]))
            .replace(QStringLiteral("#invoice_number#"), QString::number(i + 1));
        // Names are zero-padded to five digits, e.g. 00042.xml, so the name order the readers use
        // follows the numbering up to 99999 files.
        QFile file(QDir(folder).filePath(QStringLiteral("%1.xml").arg(i + 1, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(invoice.toUtf8()) < 0)
            return false;
    }
    return true;
}

// The limit: every file read and every token of it walked, nothing kept.
void bareRead(const QString &folder)
{
    for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw FbError(QStringLiteral("cannot read %1").arg(info.filePath()));
        QXmlStreamReader reader(file.readAll());
        // Tokens are walked and discarded; a parse error ends the loop as atEnd turns true, so
        // this floor validates nothing.
        while (!reader.atEnd())
            reader.readNext();
    }
}

QList<PlannedInvoice> planFolder(const QString &folder)
{
    const auto read = ReadImportPaths({folder});
    // ReadImportPaths yields either an error text or the found files; an error is rethrown so the
    // bench stops.
    if (const QString *error = std::get_if<QString>(&read))
        throw FbError(*error);
    ImportPlanner planner;
    QList<PlannedInvoice> plan;
    // One planner is reused for every file, each planned with an empty second argument.
    for (const InvoiceFile &file : std::get<ImportFiles>(read).invoices)
        plan << planner.plan(file, {});
    return plan;
}

void addBuyer(TDM &dm)
{
    // Takes the id from NewId on the contractors' list and commits before any timed work starts.
    FbTransaction transaction(dm.Baza);
    FbQuery insert(transaction);
    insert.setSql(QStringLiteral("insert into ADRESACI (ADRESATID, NAZWA, NAZWA1_NAD, KONTO, NIP) values "
                                 "(:ID, 'Kowalski', 'F.H.U. Jan Kowalski', '20102010260000160200043539', '1111111111')"));
    insert.setParam(QStringLiteral("ID"), dm.NewId(dm.Adresaci));
    transaction.start();
    insert.execute();
    transaction.commit();
}

}

int RunImportBench(int count)
{
    QTemporaryDir directory;
    const QString database = QDir(directory.path()).filePath(QStringLiteral("bench.fdb"));
    const QString folder = QDir(directory.path()).filePath(QStringLiteral("faktury"));
    CreateEmptyDatabase(database);
    UseDatabase(directory.path(), database);
    if (!QDir().mkpath(folder) || !writeInvoices(folder, count))
        throw FbError(QStringLiteral("cannot write the invoices into %1").arg(folder));

    TDM dm;
    if (!dm.ConnectDatabase())
        throw FbError(QStringLiteral("cannot connect to %1").arg(database));
    addBuyer(dm);

    QList<PlannedInvoice> plan;
    // Both readings run five times in turn; best[0] is the bare read and best[1] the planning, in
    // the order of this list.
    const std::vector<qint64> best = bestOfRounds(5, {[&] { bareRead(folder); }, [&] { plan = planFolder(folder); }});
    qsizetype orders = 0;
    for (const PlannedInvoice &planned : plan)
        orders += planned.becomesOrder() ? 1 : 0;
    QElapsedTimer timer;
    timer.start();
    // Timed once only, outside the rounds, on the plan the last planning round left.
    StoreImport(plan);
    const qint64 store = timer.elapsed();

    say(QStringLiteral("%1 invoices, %2 to become orders").arg(count).arg(orders));
    say(QStringLiteral("reading with QXmlStreamReader alone:             %1").arg(ms(best[0])));
    say(QStringLiteral("import: files, invoices, numbers, planning:      %1").arg(ms(best[1])));
    say(QStringLiteral("storing the orders in one transaction:           %1").arg(ms(store)));
    // Both ratios are taken against the bare read: 300 ms of planning over 150 ms of reading gives
    // 2, the edge of the goal.
    say(QStringLiteral("import / XML reading alone: %1 (goal <= 2); with the storing: %2")
            .arg(ratio(best[1], best[0]), ratio(best[1] + store, best[0])));
    return orders == count ? 0 : 1;
}
