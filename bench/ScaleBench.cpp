/*
 * Builds or reuses a database of many ordinary orders and times the steps a user waits for. These
 * are opening the main window, reopening the list on the oldest and the middle order, the grid's
 * jump to the end, and four searches. Each is the best of three rounds and is marked MISSED past
 * 500 ms. The database is a temporary file, a new file on the test server, or an existing path
 * given with into; only the server file is removed at the end. Orders are generated by a first
 * data module destroyed before the measured one is made, and memory growth counts from just before
 * that second one.
 */
#include "ScaleBench.h"

#include "BenchTools.h"
#include "DatabaseCreator.h"
#include "DatasetGrid.h"
#include "FDM.h"
#include "FMainFrm.h"
#include "FSzukajFrm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

namespace {

// Every timed step shares this goal; the final memory growth in MB is compared with GoalMegabytes.
constexpr qint64 GoalMs = 500;
constexpr qint64 GoalMegabytes = 64;
constexpr int Rounds = 3;

QString against(qint64 elapsed, qint64 goal)
{
    // MISSED is appended only when elapsed exceeds the goal, so exactly 500 ms still passes.
    return QStringLiteral("%1 (goal <= %2 ms)%3").arg(ms(elapsed)).arg(goal).arg(elapsed <= goal ? "" : "  MISSED");
}

// The best of a few rounds: the machine is shared.
qint64 best(const std::function<void()> &reading)
{
    // Starts at the qint64 maximum so the first round always sets it.
    qint64 shortest = std::numeric_limits<qint64>::max();
    QElapsedTimer timer;
    for (int round = 0; round < Rounds; ++round) {
        timer.restart();
        reading();
        shortest = qMin(shortest, timer.elapsed());
    }
    return shortest;
}

void press(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    // sendEvent delivers the key press synchronously, so the grid's own key handling runs before
    // this returns.
    QApplication::sendEvent(&widget, &event);
}

}

int RunScaleBench(int count, bool server, const QString &into)
{
    QTemporaryDir directory;
    QString database = QDir(directory.path()).filePath(QStringLiteral("scale.fdb"));
    DatabaseLogin login;
    QString removeAtEnd;
    // into takes precedence over server: its login comes from EnvironmentLogin and no database is
    // created.
    if (!into.isEmpty()) {
        database = into;
        login = EnvironmentLogin();
    } else if (server) {
        // A random 128-bit id in the file name keeps runs sharing the server directory apart.
        const QString file = QDir(qEnvironmentVariable("ZANDEROL_TEST_SERVER_DIR"))
                                 .filePath(QStringLiteral("scale-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
        login = {.user = QStringLiteral("SYSDBA"), .password = qEnvironmentVariable("ZANDEROL_TEST_SERVER_PASSWORD")};
        // The connection string is the server host, a colon, then the file path.
        database = qEnvironmentVariable("ZANDEROL_TEST_SERVER") + u':' + file;
        removeAtEnd = file;
    }
    // Removes the server file when the function leaves, also on an exception; an empty name, as
    // for embedded or into, removes nothing.
    struct Remove
    {
        QString file;
        ~Remove()
        {
            if (!file.isEmpty())
                QFile::remove(file);
        }
    } remove{removeAtEnd};
    // An existing database given with into is only added to, never recreated.
    if (into.isEmpty())
        CreateEmptyDatabase(database, login);
    UseDatabase(directory.path(), database, login.user, login.password);
    SilentMessages messages;
    MessageSeam::install(&messages);

    QElapsedTimer timer;
    {
        // Lives only in this block, so it is destroyed before the measured data module and window
        // are made.
        TDM dm;
        if (!dm.ConnectDatabase())
            throw FbError(QStringLiteral("cannot connect to %1").arg(database));
        timer.start();
        generateOrders(dm, count);
        say(QStringLiteral("%1 ordinary orders generated %2: %3")
                .arg(count)
                .arg(!into.isEmpty() ? QStringLiteral("into ") + into
                     : server        ? QStringLiteral("through the server")
                                     : QStringLiteral("embedded"))
                .arg(ms(timer.elapsed())));
    }

    // Taken before the second data module and the window exist, so the final figure covers both.
    const qint64 before = residentBytes();
    timer.restart();
    auto dm = std::make_unique<TDM>();
    if (!dm->ConnectDatabase())
        throw FbError(QStringLiteral("cannot connect to %1").arg(database));
    TMainFrm mainWindow;
    mainWindow.show();
    // Lets the shown window handle its pending events, so the opening time includes showing the
    // first rows.
    QApplication::processEvents();
    say(QStringLiteral("opening the main window until the first rows show: %1, rows shown from order %2")
            .arg(against(timer.elapsed(), GoalMs))
            .arg(dm->Zwykle.value(QStringLiteral("PRZELEWID")).toInt()));

    // The printed PRZELEWID after each reopen shows which order the list stands on.
    const qint64 oldest = best([&] { dm->Reopen(dm->Zwykle, 1); });
    say(QStringLiteral("reopening the list on the oldest order:   %1, standing on %2, rows held %3")
            .arg(against(oldest, GoalMs))
            .arg(dm->Zwykle.value(QStringLiteral("PRZELEWID")).toInt())
            .arg(dm->Zwykle.fetchedCount()));
    const qint64 middle = best([&] { dm->Reopen(dm->Zwykle, count / 2); });
    say(QStringLiteral("reopening the list on the middle order:   %1, standing on %2")
            .arg(against(middle, GoalMs))
            .arg(dm->Zwykle.value(QStringLiteral("PRZELEWID")).toInt()));

    auto *grid = mainWindow.findChild<DatasetGrid *>(QStringLiteral("ZwykleGrid"));
    // Each round first reopens on the newest order, so Ctrl+End always travels the whole list.
    const qint64 end = best([&] {
        dm->Reopen(dm->Zwykle, 0);
        press(*grid, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    });
    say(QStringLiteral("reopening on the newest, then the grid's Ctrl+End: %1, standing on %2")
            .arg(against(end, GoalMs))
            .arg(dm->Zwykle.value(QStringLiteral("PRZELEWID")).toInt()));

    TSzukajFrm search;
    const struct
    {
        const char *what;
        QString text;
        bool fragment;
    } searches[] = {
        {"a name's beginning near the end", QStringLiteral("przedsiębiorstwo handlowe nr 3."), false},
        {"a name's beginning found nowhere", QStringLiteral("nie ma takiego"), false},
        {"a fragment near the end", QStringLiteral("handlowe nr 3."), true},
        {"a fragment found nowhere", QStringLiteral("nie ma takiego"), true},
    };
    for (const auto &searched : searches) {
        // Cleared per search, so ", warned" reflects only that search's rounds.
        messages.warnings.clear();
        const qint64 elapsed = best([&] {
            dm->Reopen(dm->Zwykle, 0);
            searchFromTheTop(search, searched.text, searched.fragment);
        });
        say(QStringLiteral("search, %1: %2, standing on %3%4")
                .arg(QLatin1String(searched.what))
                .arg(against(elapsed, GoalMs))
                .arg(dm->Zwykle.value(QStringLiteral("PRZELEWID")).toInt())
                .arg(messages.warnings.isEmpty() ? QString() : QStringLiteral(", warned")));
        // No index serves a fragment: the engine reads every row before the one found,
        // and the engine's own query for it is the floor the search stands on.
        if (searched.fragment) {
            // The engine's own form of the fragment search: the first row, newest first, whose
            // NAZWA1_NAD contains the text.
            const QByteArray bare = "select first 1 PRZELEWID from ZWYKLE where NAZWA1_NAD containing '"
                                    + searched.text.toLatin1() + "' order by PRZELEWID desc";
            const qint64 floor = best([&] { bareFetch(dm->Baza, bare); });
            say(QStringLiteral("    the engine's bare query for it: %1 ms; search / bare query: %2")
                    .arg(floor)
                    .arg(ratio(elapsed, floor)));
        }
    }

    // Integer division to whole MB: 70000000 bytes of growth gives 66, which is MISSED against 64.
    const qint64 held = (residentBytes() - before) / (1024 * 1024);
    say(QStringLiteral("memory the program took for the window and its list: %1 MB (goal <= %2 MB)%3")
            .arg(held)
            .arg(GoalMegabytes)
            .arg(held <= GoalMegabytes ? "" : "  MISSED"));
    // Clears the pointer to the local sink before it is destroyed.
    MessageSeam::install(nullptr);
    return 0;
}
