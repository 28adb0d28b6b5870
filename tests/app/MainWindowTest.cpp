/*
 * Drives the main window against a fresh database and checks what it does with its three transfer
 * lists. It covers which buttons are enabled, where the current row lands after adding or
 * deleting, how a failed or declined deletion is handled, the saved window position, the grids'
 * columns, the menu entries, and how printing, searching and importing are dispatched by the
 * visible tab. Data goes in through the fixture's addTransfer or direct SQL. Modal dialogs and
 * message boxes are answered by the fixture's script and recorder. The window's state is read back
 * through its child widgets, looked up by object name.
 */
#include "AppFixture.h"
#include "Backup.h"
#include "DatabaseCreator.h"
#include "DatasetGrid.h"
#include "DisplayFormat.h"
#include "FSzukajFrm.h"
#include "Guide.h"
#include "SettingsSandbox.h"
#include "TDrukFrm.h"
#include "TImportKsefFrm.h"
#include "TestInvoices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>

namespace {

// Each lookup returns null when no child of that type carries the name.
class MainWindow : public AppFixture
{
protected:
    QToolButton *button(const char *name) const { return frm->findChild<QToolButton *>(QLatin1String(name)); }
    QAction *action(const char *name) const { return frm->findChild<QAction *>(QLatin1String(name)); }
    DatasetGrid *grid(const char *name) const { return frm->findChild<DatasetGrid *>(QLatin1String(name)); }
    QTabWidget *pages() const { return frm->findChild<QTabWidget *>(QStringLiteral("PageControl")); }

    // Sends the activation event the window gets when the user returns to it, so the tests can see
    // what the window refreshes at that moment.
    void activate() const
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(frm.get(), &activation);
    }

    // Popraw, Usuń, Szukaj, Drukuj: the buttons that need a current row.
    std::vector<bool> rowButtons() const
    {
        // Order matches all(), which builds a vector of four equal flags to compare against.
        return {button("EditBtn")->isEnabled(), button("DeleteBtn")->isEnabled(), button("FindBtn")->isEnabled(),
                button("PrintBtn")->isEnabled()};
    }
    static std::vector<bool> all(bool enabled) { return std::vector<bool>(4, enabled); }

    std::unique_ptr<TMainFrm> frm = std::make_unique<TMainFrm>();
};

}

TEST_F(MainWindow, ButtonsFollowTheListOfTheVisibleTab)
{
    // Only the tax list gets a row, so only its tab should enable the row buttons.
    addTransfer(dm.Podatkowe, {{"NAZWA1_NAD", "Podatnik"}});
    activate();
    // The first tab is shown at start, and its list is empty.
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(rowButtons(), all(false));
    EXPECT_TRUE(button("InsertBtn")->isEnabled());
    EXPECT_TRUE(button("CloseBtn")->isEnabled());

    pages()->setCurrentIndex(TMainFrm::Tax);
    EXPECT_EQ(rowButtons(), all(true));
    pages()->setCurrentIndex(TMainFrm::Zus);
    EXPECT_EQ(rowButtons(), all(false));

    // A list read again (a transfer stored in a dialog, another desktop's change) brings
    // the buttons up to date at once; returning to the window keeps them so.
    addTransfer(dm.Zusowe, {{"NAZWA1_NAD", "Płatnik"}});
    // The Zus tab is visible and addTransfer reopens that list, which must refresh the buttons
    // without another activation.
    EXPECT_EQ(rowButtons(), all(true));
    activate();
    EXPECT_EQ(rowButtons(), all(true));
}

TEST_F(MainWindow, AddingUpdatesTheButtonsAndTheListStandsOnTheNewTransfer)
{
    activate();
    const qint32 older = addOrdinary("Starszy");
    const qint32 added = addOrdinary("Nowy");
    // Stands on the newer row. The list shows the newest first, so the grid's row is 0.
    dm.Reopen(dm.Zwykle, added);
    button("InsertBtn")->click();
    EXPECT_EQ(rowButtons(), all(true));
    EXPECT_EQ(currentId(dm.Zwykle), added);
    EXPECT_EQ(grid("ZwykleGrid")->currentIndex().row(), 0);
    EXPECT_NE(older, added);
}

TEST_F(MainWindow, DeletingTheOnlyRowEmptiesTheListDurablyAndDisablesTheButtons)
{
    addOrdinary("Jedyny");
    activate();
    ASSERT_EQ(rowButtons(), all(true));

    // Queues a yes for the confirmation question the delete button asks.
    messages.answerNext(true);
    button("DeleteBtn")->click();
    EXPECT_EQ(messages.questions, QStringList{"Usunąć zaznaczony przelew z wykazu?"});
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_TRUE(dm.Zwykle.isEmpty());
    EXPECT_EQ(rowButtons(), all(false));

    // The reopen committed the deletion: another connection no longer sees the row.
    TDM other;
    ASSERT_TRUE(other.ConnectDatabase());
    // Only a committed deletion is invisible to a second connection.
    EXPECT_TRUE(other.Zwykle.isEmpty());
    // Points DM back at the fixture's data module after the second one is gone.
    DM = &dm;
}

TEST_F(MainWindow, DeletingLandsOnTheRowBelowOrOnTheNewLastRow)
{
    // The list shows newest first: C at row 0, B at row 1, A at row 2.
    const qint32 oldest = addOrdinary("A");
    const qint32 middle = addOrdinary("B");
    const qint32 newest = addOrdinary("C");
    dm.Reopen(dm.Zwykle, middle);
    activate();

    messages.answerNext(true);
    button("DeleteBtn")->click();
    // Deleting B at row 1 lands on the row below it, A, which moves up to row 1.
    EXPECT_EQ(currentId(dm.Zwykle), oldest);
    EXPECT_EQ(grid("ZwykleGrid")->currentIndex().row(), 1);

    messages.answerNext(true);
    button("DeleteBtn")->click(); // the last row of the list
    // Deleting A, now the last row, lands on the new last row, C at row 0, the only one left.
    EXPECT_EQ(currentId(dm.Zwykle), newest);
    EXPECT_EQ(dm.Zwykle.fetchedCount(), 1);
    EXPECT_EQ(grid("ZwykleGrid")->currentIndex().row(), 0);
    EXPECT_EQ(rowButtons(), all(true));
}

TEST_F(MainWindow, AnsweringNoChangesNothing)
{
    addOrdinary("A");
    const qint32 second = addOrdinary("B");
    addOrdinary("C");
    dm.Reopen(dm.Zwykle, second);
    activate();

    button("DeleteBtn")->click(); // the recorder answers No
    EXPECT_EQ(messages.questions.size(), 1);
    // All three rows remain, and the list still stands on the one that was selected.
    EXPECT_EQ(dm.Zwykle.fetchedCount(), 3);
    EXPECT_EQ(currentId(dm.Zwykle), second);
    EXPECT_EQ(rowButtons(), all(true));
}

TEST_F(MainWindow, DeletionActsOnTheListOfTheVisibleTab)
{
    addOrdinary("Zwykły");
    addTransfer(dm.Podatkowe, {{"NAZWA1_NAD", "Podatkowy"}});
    addTransfer(dm.Zusowe, {{"NAZWA1_NAD", "Zusowy"}});
    // Only the Zus tab's list should lose its row.
    pages()->setCurrentIndex(TMainFrm::Zus);

    messages.answerNext(true);
    button("DeleteBtn")->click();
    EXPECT_TRUE(dm.Zusowe.isEmpty());
    EXPECT_FALSE(dm.Zwykle.isEmpty());
    EXPECT_FALSE(dm.Podatkowe.isEmpty());
    EXPECT_EQ(rowButtons(), all(false));
}

TEST_F(MainWindow, AFailedDeletionShowsTheDatabaseMessageAndTheWindowGoesOn)
{
    // A trigger that raises an exception before every delete from ZWYKLE, so the deletion fails
    // with the exception's text.
    db.execute({"create exception NO_DELETE 'Przelewy archiwalne są chronione'",
                "create trigger ZWYKLE_PROTECT for ZWYKLE before delete as begin exception NO_DELETE; end"});
    const qint32 id = addOrdinary("Chroniony");
    activate();

    messages.answerNext(true);
    button("DeleteBtn")->click();
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().contains("Przelewy archiwalne są chronione")) << messages.warnings.first().toStdString();
    // The failed row stays current, and the buttons stay enabled.
    EXPECT_EQ(currentId(dm.Zwykle), id);
    EXPECT_EQ(rowButtons(), all(true));

    // The window still works: the next action goes through as usual.
    messages.answerNext(false);
    button("DeleteBtn")->click();
    EXPECT_EQ(messages.questions.size(), 2);
}

TEST_F(MainWindow, DoubleClickIsIgnoredWhileThereIsNoRowToCorrect)
{
    activate();
    ASSERT_FALSE(button("EditBtn")->isEnabled());
    // An invalid index, as a double-click on the empty area of an empty grid would give.
    emit grid("ZwykleGrid")->doubleClicked(QModelIndex());
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_TRUE(modal.titles.isEmpty());
}

// Where the screen allows, a row shows whole, the amounts at its end included; where
// it does not, the window takes the screen's width.
TEST_F(MainWindow, WithoutAPositionFileTheWindowShowsEveryColumnInTheMiddleOfTheScreen)
{
    // The fixture's constructor removed the file, so the window takes its first-start geometry.
    EXPECT_FALSE(QFile::exists(TMainFrm::PositionFilePath()));
    frm->show();
    const QRect area = frm->screen()->availableGeometry();
    // Centred as far as the window's frame, which the program cannot know before it is shown.
    const QRect at = frm->geometry();
    const QRect frame = frm->frameGeometry();
    EXPECT_LE(at.width(), area.width());
    EXPECT_LE(at.height(), area.height());
    // The allowed offset is the frame's extra width or height, since centring can only be exact
    // for the frame the window knows before it is shown.
    EXPECT_LE(std::abs(at.center().x() - area.center().x()), frame.width() - at.width()) << at.x();
    EXPECT_LE(std::abs(at.center().y() - area.center().y()), frame.height() - at.height()) << at.y();
    for (int tab = 0; tab < pages()->count(); ++tab) {
        pages()->setCurrentIndex(tab);
        const auto *list = pages()->currentWidget()->findChild<DatasetGrid *>();
        SCOPED_TRACE(list->objectName().toStdString());
        // A window narrower than the screen must show the full header and the vertical scroll bar
        // inside the viewport; otherwise the window takes the whole available width.
        if (frm->width() < area.width())
            EXPECT_LE(list->horizontalHeader()->length() + list->verticalScrollBar()->sizeHint().width(),
                      list->viewport()->width());
        else
            EXPECT_EQ(frm->width(), area.width());
    }
    // The per-user file, not the configuration beside the executable.
    EXPECT_TRUE(TMainFrm::PositionFilePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    // The path must end in this folder and file name under the writable config location.
    EXPECT_TRUE(TMainFrm::PositionFilePath().endsWith("/Tevalo/Zanderol.ini"));
}

TEST_F(MainWindow, ThePositionIsSavedAtTheEndAndRestoredAtTheNextStart)
{
    // Kept to compare with the size restored once a key goes missing from the file.
    const int firstWidth = frm->width();
    frm->move(40, 30);
    frm->resize(900, 500);
    // Destroying the window is what writes its position to the file.
    frm.reset();

    QSettings file(TMainFrm::PositionFilePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Form/Top").toInt(), 30);
    EXPECT_EQ(file.value("Form/Left").toInt(), 40);
    EXPECT_EQ(file.value("Form/Width").toInt(), 900);
    EXPECT_EQ(file.value("Form/Height").toInt(), 500);

    frm = std::make_unique<TMainFrm>();
    EXPECT_EQ(frm->pos(), QPoint(40, 30));
    EXPECT_EQ(frm->size(), QSize(900, 500));

    // A key missing from the file takes the first start's value.
    file.remove("Form/Width");
    // Written to disk before the next window reads the file.
    file.sync();
    frm = std::make_unique<TMainFrm>();
    // Only the width falls back to its first-start value; the height of 500 still comes from the
    // file.
    EXPECT_EQ(frm->size(), QSize(firstWidth, 500));
}

TEST_F(MainWindow, TheTitleNamesTheOpenDatabaseAlsoAfterASwitchToARestoredOne)
{
    SettingsSandbox sandbox;
    frm->show();
    EXPECT_EQ(frm->windowTitle(), "Zanderol – " + db.path());

    // Makes a backup of the test database to restore from.
    const QString backup = QDir(db.directory()).filePath("kopia.fbk");
    BackupDatabase(db.path(), BuiltInLogin(), backup, {});
    const QString restored = QDir(db.directory()).filePath("odtworzona.fdb");
    modal.script = [&](QDialog &dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(&dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        // Picks the backup in the chooser whose title asks for the backup file, and the new
        // database path in the other one.
        chooser->selectFile(dialog.windowTitle().contains("plik kopii") ? backup : restored);
        return int(QDialog::Accepted);
    };
    // Confirms the question asked before the database is replaced.
    messages.answerNext(true);
    action("OdtworzMnu")->trigger();
    EXPECT_EQ(frm->windowTitle(), "Zanderol – " + restored);
}

TEST_F(MainWindow, GridsShowTheirColumnsWithTheirWidthsAndAmountsFormatted)
{
    addOrdinary("Nadawca");
    const DatasetGrid *ordinary = grid("ZwykleGrid");
    const QAbstractItemModel *model = ordinary->model();
    ASSERT_EQ(model->columnCount(), 5);
    // The given widths, grown alike for the grid's font.
    const int widths[] = {168, 134, 139, 195, 82};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(ordinary->columnWidth(column), int(std::lround(widths[column] * ordinary->WidthScale()))) << column;
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Zleceniodaca");
    // The fifth column shows the 123,45 zł that addTransfer stores by default, formatted with the
    // grid's amount pattern.
    EXPECT_EQ(model->data(model->index(0, 4)).toString(),
              FormatDisplay(QVariant::fromValue(Money::fromGrosze(12345)), "# ##0.00"));
    EXPECT_EQ(grid("PodatkoweGrid")->model()->columnCount(), 7);
    EXPECT_EQ(grid("RxDBGrid1")->model()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), "FP i FGŚP");
    EXPECT_EQ(ordinary->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(ordinary->selectionBehavior(), QAbstractItemView::SelectRows);
    // The selected row stays marked while the focus is elsewhere.
    EXPECT_EQ(ordinary->palette().color(QPalette::Inactive, QPalette::Highlight),
              ordinary->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(MainWindow, MenuLeadsToTheInformationWindowsAndHidesTaxTemplates)
{
    EXPECT_FALSE(action("SzablonyPodatMnu")->isVisible());
    EXPECT_TRUE(action("SzablonyZwykleMnu")->isVisible());
    // "Odsetki" acts from the menu bar itself.
    EXPECT_TRUE(frm->menuBar()->actions().contains(action("OdsetkiMnu")));
    EXPECT_EQ(action("OdsetkiMnu")->menu(), nullptr);

    QStringList texts;
    // Gathers every label's text from each information window and closes it as accepted.
    modal.script = [&texts](QDialog &dialog) {
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            texts << label->text();
        return int(QDialog::Accepted);
    };
    action("OprogramieMnu")->trigger();
    action("OfertaMnu")->trigger();
    EXPECT_EQ(modal.titles, (QStringList{"O programie...", "Oferta"}));
    EXPECT_TRUE(texts.contains("Zanderol"));
    EXPECT_TRUE(texts.contains("Wersja 2.0"));
    EXPECT_TRUE(texts.contains("Oprogramowanie dla biur rachunkowych:"));
}

namespace {

// Stands in for the desktop's browser: keeps what it was asked to open.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    // Registering a handler for the file scheme sends QDesktopServices::openUrl of a local file to
    // open() instead of the desktop's browser. The destructor removes the handler so that later
    // tests open files as usual.
    BrowserStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~BrowserStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

}

// The guide the build and the package put beside the program, with every picture it shows.
TEST_F(MainWindow, TheGuideOpensInTheBrowserWithItsPictures)
{
    BrowserStandIn browser;
    action("PodrecznikMnu")->trigger();
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('\n').toStdString();
    ASSERT_EQ(browser.opened, QList<QUrl>{QUrl::fromLocalFile(GuidePath())});
    QFile page(GuidePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("Kilka stanowisk z jedną bazą"));
    EXPECT_FALSE(html.contains("README"));
    // Captures each picture's src attribute, which is resolved against the guide's own folder and
    // must exist there.
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (const QRegularExpressionMatch &found : picture.globalMatch(html)) {
        ++pictures;
        EXPECT_TRUE(QFileInfo(QFileInfo(GuidePath()).dir(), found.captured(1)).exists()) << found.captured(1).toStdString();
    }
    EXPECT_GE(pictures, 10);
}

TEST_F(MainWindow, SystemCloseAndTheCloseButtonCloseTheWindow)
{
    frm->show();
    // Hides the window; it is shown again so the button can be checked on its own.
    action("Zamknij1")->trigger();
    EXPECT_FALSE(frm->isVisible());
    frm->show();
    button("CloseBtn")->click();
    EXPECT_FALSE(frm->isVisible());
}

TEST_F(MainWindow, SearchOpensForTheListOfTheVisibleTab)
{
    // Read after the click for the kind of list it was opened for.
    TSzukajFrm search;
    addTransfer(dm.Podatkowe, {{"NAZWA1_NAD", "Podatnik"}});
    pages()->setCurrentIndex(TMainFrm::Tax);
    button("FindBtn")->click();
    EXPECT_EQ(modal.titles, QStringList{"Szukaj"});
    EXPECT_EQ(search.ListKind(), TSzukajFrm::Tax);
}

TEST_F(MainWindow, PrintingOpensThePrintDialogForTheKindOfTheVisibleTab)
{
    TDrukFrm print;
    // Hands the window the test's print dialog, which the modal script then cancels.
    frm->SetPrintDialog(&print);
    addOrdinary("Zwykły");
    addTransfer(dm.Podatkowe, {{"NAZWA1_NAD", "Podatkowy"}});
    addTransfer(dm.Zusowe, {{"NAZWA1_NAD", "Zusowy"}});
    activate();
    // The kind values double as tab indices.
    for (const auto kind : {TMainFrm::Ordinary, TMainFrm::Tax, TMainFrm::Zus}) {
        pages()->setCurrentIndex(kind);
        button("PrintBtn")->click(); // cancelled by the script
    }
    EXPECT_EQ(modal.titles, (QStringList{"Przelew zwykły", "Przelew podatkowy", "Przelew ZUS"}));
    EXPECT_TRUE(messages.warnings.isEmpty());
    // Printing the other tabs left the ordinary list on its row.
    EXPECT_EQ(dm.Zwykle.value("NAZWA1_NAD").toString(), "Zwykły");
}

// An order of 15 000 zł to a contractor with a NIP is checked on the white list before
// it is printed: with no list read, that is said once, and printing goes on.
TEST_F(MainWindow, PrintingAnOrderOfFifteenThousandAsksTheWhiteListFirst)
{
    TDrukFrm print;
    frm->SetPrintDialog(&print);
    // Contractor 1 with a NIP, taken as the recipient of the order stored next.
    db.execute({"insert into ADRESACI (ADRESATID, NAZWA, NIP) values (1, 'Dostawca', '526-025-02-74')"});
    addTransfer(dm.Zwykle, {{"ODBIORCAID", 1}, {"KWOTA", QVariant::fromValue(Money::fromZloty(15000))}});
    activate();
    // The warning comes with the first print only, and each print still opens the dialog.
    for (int time = 0; time < 2; ++time)
        button("PrintBtn")->click(); // cancelled by the script
    EXPECT_EQ(modal.titles, (QStringList{"Przelew zwykły", "Przelew zwykły"}));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings.first().startsWith("Nie wczytano jeszcze wykazu podatników VAT"));
}

// A stored amount beyond what the program holds: "&Popraw" opens no editor that would
// show 0,00 and store it, "D&rukuj" prints nothing; each says why.
TEST_F(MainWindow, ATransferWithAnUnreadableAmountIsNeitherEditedNorPrinted)
{
    TDrukFrm print;
    frm->SetPrintDialog(&print);
    // Amounts written by SQL, past what Money can hold; in the Zus row only one of the three
    // components is too large.
    db.execute({"insert into ZWYKLE (PRZELEWID, KWOTA, DATA_WPR) values (1, 9999999999999999.99, current_timestamp)",
                "insert into PODATKOWE (PRZELEWID, KWOTA, DATA_WPR) values (2, 9999999999999999.99, current_timestamp)",
                "insert into ZUS (PRZELEWID, KWOTA_51, KWOTA_52, KWOTA_53, DATA_WPR) "
                "values (3, 0, 9999999999999999.99, 0, current_timestamp)"});
    dm.Reopen(dm.Zwykle, 0);
    dm.Reopen(dm.Podatkowe, 0);
    dm.Reopen(dm.Zusowe, 0);
    activate();
    const QString why = "kwota 9999999999999999,99 zapisana w bazie danych jest większa, niż program potrafi odczytać";
    for (const auto kind : {TMainFrm::Ordinary, TMainFrm::Tax, TMainFrm::Zus}) {
        SCOPED_TRACE(kind);
        pages()->setCurrentIndex(kind);
        // Cleared per tab so that each tab yields exactly its own two warnings.
        messages.warnings.clear();
        button("EditBtn")->click();
        button("PrintBtn")->click();
        EXPECT_EQ(messages.warnings, (QStringList{"Tej pozycji nie można poprawić: " + why + ". Można ją tylko usunąć.",
                                                  "Tego przelewu nie można wydrukować: " + why + "."}));
    }
    // Neither the editor nor the print dialog opened for any tab.
    EXPECT_TRUE(modal.titles.isEmpty());
}

#include "MainWindowTest.moc"

// The KSeF import, reached from the ordinary list's context menu while another tab is
// shown, ends with that list shown on the first new order.
TEST_F(MainWindow, TheKsefImportEndsOnTheOrdinaryListsFirstNewOrder)
{
    // The contractor with the NIP the written invoices are matched against.
    db.execute({"insert into ADRESACI (ADRESATID, NAZWA, NIP) values (101, 'Kowalski', '111-111-11-11')"});
    QTemporaryDir folder;
    for (const char *number : {"1", "2"})
        ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("%1.xml").arg(number)), WriteInvoice(number)));
    addOrdinary(QStringLiteral("Starszy"));
    // Another tab is shown, so the import must switch back to the ordinary list itself.
    pages()->setCurrentIndex(TMainFrm::Tax);
    modal.script = [&](QDialog &dialog) {
        auto &import = static_cast<TImportKsefFrm &>(dialog);
        EXPECT_TRUE(import.AddPaths({folder.path()}));
        import.findChild<QPushButton *>(QStringLiteral("ImportujBtn"))->click();
        return dialog.result();
    };
    QAction *entry = action("ImportKsefMnu");
    // The entry is one of the ordinary grid's own actions, as its context menu shows them.
    ASSERT_TRUE(grid("ZwykleGrid")->actions().contains(entry));
    entry->trigger();
    EXPECT_EQ(pages()->currentIndex(), TMainFrm::Ordinary);
    // The list stands on the order made from invoice 1, the first of the new ones.
    EXPECT_EQ(dm.Zwykle.value(QStringLiteral("NR_FAKTURY")).toString(), InvoiceNumber(QStringLiteral("1")));
    EXPECT_EQ(rowButtons(), all(true));
}
