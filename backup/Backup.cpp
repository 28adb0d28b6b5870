/*
 * Runs the engine's backup, restore and validation tasks through FbService::Run, passing each
 * output line of the engine to a callback. Every failure is caught and rethrown through fail,
 * which puts what failed and any recognised cause in front of the engine's words and keeps an
 * FbError an FbError. Only for a target on this machine does the code touch files itself: a backup
 * is written to a ".part" file and renamed when whole, and a restored database that failed is
 * deleted. RestoreDatabase ends by calling ValidateDatabase, so a restore that fails validation is
 * removed as well.
 */
#include "Backup.h"

#include "FbApi.h"
#include "FbService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using FbService::Parameter;

// Local means TargetOf names the "service_mgr" service; only then are the paths files this process
// can check, rename or delete with QFile.
bool isLocal(const QString &name)
{
    return FbService::TargetOf(name).service == QStringLiteral("service_mgr");
}

// The engine names the cause in English; the user gets it in Polish where it is a usual one.
QString likelyCause(const QString &engineMessage)
{
    // Lowercased so the match ignores case; the first group that matches wins, and an unmatched
    // message gives an empty cause, which fail then leaves out.
    const QString text = engineMessage.toLower();
    if (text.contains(QStringLiteral("no space left")) || text.contains(QStringLiteral("disk full")))
        return QStringLiteral("Brak miejsca na dysku.");
    if (text.contains(QStringLiteral("permission denied")) || text.contains(QStringLiteral("access denied"))
        || text.contains(QStringLiteral("read-only")))
        return QStringLiteral("Brak uprawnień do pliku lub katalogu.");
    if (text.contains(QStringLiteral("expected backup")) || text.contains(QStringLiteral("not a valid backup"))
        || text.contains(QStringLiteral("unexpected end of file")) || text.contains(QStringLiteral("wrong length"))
        || text.contains(QStringLiteral("bad attribute")) || text.contains(QStringLiteral("expected data attribute"))
        || text.contains(QStringLiteral("unsupported backup")))
        return QStringLiteral("Plik jest uszkodzony albo nie jest kopią zapasową bazy danych.");
    if (text.contains(QStringLiteral("already exists")) || text.contains(QStringLiteral("file exists")))
        return QStringLiteral("Plik o tej nazwie już istnieje.");
    return {};
}

[[noreturn]] void fail(const QString &what, const UserError &error)
{
    const QString cause = likelyCause(error.message());
    // With a cause the message has three lines (what failed, the cause, the engine's text); with
    // none it has two.
    const QString message = what + u'\n' + (cause.isEmpty() ? QString() : cause + u'\n') + error.message();
    // The engine's failure stays one, so that a lost connection still reads as such.
    if (dynamic_cast<const FbError *>(&error))
        throw FbError(message, {error.code()});
    throw UserError(message);
}

}

void BackupDatabase(const QString &databaseName, const DatabaseLogin &login, const QString &backupFile,
                    const BackupProgress &progress)
{
    const FbService::Target target = FbService::TargetOf(databaseName);
    // A local backup is written under another name first: a failed one leaves no file that looks whole.
    const bool local = isLocal(databaseName);
    // For example "kopia.fbk" is written as "kopia.fbk.part"; a server path is used as given,
    // since the server writes it on its own machine.
    const QString written = local ? backupFile + QStringLiteral(".part") : backupFile;
    try {
        if (local) {
            // The engine would only say, in English, that it cannot open the file.
            const QFileInfo folder(QFileInfo(backupFile).absolutePath());
            if (!folder.isDir() || !folder.isWritable())
                throw UserError(QStringLiteral("Nie można zapisywać w katalogu %1: katalog nie istnieje albo brak "
                                               "uprawnień do zapisu w nim. Wybierz inny katalog.")
                                  .arg(QDir::toNativeSeparators(folder.filePath())));
            // Clears a ".part" left by an earlier failed run before the engine writes it.
            QFile::remove(written);
        }
        // The verbose flag makes the engine report each step, and these lines go to progress.
        FbService::Run(target.service, login, isc_action_svc_backup,
                       {{.kind = Parameter::Kind::Text, .tag = isc_spb_dbname, .text = target.database},
                        {.kind = Parameter::Kind::Text, .tag = isc_spb_bkp_file, .text = written},
                        {.kind = Parameter::Kind::Flag, .tag = isc_spb_verbose}},
                       progress);
        if (local) {
            // QFile::rename does not replace an existing file, so an older file of that name is
            // removed first.
            QFile::remove(backupFile);
            if (!QFile::rename(written, backupFile))
                throw UserError(QStringLiteral("Nie można nadać kopii nazwy %1.").arg(backupFile));
        }
    } catch (const UserError &error) {
        // Catching UserError also takes FbError, which fail tells apart by its dynamic type.
        if (local)
            QFile::remove(written);
        fail(QStringLiteral("Nie udało się wykonać kopii zapasowej bazy %1 do pliku %2.").arg(databaseName, backupFile), error);
    }
}

void RestoreDatabase(const QString &backupFile, const QString &newDatabaseName, const DatabaseLogin &login,
                     const BackupProgress &progress)
{
    // Built once for the existence check and for both catch blocks below.
    const QString what = QStringLiteral("Nie udało się odtworzyć bazy %1 z kopii %2.").arg(newDatabaseName, backupFile);
    const bool local = isLocal(newDatabaseName);
    // Only a local name can be checked here; on a server the create option below leaves the
    // refusal to the engine.
    if (local && QFileInfo::exists(newDatabaseName))
        fail(what, UserError(QStringLiteral("Plik %1 już istnieje; odtworzyć można tylko do nowego pliku.").arg(newDatabaseName)));
    const FbService::Target target = FbService::TargetOf(newDatabaseName);
    try {
        // A backup that ends early makes the embedded engine ask its console for the
        // next volume and then stop without an error: only its closing line tells a
        // whole restore from one cut short.
        bool finished = false;
        // "create" and never "replace": the engine itself refuses a file that exists.
        FbService::Run(target.service, login, isc_action_svc_restore,
                       {{.kind = Parameter::Kind::Text, .tag = isc_spb_bkp_file, .text = backupFile},
                        {.kind = Parameter::Kind::Text, .tag = isc_spb_dbname, .text = target.database},
                        {.kind = Parameter::Kind::Number, .tag = isc_spb_options, .number = isc_spb_res_create},
                        {.kind = Parameter::Kind::Flag, .tag = isc_spb_verbose}},
                       [&](const QString &line) {
                           // Once the closing line is seen, finished stays true; every line still
                           // goes on to progress if one is given.
                           finished = finished || line.contains(QStringLiteral("finishing, closing, and going home"));
                           if (progress)
                               progress(line);
                       });
        // An FbError so that the catch below deletes the partial file; its "unexpected end of
        // file" makes likelyCause report a damaged backup.
        if (!finished)
            throw FbError(QStringLiteral("unexpected end of file: the restore stopped before the end of the backup"));
    } catch (const FbError &error) {
        // What a failed restore left is not a database anyone may take for one.
        if (local)
            QFile::remove(newDatabaseName);
        // fail never returns, so validation below runs only after a finished restore.
        fail(what, error);
    }
    // A separate try, because validation reports its findings as a plain UserError, which the
    // catch above, taking only FbError, would miss.
    try {
        ValidateDatabase(newDatabaseName, login);
    } catch (const UserError &error) {
        if (local)
            QFile::remove(newDatabaseName);
        fail(what, error);
    }
}

void ValidateDatabase(const QString &databaseName, const DatabaseLogin &login)
{
    const FbService::Target target = FbService::TargetOf(databaseName);
    // Every line the engine prints during validation is taken as a finding.
    QStringList findings;
    try {
        FbService::Run(target.service, login, isc_action_svc_repair,
                       {{.kind = Parameter::Kind::Text, .tag = isc_spb_dbname, .text = target.database},
                        {.kind = Parameter::Kind::Number, .tag = isc_spb_options,
                         .number = isc_spb_rpr_validate_db | isc_spb_rpr_full}},
                       [&findings](const QString &line) { findings << line; });
    } catch (const FbError &error) {
        // The heading is added here as well, so a direct caller of ValidateDatabase sees which
        // database failed; the engine's code is kept.
        throw FbError(QStringLiteral("Sprawdzenie bazy %1 wykazało błędy.\n%2").arg(databaseName, error.message()), {error.code()});
    }
    // A validation that prints nothing counts as passed.
    if (!findings.isEmpty())
        throw UserError(QStringLiteral("Sprawdzenie bazy %1 wykazało błędy.\n%2").arg(databaseName, findings.join(u'\n')));
}
