// zanderol-export [--encoding windows-1250|iso-8859-2|cp852|utf-8] [--profile NAME] [--ids N,M,...]
//                 [--past today|skip] DATABASE zwykle|podatkowe FILE
// Writes the orders of one list to a bank import file (Elixir-O).

#include "BankFile.h"
#include "BankOrderSource.h"
#include "FDM.h"
#include "StoredOrderCheck.h"
#include "ToolDatabase.h"
#include "UserError.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// The defaults are Windows-1250 and an empty profile name, which Named turns into the first
// profile. With no ids the whole list is exported, and past-dated orders are moved to today.
struct Arguments
{
    CodePage page = CodePage::Windows1250;
    QString profile;
    QList<qint32> ids;
    bool skipPast = false;
    QString database, list, file;
};

// Writes to stderr with the program's prefix, in the local 8-bit encoding.
void say(const QString &text)
{
    std::fprintf(stderr, "zanderol-export: %s\n", text.toLocal8Bit().constData());
}

// Options must come before the three positional arguments, and each takes exactly one value. An
// unknown option, a missing or bad value, or a wrong number of positionals gives nullopt, which
// main turns into the usage text and exit code 2. A repeated --ids appends; for the other options,
// the last one wins.
std::optional<Arguments> parse(QStringList args)
{
    Arguments parsed;
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return std::nullopt;
        const QString value = args.takeFirst();
        if (option == QLatin1String("--encoding")) {
            const auto page = CodePages::FromName(value);
            if (!page)
                return std::nullopt;
            parsed.page = *page;
        } else if (option == QLatin1String("--profile")) {
            // Named falls back to the first profile for any name, so only comparing the names
            // rejects an unknown profile.
            if (BankProfile::Named(value).Name != value)
                return std::nullopt;
            parsed.profile = value;
        } else if (option == QLatin1String("--ids")) {
            // Any empty or non-numeric piece rejects the whole command line: "3,,7" fails because
            // the empty piece does not parse.
            for (const QString &number : value.split(u',')) {
                bool ok = false;
                const qint32 id = number.trimmed().toInt(&ok);
                if (!ok)
                    return std::nullopt;
                parsed.ids << id;
            }
        } else if (option == QLatin1String("--past") &&
                   (value == QLatin1String("today") || value == QLatin1String("skip"))) {
            parsed.skipPast = value == QLatin1String("skip");
        } else {
            return std::nullopt;
        }
    }
    // The list must be spelled exactly "zwykle" or "podatkowe"; main later tells the two apart by
    // that text alone.
    if (args.size() != 3 || (args[1] != QLatin1String("zwykle") && args[1] != QLatin1String("podatkowe")))
        return std::nullopt;
    parsed.database = args[0];
    parsed.list = args[1];
    parsed.file = args[2];
    return parsed;
}

// The orders that go to the file, each one left out named; none when nothing may be
// written, said why.
QList<BankOrder> ordersToWrite(const Arguments &args, const QList<BankOrder> &orders, const QDate &today)
{
    // A number asked for and not found is a mistake in the list: no file pays a part of it.
    QStringList unknown;
    // Checks the requested numbers against what was loaded. One unknown number stops the whole
    // export before any refusal is reported.
    for (const qint32 id : args.ids)
        if (std::none_of(orders.cbegin(), orders.cend(), [id](const BankOrder &order) { return order.Id == id; }))
            unknown << QString::number(id);
    if (!unknown.isEmpty()) {
        say(QStringLiteral("nie ma w wykazie przelewów o numerach: %1; plik nie został zapisany")
                .arg(unknown.join(QStringLiteral(", "))));
        return {};
    }
    // Refusals are only reported; the remaining orders still go to the file.
    for (const BankRefusal &refusal : BankRefusals(orders))
        say(QStringLiteral("pominięty: %1").arg(refusal.Reason));
    QList<BankOrder> kept = WithoutRefused(orders);
    // Past-dated orders are reported under either choice but removed only under skip.
    if (const QList<BankOrder> past = PastDated(kept, today); !past.isEmpty()) {
        say(QStringLiteral("%1 z datą przeszłą: %2")
                .arg(args.skipPast ? QStringLiteral("pominięte") : QStringLiteral("przeniesione na dziś"),
                     PastDatedNames(past)));
        if (args.skipPast)
            kept = WithoutPastDated(kept, today);
    }
    // An empty result makes main exit with code 1 without writing anything.
    if (kept.isEmpty())
        say(QStringLiteral("żaden przelew nie trafił do pliku; plik nie został zapisany"));
    return kept;
}

// Joins the profile names for the usage line, e.g. "elixir-71|elixir-51|elixir-71-mpp16".
QString profileNames()
{
    QStringList names;
    for (const BankProfile &profile : BankProfile::All())
        names << profile.Name;
    return names.join(u'|');
}

}

// Exit codes: 2 for a bad command line, 1 for any failure or for nothing to write, and 0 only
// after the file is saved.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto args = parse(app.arguments().mid(1));
    if (!args) {
        std::fprintf(stderr,
                     "usage: zanderol-export [--encoding %s] [--profile %s] [--ids N,M,...] [--past today|skip] "
                     "DATABASE zwykle|podatkowe FILE\n",
                     qPrintable(CodePages::Names().join(u'|')), qPrintable(profileNames()));
        return 2;
    }
    // A database failure is reported before any TDM is made.
    const ToolDatabase database(args->database);
    if (!database.failure().isEmpty()) {
        say(database.failure());
        return 1;
    }

    try {
        TDM dm;
        if (!database.connect(dm)) {
            say(QStringLiteral("cannot open the database %1").arg(args->database));
            return 1;
        }
        // The ids are passed on, so only the requested orders are loaded.
        const QList<BankOrder> orders =
            LoadBankOrders(args->list == QLatin1String("zwykle") ? BankList::Ordinary : BankList::Tax, args->ids);
        // Today is read once, so the past-dated check and the writer agree on the date.
        const QDate today = QDate::currentDate();
        const QList<BankOrder> kept = ordersToWrite(*args, orders, today);
        if (kept.isEmpty())
            return 1;
        if (args->list == QLatin1String("zwykle")) {
            // A script answers no question: the orders the list does not vouch for are
            // named, their answers stored, and the file is written as asked.
            QList<qint32> ids;
            for (const BankOrder &order : kept)
                ids << order.Id;
            for (const QString &named : CheckOrdersForExport(ids, nullptr))
                say(QStringLiteral("wykaz podatników VAT: %1").arg(named));
        }
        // WriteBankFile throws BankFileFault, which is a UserError, at a field the file cannot
        // carry. Because of the catch below, that ends the run with code 1, and SaveBankFile
        // writes the whole file or nothing.
        SaveBankFile(args->file, WriteBankFile(kept, args->page, BankProfile::Named(args->profile), today));
    } catch (const UserError &error) {
        say(error.message());
        return 1;
    } catch (const std::exception &error) {
        // Any other standard exception also ends the run with code 1, its text reported in the
        // same way.
        say(QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return 0;
}
