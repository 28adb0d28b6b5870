/*
 * First-start dialog that lets the user pick the database the program will work on: a new empty
 * file, an existing file, a database on a Firebird server, or the demo database. The four radio
 * buttons share one group, and RodzajChange enables only the fields of the checked choice. On OK,
 * prepareChoice calls the routine for that choice; each routine returns a database name, or an
 * empty string after showing its own warning. A non-empty name is saved with WriteDatabasePath,
 * and only then stored in chosen_ and the dialog accepted.
 */
#include "FPierwszyStartFrm.h"

#include "DatabaseCreator.h"
#include "DatabasePath.h"
#include "DemoData.h"
#include "ErrorReport.h"
#include "FbConnection.h"
#include "MessageSeam.h"
#include "ModalSeam.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Creates the widget with the given constructor arguments, the parent among them, and sets its
// object name for lookups by name.
template<typename Widget, typename... Args>
Widget *named(const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A new database never replaces a file: the first of zanderol.fdb, zanderol-2.fdb, ... that is free.
QString freeFileName(const QDir &directory, const QString &stem)
{
    QString name = stem + QStringLiteral(".fdb");
    // Worked example: with zanderol.fdb and zanderol-2.fdb present, the loop tries zanderol-2.fdb,
    // then zanderol-3.fdb, and returns the latter. No -1 name is ever tried.
    for (int number = 2; QFileInfo::exists(directory.filePath(name)); ++number)
        name = QStringLiteral("%1-%2.fdb").arg(stem).arg(number);
    return directory.filePath(name);
}

}

TPierwszyStartFrm::TPierwszyStartFrm(const QString &dataDirectory, QWidget *parent)
    : QDialog(parent), dataDirectory_(dataDirectory)
{
    setObjectName(QStringLiteral("TPierwszyStartFrm"));
    setWindowTitle(QStringLiteral("Pierwsze uruchomienie"));
    const QDir directory(dataDirectory_);
    // Fixed once, when the dialog is built, so the path shown in NowaPlikLbl is the one
    // newDatabase receives.
    newPath_ = freeFileName(directory, QStringLiteral("zanderol"));
    // The demo database is one: a later choice of it opens the one made before.
    demoPath_ = directory.filePath(QStringLiteral("demo.fdb"));

    auto *info = named<QLabel>("InfoLbl", QStringLiteral("Program nie ma jeszcze wskazanej bazy danych.\n"
                                                         "Wybierz, na jakiej bazie ma pracować:"), this);
    NowaRb = named<QRadioButton>("NowaRb", QStringLiteral("&Nowa, pusta baza danych"), this);
    NowaPlikLbl = named<QLabel>("NowaPlikLbl", QDir::toNativeSeparators(newPath_), this);
    IstniejacaRb = named<QRadioButton>("IstniejacaRb", QStringLiteral("&Istniejący plik bazy danych"), this);
    EdPlik = named<QLineEdit>("EdPlik", this);
    WybierzPlikBtn = named<QPushButton>("WybierzPlikBtn", QStringLiteral("Wy&bierz…"), this);
    SerwerRb = named<QRadioButton>("SerwerRb", QStringLiteral("Baza na &serwerze Firebird"), this);
    EdSerwer = named<QLineEdit>("EdSerwer", this);
    EdSciezka = named<QLineEdit>("EdSciezka", this);
    DemoRb = named<QRadioButton>("DemoRb", QStringLiteral("Baza &przykładowa, do obejrzenia programu"), this);
    DemoPlikLbl = named<QLabel>("DemoPlikLbl", QDir::toNativeSeparators(demoPath_), this);
    for (QLabel *path : {NowaPlikLbl, DemoPlikLbl})
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    EdSerwer->setPlaceholderText(QStringLiteral("np. serwer lub 192.168.1.10"));
    EdSciezka->setPlaceholderText(QStringLiteral("np. /srv/zanderol/zanderol.fdb"));

    auto *choices = new QButtonGroup(this);
    for (QRadioButton *choice : {NowaRb, IstniejacaRb, SerwerRb, DemoRb})
        choices->addButton(choice);
    // A new empty database is the preselected choice.
    NowaRb->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    OkBtn = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    AnulujBtn = buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    AnulujBtn->setObjectName(QStringLiteral("AnulujBtn"));

    const auto single = [](QWidget *widget) {
        auto *box = new QHBoxLayout;
        box->addWidget(widget);
        return box;
    };
    auto *file = new QHBoxLayout;
    file->addWidget(EdPlik, 1);
    file->addWidget(WybierzPlikBtn);
    auto *server = new QFormLayout;
    server->addRow(QStringLiteral("Serwer:"), EdSerwer);
    server->addRow(QStringLiteral("Ścieżka bazy na serwerze:"), EdSciezka);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    // Each choice with its details indented under it.
    const std::pair<QRadioButton *, QLayout *> rows[] = {
        {NowaRb, single(NowaPlikLbl)}, {IstniejacaRb, file}, {SerwerRb, server}, {DemoRb, single(DemoPlikLbl)}};
    for (const auto &[choice, details] : rows) {
        layout->addWidget(choice);
        details->setContentsMargins(24, 0, 0, 6);
        layout->addLayout(details);
    }
    layout->addWidget(buttons);
    // The dialog starts 480 pixels wide; its height comes from the layout.
    resize(480, sizeHint().height());

    for (QRadioButton *choice : {NowaRb, IstniejacaRb, SerwerRb, DemoRb})
        ConnectGuarded(choice, &QRadioButton::toggled, this, &TPierwszyStartFrm::RodzajChange);
    ConnectGuarded(WybierzPlikBtn, &QPushButton::clicked, this, &TPierwszyStartFrm::WybierzPlikBtnClick);
    ConnectGuarded(OkBtn, &QPushButton::clicked, this, &TPierwszyStartFrm::OkBtnClick);
    connect(AnulujBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Applies the enabled states for the initial choice, so the file and server fields start
    // disabled.
    RodzajChange();
}

void TPierwszyStartFrm::RodzajChange()
{
    // The casts give the initializer list a single element type.
    for (QWidget *field : {static_cast<QWidget *>(EdPlik), static_cast<QWidget *>(WybierzPlikBtn)})
        field->setEnabled(IstniejacaRb->isChecked());
    for (QLineEdit *field : {EdSerwer, EdSciezka})
        field->setEnabled(SerwerRb->isChecked());
}

void TPierwszyStartFrm::WybierzPlikBtnClick()
{
    // The chooser starts in the home directory when the field is empty, otherwise at the typed
    // path. The filter lists each extension in both cases.
    QFileDialog chooser(this, QStringLiteral("Wybierz plik bazy danych"), EdPlik->text().isEmpty() ? QDir::homePath() : EdPlik->text(),
                        QStringLiteral("Bazy danych Firebird (*.fdb *.gdb *.dat *.FDB *.GDB *.DAT);;Wszystkie pliki (*)"));
    chooser.setObjectName(QStringLiteral("WybierzPlikDlg"));
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or accepting with no file selected, leaves the field as it was.
    if (ModalSeam::run(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        EdPlik->setText(QDir::toNativeSeparators(chooser.selectedFiles().first()));
}

void TPierwszyStartFrm::OkBtnClick()
{
    const QString name = prepareChoice();
    if (name.isEmpty())
        return;
    // An empty result means the choice was saved. Otherwise the warning shows the returned text
    // and the dialog stays open.
    const QString problem = WriteDatabasePath(name);
    if (!problem.isEmpty()) {
        MessageSeam::warning(QStringLiteral("Nie udało się zapisać, którą bazę wybrano.\n") + problem);
        return;
    }
    chosen_ = name;
    accept();
}

QString TPierwszyStartFrm::prepareChoice()
{
    if (NowaRb->isChecked())
        return newDatabase(newPath_, false);
    if (DemoRb->isChecked())
        return QFileInfo::exists(demoPath_) ? demoPath_ : newDatabase(demoPath_, true);
    if (IstniejacaRb->isChecked())
        return existingDatabase();
    // The server is the only remaining choice.
    return serverDatabase();
}

QString TPierwszyStartFrm::newDatabase(const QString &path, bool withDemoData)
{
    // Made under another name first, so that a failure leaves no half-made database
    // where the next attempt would take it for a finished one.
    const QString part = path + QStringLiteral(".part");
    try {
        // mkpath also returns true when the folder already exists.
        if (!QDir().mkpath(dataDirectory_))
            throw UserError(QStringLiteral("Nie można utworzyć katalogu %1.").arg(QDir::toNativeSeparators(dataDirectory_)));
        // Clears a leftover .part file from an earlier attempt before creating a new one.
        QFile::remove(part);
        CreateEmptyDatabase(part);
        if (withDemoData)
            AddDemoData(part);
        // QFile::rename does not overwrite, so it fails if a file already has the final name.
        if (!QFile::rename(part, path))
            throw UserError(QStringLiteral("Nie można nadać plikowi nazwy %1.").arg(QDir::toNativeSeparators(path)));
    } catch (const UserError &error) {
        // Every failure ends here, and the partial file is deleted before the warning is shown.
        QFile::remove(part);
        MessageSeam::warning(QStringLiteral("Nie udało się utworzyć bazy %1.\n%2").arg(QDir::toNativeSeparators(path), error.message()));
        return {};
    }
    return path;
}

QString TPierwszyStartFrm::existingDatabase()
{
    const QString path = EdPlik->text().trimmed();
    if (path.isEmpty()) {
        MessageSeam::warning(QStringLiteral("Wskaż plik bazy danych."));
        EdPlik->setFocus();
        return {};
    }
    // isFile() is false both for a missing path and for a folder.
    if (!QFileInfo(path).isFile()) {
        MessageSeam::warning(QStringLiteral("Nie ma pliku %1.").arg(path));
        EdPlik->setFocus();
        return {};
    }
    // Named in the configuration only when it opens, or the next start would be stuck on it.
    try {
        // The connection is opened and closed only to test the path; an open failure reported as
        // FbError keeps the dialog on the field.
        FbConnection probe;
        probe.setDatabaseName(QDir::fromNativeSeparators(path));
        probe.open();
        probe.close();
    } catch (const FbError &error) {
        MessageSeam::warning(QStringLiteral("Nie udało się otworzyć bazy %1.\n%2").arg(path, error.message()));
        EdPlik->setFocus();
        return {};
    }
    // Returned with forward slashes, the same form the probe opened.
    return QDir::fromNativeSeparators(path);
}

QString TPierwszyStartFrm::serverDatabase()
{
    const QString host = EdSerwer->text().trimmed();
    const QString path = EdSciezka->text().trimmed();
    if (host.isEmpty()) {
        MessageSeam::warning(QStringLiteral("Podaj nazwę lub adres serwera."));
        EdSerwer->setFocus();
        return {};
    }
    if (path.isEmpty()) {
        MessageSeam::warning(QStringLiteral("Podaj ścieżkę bazy na serwerze."));
        EdSciezka->setFocus();
        return {};
    }
    // The server's login is asked for when the program connects.
    return host + u':' + path;
}
