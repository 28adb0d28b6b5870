/*
 * Runs the export tool as a separate process against a fresh database filled with demo data, and
 * checks the files it writes by reading them back through iconv. The reader splits lines at CR LF
 * and fields at unquoted commas, so each expected line is a list of fields without quotes. The
 * tests cover each code page and list, the arguments and orders the tool refuses, and split
 * payment under two bank profiles. Refusals are checked through the exit status, the error output
 * and a file already at the output path, which must stay byte for byte as it was.
 */
#include "DemoData.h"
#include "FreshDatabase.h"
#include "ToolRun.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tool's path comes from ZANDEROL_EXPORT, which must expand to a string literal for
// QStringLiteral to take it.
ToolRun exportTool(const QStringList &args)
{
    return RunTool(QStringLiteral(ZANDEROL_EXPORT), args);
}

// The test's own reader: iconv turns the code page into UTF-8, then lines end at CR LF
// and fields part at commas outside quotes; a quoted field comes back without its quotes.
QList<QStringList> readBack(const QString &file, const char *iconvName)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QLatin1String(iconvName), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), file});
    // iconv is given up to a minute; a failed conversion shows as the nonzero exit code checked
    // next.
    iconv.waitForFinished(60000);
    EXPECT_EQ(iconv.exitCode(), 0) << iconvName;
    const QString text = QString::fromUtf8(iconv.readAllStandardOutput());
    // The file must end with CR LF, so a last line without its ending is caught; SkipEmptyParts
    // then drops the empty piece after it.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QList<QStringList> lines;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // Lines end only at CR LF, and a bare LF left inside a line fails the test.
        EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
        // Starting with one empty field means a line with n unquoted commas yields n + 1 fields,
        // and an empty quoted field comes back as an empty string.
        QStringList fields{QString()};
        bool quoted = false;
        for (const QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted)
                fields << QString();
            else
                fields.last().append(c);
        }
        lines << fields;
    }
    return lines;
}

class ExportToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is taken from the fresh database before the demo orders are added to it, and
        // every run passes it to the tool as an argument.
        database = db.path();
        AddDemoData(database);
    }
    // Output files are placed beside the database, in its directory.
    QString file(const char *name) const { return db.directory() + u'/' + QLatin1String(name); }

    FreshDatabase db;
    QString database;
};

}

TEST_F(ExportToolTest, TheDemoOrdersReadBackFieldByFieldInEachCodePage)
{
    // The expected date is the day the tool runs, read here from the clock rather than fixed.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Demo order 2 is a cash deposit, so the ordinary list writes two lines, with amounts 123450
    // and 123456750, and reports the skipped order.
    const QList<QStringList> ordinary{
        {"110", today, "123450", "10901014", "0", "61109010140000071219812874", "72114020040000360254826891",
         "Biuro Rachunkowe Bilans s.c.|ul. Długa 5, 00-950 Warszawa", "Hurtownia Żubr sp. z o.o.|ul. Łąkowa 12, 15-001 Białystok",
         "0", "11402004", "Zapłata za fakturę|nr 17/11/2026", "", "", "51", ""},
        {"110", today, "123456750", "10901014", "0", "61109010140000071219812874", "20102010260000160200043539",
         "Biuro Rachunkowe Bilans s.c.|ul. Długa 5, 00-950 Warszawa", "Wodociągi Miejskie|ul. Wodna 1, 00-001 Warszawa",
         "0", "10201026", "Faktura 2026/12/001", "", "", "51", ""},
    };
    // /TI/N5261040828/OKR/26M11/SFP/VAT-7 is exactly 35 characters, so the empty /TXT/ tag begins
    // the second line, and the classification is 71.
    const QList<QStringList> tax{
        {"110", today, "421000", "10901014", "0", "61109010140000071219812874", "26101010100165392222000000",
         "Biuro Rachunkowe Bilans s.c.|ul. Długa 5, 00-950 Warszawa",
         "Urząd Skarbowy Warszawa-Śródmieście|ul. Lindleya 14, 02-013 Warszawa", "0", "10101010",
         "/TI/N5261040828/OKR/26M11/SFP/VAT-7|/TXT/", "", "", "71", ""},
    };
    const struct {
        const char *encoding, *iconvName, *list;
        QList<QStringList> lines;
        const char *skipped;
    } rows[] = {
        {"windows-1250", "CP1250", "zwykle", ordinary, "Przelew nr 2: wpłata gotówkowa nie jest przelewem"},
        {"cp852", "CP852", "zwykle", ordinary, "Przelew nr 2: wpłata gotówkowa nie jest przelewem"},
        {"iso-8859-2", "ISO-8859-2", "podatkowe", tax, nullptr},
        {"cp852", "CP852", "podatkowe", tax, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.encoding) + " " + row.list);
        const QString out = file("out.txt");
        // The output is removed first, so a file left by the previous row cannot pass for this
        // one.
        QFile::remove(out);
        const ToolRun run = exportTool({QStringLiteral("--encoding"), QLatin1String(row.encoding), database,
                                    QLatin1String(row.list), out});
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        // A skipped order is reported on the error output while the tool still exits with 0.
        if (row.skipped) {
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(row.skipped))) << run.errors.toStdString();
        }
        EXPECT_EQ(readBack(out, row.iconvName), row.lines);
    }
}

// Each row writes a known file at the output path and runs the tool. It then requires the exit
// status, a message in the error output and the file's old content unchanged. Status 2 goes with a
// usage message for bad arguments, and 1 goes with a refusal of the data or the database.
TEST_F(ExportToolTest, WhatTheToolRefusesLeavesNoFileOrTheOldOneAsItWas)
{
    const struct {
        const char *what;
        std::initializer_list<const char *> args;  // then DATABASE before the list, FILE last
        int status;
        const char *message;
    } rows[] = {
        {"the ZUS list is not exported", {"zus"}, 2, "usage:"},
        {"an unknown code page", {"--encoding", "latin-1", "zwykle"}, 2, "usage:"},
        {"an unknown bank profile", {"--profile", "nowy", "zwykle"}, 2, "usage:"},
        {"a number that is no number", {"--ids", "1,x", "zwykle"}, 2, "usage:"},
        {"a character CP852 cannot hold", {"--encoding", "cp852", "--ids", "5", "zwykle"}, 1,
         "Przelew nr 5: pole „Tytuł” zawiera znak „€” (U+20AC), którego strona kodowa CP852 (DOS) nie obejmuje."},
        {"a quote in a title", {"--ids", "6", "zwykle"}, 1,
         "Przelew nr 6: pole „Tytuł” zawiera znak „\"” (U+0022), którego plik do banku nie przenosi."},
        {"a database that cannot be opened", {"zwykle"}, 1, "cannot open the database"},
        {"an unknown past value", {"--past", "never", "zwykle"}, 2, "usage:"},
        {"a number no order carries", {"--ids", "1,99,98", "zwykle"}, 1,
         "nie ma w wykazie przelewów o numerach: 99, 98; plik nie został zapisany"},
        {"only a refused order", {"--ids", "2", "zwykle"}, 1,
         "żaden przelew nie trafił do pliku; plik nie został zapisany"},
        {"a past-dated order left out", {"--past", "skip", "--ids", "7", "zwykle"}, 1,
         "pominięte z datą przeszłą: Przelew nr 7 (02.01.2020)"},
    };
    // Orders 5, 6 and 7 serve the rows using --ids: 5's title holds the euro sign CP852 lacks, 6's
    // holds a quote, and 7 carries the transfer date 2020-01-02, which is past on any run.
    db.execute({QStringLiteral("insert into ZWYKLE (PRZELEWID, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, NAZWA1_NAD, "
                               "KONTO_NAD, TYTUL1_ZAPL, DATA_WPR) values (5, 'Sklep', '72114020040000360254826891', "
                               "'T', 10, 'Biuro', '61109010140000071219812874', 'Zaliczka 100 €', current_timestamp)"),
                QStringLiteral("insert into ZWYKLE (PRZELEWID, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, NAZWA1_NAD, "
                               "KONTO_NAD, TYTUL1_ZAPL, DATA_WPR) values (6, 'Sklep', '72114020040000360254826891', "
                               "'T', 10, 'Biuro', '61109010140000071219812874', 'Umowa \"A\"', current_timestamp)"),
                QStringLiteral("insert into ZWYKLE (PRZELEWID, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, NAZWA1_NAD, "
                               "KONTO_NAD, TYTUL1_ZAPL, DATA_PRZEK, DATA_WPR) values (7, 'Sklep', "
                               "'72114020040000360254826891', 'T', 10, 'Biuro', '61109010140000071219812874', 'Czynsz', "
                               "'2020-01-02', current_timestamp)")});
    const QByteArray before("what was there before\r\n");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const QString out = file("old.txt");
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(before);
        old.close();
        QStringList args;
        for (const char *arg : row.args)
            args << QLatin1String(arg);
        // The row whose message starts with "cannot open" gets a database path that does not
        // exist.
        const bool unopenable = row.status == 1 && QByteArray(row.message).startsWith("cannot open");
        // The database goes in front of the list, the last argument so far, and the output file
        // after it, giving the order DATABASE, list, FILE.
        args.insert(args.size() - 1, unopenable ? file("none.fdb") : database);
        args << out;
        const ToolRun run = exportTool(args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(row.message))) << run.errors.toStdString();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), before);
        old.close();
    }
}

// Orders 20 and 21 differ only in the MPP flag, N and T. Both carry a title, a KSeF number in the
// second title column, a supplier NIP, an invoice number, and VAT 23 on an amount of 123.
TEST_F(ExportToolTest, AKsefTitledOrderAndOneInSplitPaymentReadBack)
{
    const QString insert = QStringLiteral(
        "insert into ZWYKLE (PRZELEWID, NAZWA1_ODB, KONTO_ODB, PRZELEW, KWOTA, NAZWA1_NAD, KONTO_NAD, TYTUL1_ZAPL, "
        "TYTUL2_ZAPL, NIP_ODB, NR_FAKTURY, NR_KSEF, MPP, KWOTA_VAT, DATA_WPR) values (%1, 'Hurtownia', "
        "'72114020040000360254826891', 'T', 123, 'Biuro', '61109010140000071219812874', 'Faktura FV/7/2026', "
        "'5265877635-20250826-0100001AF629-AF', '5265877635', 'FV/7/2026', '5265877635-20250826-0100001AF629-AF', "
        "'%2', 23, current_timestamp)");
    db.execute({insert.arg(20).arg(QLatin1Char('N')), insert.arg(21).arg(QLatin1Char('T'))});
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Amount 123 in the database is expected as 12300 in the file's amount field.
    const QStringList head{"110", today, "12300", "10901014", "0", "61109010140000071219812874",
                           "72114020040000360254826891", "Biuro", "Hurtownia", "0", "11402004"};
    const QString ksefTitle = QStringLiteral("Faktura FV/7/2026|5265877635-20250826-0100001AF629-AF");
    // For split payment the title becomes the tagged message: VAT 23 written as 23,00, the NIP
    // under IDC, the KSeF number rather than the invoice number under INV, and the first title
    // line under TXT. The 40-character INV tag takes a line of its own.
    const QString message = QStringLiteral(
        "/VAT/23,00/IDC/5265877635|/INV/5265877635-20250826-0100001AF629-AF|/TXT/Faktura FV/7/2026");
    const struct {
        const char *profile;
        QStringList splitEnd;
    } rows[] = {
        {"elixir-71", {"", "", "53", ""}},
        {"elixir-71-mpp16", {"", "", "51", "MPP"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.profile);
        const QString out = file("mpp.txt");
        QFile::remove(out);
        const ToolRun run = exportTool({QStringLiteral("--profile"), QLatin1String(row.profile), QStringLiteral("--ids"),
                                        QStringLiteral("20,21"), database, QStringLiteral("zwykle"), out});
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        // Order 20 comes out as an ordinary transfer with its two title lines under either
        // profile; only order 21's last four fields depend on the profile.
        const QList<QStringList> expected{head + QStringList{ksefTitle, "", "", "51", ""},
                                          head + QStringList{message} + row.splitEnd};
        EXPECT_EQ(readBack(out, "CP1250"), expected);
    }
}
