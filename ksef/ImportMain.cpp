// zanderol-import [--sender ID] DATABASE FILE|FOLDER|ZIP...
// Makes an ordinary transfer order of every KSeF invoice that is to be paid.

#include "FDM.h"
#include "FbError.h"
#include "ImportFiles.h"
#include "ImportPlan.h"
#include "ImportStore.h"
#include "ToolDatabase.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace {

// Sender 0 means none was given. The database is the first positional argument and paths are all
// the rest.
struct Arguments
{
    qint32 sender = 0;
    QString database;
    QStringList paths;
};

// Messages go to stderr with the program's prefix, while each file's outcome goes to stdout
// through line.
void say(const QString &text)
{
    std::fprintf(stderr, "zanderol-import: %s\n", text.toLocal8Bit().constData());
}

void line(const QString &file, const QString &outcome)
{
    std::printf("%s: %s\n", file.toLocal8Bit().constData(), outcome.toLocal8Bit().constData());
}

// Accepts an optional leading --sender with a positive integer, then a database and at least one
// path. For example, "--sender 7 db.fdb a.zip" gives sender 7, database db.fdb and paths [a.zip].
// "--sender x db a" fails because toInt leaves ok false, and a missing value fails because ok
// stays false.
std::optional<Arguments> parse(QStringList args)
{
    Arguments parsed;
    if (!args.isEmpty() && args.first() == QLatin1String("--sender")) {
        args.removeFirst();
        bool ok = false;
        parsed.sender = args.isEmpty() ? 0 : args.takeFirst().toInt(&ok);
        if (!ok || parsed.sender <= 0)
            return std::nullopt;
    }
    // An option where the database should be, such as a repeated --sender, counts as misuse, not
    // as a database name.
    if (args.size() < 2 || args.first().startsWith(QLatin1String("--")))
        return std::nullopt;
    parsed.database = args.takeFirst();
    parsed.paths = args;
    return parsed;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto args = parse(app.arguments().mid(1));
    if (!args) {
        std::fprintf(stderr, "usage: zanderol-import [--sender ID] DATABASE FILE|FOLDER|ZIP...\n");
        // Exit code 2 is for usage, reading and opening failures before anything is planned. Code
        // 1 is for a refused store or any skipped invoice.
        return 2;
    }
    const auto read = ReadImportPaths(args->paths);
    if (const QString *error = std::get_if<QString>(&read)) {
        say(*error);
        return 2;
    }
    const ImportFiles &files = std::get<ImportFiles>(read);
    for (const QString &warning : files.warnings)
        say(warning);
    if (files.invoices.isEmpty()) {
        say(QStringLiteral("nie znaleziono żadnej faktury"));
        return 2;
    }

    const ToolDatabase database(args->database);
    if (!database.failure().isEmpty()) {
        say(database.failure());
        return 2;
    }

    try {
        TDM dm;
        if (!database.connect(dm)) {
            say(QStringLiteral("nie można otworzyć bazy danych %1").arg(args->database));
            return 2;
        }
        ImportPlanner planner;
        if (args->sender > 0 && !planner.hasContractor(args->sender)) {
            say(QStringLiteral("nie ma kontrahenta o numerze %1 (--sender)").arg(args->sender));
            return 2;
        }
        // The same choices go to every file, and only the sender is set. No KSeF number is typed
        // and no duplicate is wanted, so every repeat is skipped.
        InvoiceChoices choices;
        choices.sender = args->sender;
        QList<PlannedInvoice> plan;
        for (const InvoiceFile &file : files.invoices) {
            // One planner serves all files, so an invoice repeated among them is a duplicate of
            // the first one planned.
            plan << planner.plan(file, choices);
            for (const QString &note : plan.last().ksefNotes)
                say(QStringLiteral("%1: %2").arg(file.name, note));
        }
        QList<qint32> ids;
        try {
            // ids is read at the same index as plan, below as ids[i] for each order.
            ids = StoreImport(plan);
        } catch (const FbError &error) {
            // When the store is refused, no file counts as stored. Those that would have become
            // orders are reported as refused by the database.
            for (const PlannedInvoice &planned : plan)
                line(planned.file, QStringLiteral("pominięto: %1").arg(planned.becomesOrder()
                                                                          ? QStringLiteral("baza danych odmówiła zapisu")
                                                                          : planned.reason));
            say(error.message());
            return 1;
        }
        bool allStored = true;
        for (qsizetype i = 0; i < plan.size(); ++i) {
            // allStored turns false once any file was skipped, so the exit code is 1 even when
            // others were stored.
            allStored = allStored && plan[i].becomesOrder();
            line(plan[i].file, plan[i].becomesOrder() ? QString::number(ids[i])
                                                      : QStringLiteral("pominięto: %1").arg(plan[i].reason));
        }
        return allStored ? 0 : 1;
    } catch (const FbError &error) {
        say(error.message());
        return 1;
    } catch (const std::exception &error) {
        say(QString::fromLocal8Bit(error.what()));
        return 1;
    }
}
