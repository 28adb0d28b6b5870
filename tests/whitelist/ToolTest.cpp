/*
 * Runs the whitelist command-line tool as a child process whose XDG data and config homes point
 * inside a temporary directory, then checks its exit status and what it printed. The first test
 * plays rows in order against one home, so each row sees what the earlier ones left: a check
 * before any import fails, the import writes the index, and a truncated import must leave the
 * imported list in place. The second test writes an ini file naming a shared directory and expects
 * the index there instead of under the data home.
 */
#include "FlatFiles.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tool with a home of its own: the index goes to the data directory, or to the
// directory Zanderol.ini names.
ToolRun whitelistTool(const QString &home, const QStringList &args)
{
    // Starting from the system environment keeps whatever else the child needs; only the two XDG
    // variables change, so both the default index location and the ini lookup resolve inside home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    return RunTool(QStringLiteral(ZANDEROL_WHITELIST), args, environment);
}

// One step of a scripted session; the rows share one home, so their order is part of what is
// tested.
struct ToolRow
{
    const char *what;
    QStringList args;
    // In the table, 1 appears only for the unlisted account and 2 for every refusal; 2 also
    // decides whether said is searched in the error stream or matched at the start of the output.
    int status;
    const char *said; // the start of the output, or a part of the error
};

}

TEST(WhitelistToolTest, ExitStatusAndWordTellScriptsTheAnswer)
{
    QTemporaryDir home;
    const QString good = home.filePath(QStringLiteral("20261211.json"));
    WriteFlatFile(good, FlatFile::sample().json());
    const QString broken = home.filePath(QStringLiteral("uciety.json"));
    // Only the first 300 characters are kept, so the file ends partway through the document.
    WriteFlatFile(broken, FlatFile::sample().json().left(300));
    const QString day = QStringLiteral("--date");

    // The import row must come after the first check and before the others, and the truncated
    // import must be followed by a check that still finds the account.
    const ToolRow rows[] = {
        {"no list read yet", {"check", Sample::Nip, Sample::ActiveAccount, day, Sample::Day}, 2, "Nie wczytano"},
        {"import", {"import", good}, 0, "wczytano wykaz z dnia 2026-12-11: czynni 2, zwolnieni 1, maski 2"},
        {"active", {"check", Sample::Nip, Sample::ActiveAccount, day, Sample::Day}, 0, "czynny: "},
        {"exempt", {"check", QStringLiteral("526-025-02-74"), Sample::ExemptAccount, day, Sample::Day}, 0, "zwolniony: "},
        {"virtual", {"check", Sample::Nip, Sample::VirtualAccount, day, Sample::Day}, 0, "wirtualny: "},
        {"not listed", {"check", Sample::Nip, Sample::UnlistedAccount, day, Sample::Day}, 1, "brak: "},
        {"another day", {"check", Sample::Nip, Sample::ActiveAccount, day, QStringLiteral("20261212")}, 2, "11.12.2026"},
        {"bad NIP", {"check", QStringLiteral("5260250275"), Sample::ActiveAccount, day, Sample::Day}, 2, "NIP"},
        {"bad account", {"check", Sample::Nip, QStringLiteral("12345"), day, Sample::Day}, 2, "NRB"},
        {"a date that is not one", {"check", Sample::Nip, Sample::ActiveAccount, day, QStringLiteral("2026-12-11")}, 2,
         "RRRRMMDD"},
        {"a truncated file keeps the list", {"import", broken}, 2, "niekompletny"},
        {"the list kept", {"check", Sample::Nip, Sample::ActiveAccount, day, Sample::Day}, 0, "czynny: "},
        {"no command", {}, 2, "usage"},
        {"check without an account", {"check", Sample::Nip}, 2, "usage"},
    };
    for (const ToolRow &row : rows) {
        SCOPED_TRACE(row.what);
        const ToolRun run = whitelistTool(home.path(), row.args);
        EXPECT_EQ(run.status, row.status) << run.errors.toStdString();
        // Refusals are matched by substring in the errors, answers by prefix of the output, since
        // the output goes on after the word shown.
        if (row.status == 2) {
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(row.said))) << run.errors.toStdString();
        } else {
            EXPECT_TRUE(run.output.startsWith(QString::fromUtf8(row.said))) << run.output.toStdString();
        }
    }
    // With no ini naming a directory, the index lands under data/ inside the home.
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("data/Zanderol/wykaz-vat.idx"))));
}

TEST(WhitelistToolTest, AnOfficeSharesTheListInTheDirectoryZanderolIniNames)
{
    QTemporaryDir home;
    const QString shared = home.filePath(QStringLiteral("biuro/wykaz"));
    // The config directory must exist before the ini can be opened for writing.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("config/zanderol"))));
    QFile ini(home.filePath(QStringLiteral("config/zanderol/Zanderol.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The shared directory itself is never created here, so the import has to create it.
    ini.write("[Baza]\nPlik=/tmp/x.fdb\n[Wykaz]\nKatalog=" + shared.toUtf8() + "\n");
    ini.close();
    const QString good = home.filePath(QStringLiteral("20261211.json"));
    WriteFlatFile(good, FlatFile::sample().json());

    EXPECT_EQ(whitelistTool(home.path(), {"import", good}).status, 0);
    EXPECT_TRUE(QFile::exists(shared + QStringLiteral("/wykaz-vat.idx")));
    // The default location stays empty: the ini setting replaces it rather than adding a second
    // copy.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("data/Zanderol/wykaz-vat.idx"))));
    // The check reads the list back from the shared directory the import wrote.
    EXPECT_EQ(whitelistTool(home.path(), {"check", Sample::Nip, Sample::ActiveAccount, "--date", Sample::Day}).status, 0);
}
