#include "BenchTools.h"

#include "Cp1250.h"
#include "DatabasePath.h"
#include "FDM.h"
#include "FSzukajFrm.h"
#include "FbApi.h"
#include "ModalSeam.h"
#include "Money.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <limits>
#include <unistd.h>

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString ms(qint64 elapsed)
{
    return QStringLiteral("%1 ms").arg(elapsed, 7);
}

QString ratio(qint64 part, qint64 whole)
{
    return QString::number(whole > 0 ? double(part) / double(whole) : 0.0, 'f', 2);
}

void UseDatabase(const QString &directory, const QString &database, const QString &user, const QString &password)
{
    QFile ini(QDir(directory).filePath(QStringLiteral("Zanderol.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        throw FbError(QStringLiteral("cannot write %1").arg(ini.fileName()));
    QString text = QStringLiteral("[Baza]\nPlik=%1\n").arg(database);
    if (!user.isEmpty())
        text += QStringLiteral("Uzytkownik=%1\nHaslo=%2\n").arg(user, password);
    ini.write(text.toUtf8());
    ini.close();
    SetConfigDirectory(directory);
}

void insertOrders(TDM &dm, int count)
{
    FbTransaction transaction(dm.Baza);
    transaction.start();
    FbQuery insert(transaction);
    insert.setSql(QStringLiteral("insert into ZWYKLE (PRZELEWID, NAZWA1_NAD, NAZWA2_NAD, NAZWA1_ODB, NAZWA2_ODB,"
                                 " KWOTA, PRZELEW, DATA_WPR) values (:ID, :N1, :N2, :O1, :O2, :KWOTA, 'T', :DATA)"));
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 1; i <= count; ++i) {
        insert.setParam(QStringLiteral("ID"), i);
        insert.setParam(QStringLiteral("N1"), QStringLiteral("Przedsiębiorstwo Handlowe nr %1.").arg(i));
        insert.setParam(QStringLiteral("N2"), QStringLiteral("ul. Długa %1, Łódź").arg(i % 200));
        insert.setParam(QStringLiteral("O1"), QStringLiteral("Hurtownia Żółw %1 sp. z o.o.").arg(i % 977));
        insert.setParam(QStringLiteral("O2"), QStringLiteral("Oddział %1").arg(i % 31));
        insert.setParam(QStringLiteral("KWOTA"), QVariant::fromValue(Money::fromGrosze(1000 + (i * 7919) % 9000000)));
        insert.setParam(QStringLiteral("DATA"), now);
        insert.execute();
    }
    transaction.commit();
}

namespace {

// Rows a generating transaction takes: a failure loses little, and the engine's undo
// log for a transaction stays small.
constexpr int GeneratedPerTransaction = 50000;

// The orders' values as insertOrders makes them, computed by the engine in a loop of
// its own: no statement or row crosses to the client, so a server is as quick. The
// numbers come from the program's own sequence, so that an order added afterwards
// takes the next one.
QByteArray generatingBlock(int count)
{
    return Cp1250::encode(QStringLiteral(
        "execute block as\n"
        "declare last bigint;\n"
        "declare id bigint;\n"
        "begin\n"
        "  last = gen_id(GEN_PRZELEWID, %1);\n"
        "  id = last - %1 + 1;\n"
        "  while (id <= last) do\n"
        "  begin\n"
        "    insert into ZWYKLE (PRZELEWID, NAZWA1_NAD, NAZWA2_NAD, NAZWA1_ODB, NAZWA2_ODB, KWOTA, PRZELEW, DATA_WPR)\n"
        "    values (:id, 'Przedsiębiorstwo Handlowe nr ' || :id || '.', 'ul. Długa ' || mod(:id, 200) || ', Łódź',\n"
        "            'Hurtownia Żółw ' || mod(:id, 977) || ' sp. z o.o.', 'Oddział ' || mod(:id, 31),\n"
        "            (1000 + mod(:id * 7919, 9000000)) / 100.0, 'T', current_timestamp);\n"
        "    id = id + 1;\n"
        "  end\n"
        "end").arg(count));
}

// Whether the engine writes each page through to the disk at once, as it does for a
// database as made. Set by an attachment of the database's owner that asks for it.
void setForcedWrites(const FbConnection &connection, bool on)
{
    FbApi::Status status;
    Firebird::IXpbBuilder *dpb = FbApi::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
    status.check();
    dpb->insertString(&status, isc_dpb_user_name, connection.user().toUtf8().constData());
    dpb->insertString(&status, isc_dpb_password, connection.password().toUtf8().constData());
    dpb->insertInt(&status, isc_dpb_force_write, on ? 1 : 0);
    FbApi::Ref<Firebird::IProvider> provider(FbApi::master()->getDispatcher());
    const QByteArray name = connection.databaseName().toLocal8Bit();
    Firebird::IAttachment *attachment =
        status.failed() ? nullptr
                        : provider->attachDatabase(&status, name.constData(), dpb->getBufferLength(&status),
                                                   dpb->getBuffer(&status));
    dpb->dispose();
    status.check();
    attachment->detach(&status);
    if (status.failed())
        attachment->release();
}

void generateInTransactions(TDM &dm, int count)
{
    for (int left = count; left > 0; left -= GeneratedPerTransaction) {
        const QByteArray sql = generatingBlock(qMin(left, GeneratedPerTransaction));
        FbTransaction transaction(dm.Baza);
        transaction.start();
        FbApi::Status status;
        // Straight to the engine: the block's own variables are not parameters.
        dm.Baza.attachment()->execute(&status, transaction.handle(), unsigned(sql.size()), sql.constData(),
                                      FbConnection::Dialect, nullptr, nullptr, nullptr, nullptr);
        status.check();
        transaction.commit();
    }
}

}

void generateOrders(TDM &dm, int count)
{
    // Waiting for the disk after each page the indexes evict took nine tenths of the
    // time; the orders are only worth keeping once all are in, and the setting comes
    // back however the generating ends.
    setForcedWrites(dm.Baza, false);
    try {
        generateInTransactions(dm, count);
    } catch (...) {
        try {
            setForcedWrites(dm.Baza, true);
        } catch (const FbError &) {
            // The generating's own failure is the one to report.
        }
        throw;
    }
    setForcedWrites(dm.Baza, true);
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

int bareFetch(FbConnection &connection, const QByteArray &sql)
{
    FbTransaction transaction(connection);
    transaction.start();
    FbApi::Status status;
    FbApi::Ref<Firebird::IStatement> statement(connection.attachment()->prepare(
        &status, transaction.handle(), unsigned(sql.size()), sql.constData(), FbConnection::Dialect,
        Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    status.check();
    FbApi::Ref<Firebird::IMessageMetadata> out(statement->getOutputMetadata(&status));
    status.check();
    QByteArray buffer(int(out->getMessageLength(&status)), '\0');
    Firebird::IResultSet *cursor = statement->openCursor(&status, transaction.handle(), nullptr, nullptr, out.get(), 0);
    status.check();
    int rows = 0;
    while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK)
        ++rows;
    status.check();
    cursor->close(&status);
    status.check();
    transaction.commit();
    return rows;
}

void searchFromTheTop(TSzukajFrm &search, const QString &text, bool fragment)
{
    ModalSeam::install([&](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("EdTekst"))->setText(text);
        dialog.findChild<QCheckBox *>(QStringLiteral("EdCzesc"))->setChecked(fragment);
        dialog.findChild<QCheckBox *>(QStringLiteral("EdCaps"))->setChecked(false);
        dialog.findChild<QRadioButton *>(QStringLiteral("StartBox1"))->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("PostBtn"))->click();
        return dialog.result();
    });
    search.SearchOrdinary();
    ModalSeam::install(nullptr);
}

void searchForNothing(TSzukajFrm &search)
{
    searchFromTheTop(search, QStringLiteral("nie ma takiego"), true);
}

std::vector<qint64> bestOfRounds(int rounds, const std::vector<std::function<void()>> &readings)
{
    std::vector<qint64> best(readings.size(), std::numeric_limits<qint64>::max());
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round)
        for (size_t reading = 0; reading < readings.size(); ++reading) {
            timer.restart();
            readings[reading]();
            best[reading] = qMin(best[reading], timer.elapsed());
        }
    return best;
}
