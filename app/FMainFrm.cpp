/*
 * Builds the program's main window: a toolbar, a tab widget with one grid per transfer list, and a
 * menu bar, then restores the saved geometry. Each tab has an OrderTab entry in tabs_, indexed by
 * the tab's position. The entry bundles the tab's list, grid, reopen function, editor opener,
 * search member and print routine, and the button and menu handlers look up the visible tab's
 * entry and act through it rather than branching per list. UpdateButtons ties Edit, Delete, Find
 * and Print to whether the visible list has a current row. The window's position and size are read
 * from a per-user INI file on construction and written back on destruction.
 */
#include "FMainFrm.h"

#include "BackupMenu.h"
#include "BusyCursor.h"
#include "DatasetGrid.h"
#include "ErrorReport.h"
#include "FAboutBox.h"
#include "FDM.h"
#include "FOdsetkiTbl.h"
#include "FOfertaFrm.h"
#include "FSzukajFrm.h"
#include "Guide.h"
#include "KsefMenu.h"
#include "ListRefresher.h"
#include "ModalSeam.h"
#include "Pictures.h"
#include "PrintRun.h"
#include "RowStore.h"
#include "TDrukFrm.h"
#include "TEksportFrm.h"
#include "TPodatkowyFrm.h"
#include "TSzablPodatTbl.h"
#include "TAdresaciTbl.h"
#include "TSzablZwykleTbl.h"
#include "TTytulyTbl.h"
#include "TUrzedyTbl.h"
#include "StoredOrderCheck.h"
#include "TZwyklyFrm.h"
#include "TZUSFrm.h"
#include "Typy.h"
#include "WhitelistMenu.h"

#include <QDir>
#include <QEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Fixed size in pixels for every toolbar button, large enough for a 24-pixel icon with its caption
// underneath.
constexpr int ButtonWidth = 66;
constexpr int ButtonHeight = 45;

// Column format shared by every amount column of the three grids below.
const QString AmountFormat = QStringLiteral("# ##0.00");

// Settings group holding the four geometry keys Top, Left, Width and Height.
const QString PositionSection = QStringLiteral("Form");
// Window height in pixels on a first start, later capped by the screen's available height in
// FirstStartGeometry.
constexpr int FirstStartHeight = 400;

// The button takes no keyboard focus, so clicking it leaves focus where it was, in the grid. The
// object name lets lookups by name find the button.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, ToolbarPicture picture)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(DrawToolbarPicture(picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFixedSize(ButtonWidth, ButtonHeight);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Takes QWidget so both QMenu and QMenuBar can be passed. The action is returned so callers can
// connect it, give it a shortcut or hide it.
QAction *menuAction(QWidget *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Has the exact signature of OrderTab::edit, so one instantiation per editor class can be stored
// in the table. The editor is a local object, destroyed as soon as ShowNew or ShowCurrent returns.
template <class Editor>
void openEditor(Dataset &list, const std::function<void(qint32 id)> &reopen, QWidget *parent, bool isNew)
{
    Editor editor(list, reopen, parent);
    if (isNew)
        editor.ShowNew();
    else
        editor.ShowCurrent();
}

// Loads the order with the given id from the record dataset into a fresh Order object and prints
// it through the shared dialog.
template <class Order>
void printOrder(Dataset &record, qint32 id, TDrukFrm &dialog)
{
    Order order;
    order.Load(record, id);
    RunPrint(order, dialog);
}

// Wraps a grid in a page with no margins so that the grid fills its tab.
QWidget *page(DatasetGrid *grid, const char *name)
{
    auto *tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return tab;
}

}

TMainFrm::TMainFrm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Zanderol"));
    setWindowIcon(ApplicationIcon());
    // Order matters: createMenu adds actions to the grids made in createPages, and the loop below
    // walks tabs_, which createPages fills.
    createToolbar();
    createPages();
    createMenu();
    new ListRefresher(*DM, this);
    // A list read again without this window (another desktop's change) may gain its first
    // row or lose its last: the buttons follow what the list shows.
    for (const OrderTab &tab : tabs_) {
        connect(&tab.list, &Dataset::reset, this, &TMainFrm::UpdateButtons);
        connect(&tab.list, &Dataset::currentRowChanged, this, &TMainFrm::UpdateButtons);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // Must come after createPages, since the first-start size is computed from the grids' widths
    // and the tab widget's size hint.
    RestoreWindowPosition();
    // Sets the buttons' initial state for the tab shown at start.
    UpdateButtons();
}

TMainFrm::~TMainFrm()
{
    // The geometry is written when the window object is destroyed, not when it is closed.
    SaveWindowPosition();
}

void TMainFrm::createToolbar()
{
    QToolBar *toolbar = addToolBar(QStringLiteral("Przyciski"));
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // Hides the toolbar's entry from the toolbar context menu, so the user cannot switch the
    // buttons off.
    toolbar->toggleViewAction()->setVisible(false);

    InsertBtn = toolButton(toolbar, "InsertBtn", QStringLiteral("&Dodaj"), ToolbarPicture::Insert);
    EditBtn = toolButton(toolbar, "EditBtn", QStringLiteral("&Popraw"), ToolbarPicture::Edit);
    DeleteBtn = toolButton(toolbar, "DeleteBtn", QStringLiteral("&Usuń"), ToolbarPicture::Delete);
    FindBtn = toolButton(toolbar, "FindBtn", QStringLiteral("&Szukaj"), ToolbarPicture::Find);
    PrintBtn = toolButton(toolbar, "PrintBtn", QStringLiteral("D&rukuj"), ToolbarPicture::Print);
    CloseBtn = toolButton(toolbar, "CloseBtn", QStringLiteral("&Zamknij"), ToolbarPicture::Close);
    // Insert is never disabled; UpdateButtons toggles only the other four buttons. Close is added
    // after the spacer.
    for (QToolButton *button : {InsertBtn, EditBtn, DeleteBtn, FindBtn, PrintBtn})
        toolbar->addWidget(button);
    // Whatever the window's width, "Zamknij" keeps to the right edge.
    auto *spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    toolbar->addWidget(CloseBtn);

    ConnectGuarded(InsertBtn, &QToolButton::clicked, this, &TMainFrm::InsertBtnClick);
    ConnectGuarded(EditBtn, &QToolButton::clicked, this, &TMainFrm::EditBtnClick);
    ConnectGuarded(DeleteBtn, &QToolButton::clicked, this, &TMainFrm::DeleteBtnClick);
    ConnectGuarded(FindBtn, &QToolButton::clicked, this, &TMainFrm::FindBtnClick);
    ConnectGuarded(PrintBtn, &QToolButton::clicked, this, &TMainFrm::PrintBtnClick);
    ConnectGuarded(CloseBtn, &QToolButton::clicked, this, &TMainFrm::CloseBtnClick);
}

void TMainFrm::createPages()
{
    // Each column entry gives the field name, the header, the width in pixels and a format, which
    // is empty for text columns.
    ZwykleGrid = new DatasetGrid(DM->Zwykle, {
        {QStringLiteral("NAZWA1_NAD"), QStringLiteral("Zleceniodaca"), 168, {}},
        {QStringLiteral("NAZWA2_NAD"), QStringLiteral("Zleceniodawca cd."), 134, {}},
        {QStringLiteral("NAZWA1_ODB"), QStringLiteral("Odbiorca"), 139, {}},
        {QStringLiteral("NAZWA2_ODB"), QStringLiteral("Odbiorca cd."), 195, {}},
        {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 82, AmountFormat},
    });
    PodatkoweGrid = new DatasetGrid(DM->Podatkowe, {
        {QStringLiteral("NAZWA1_NAD"), QStringLiteral("Zleceniodaca"), 143, {}},
        {QStringLiteral("NAZWA2_NAD"), QStringLiteral("Zleceniodawca cd."), 134, {}},
        {QStringLiteral("NAZWA1_ODB"), QStringLiteral("Odbiorca"), 128, {}},
        {QStringLiteral("NAZWA2_ODB"), QStringLiteral("Odbiorca cd."), 135, {}},
        {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 82, AmountFormat},
        {QStringLiteral("SYMBOLFORM"), QStringLiteral("Symbol"), 63, {}},
        {QStringLiteral("OKRES"), QStringLiteral("Okres"), 56, {}},
    });
    RxDBGrid1 = new DatasetGrid(DM->Zusowe, {
        {QStringLiteral("NAZWA1_NAD"), QStringLiteral("Zleceniodaca"), 189, {}},
        {QStringLiteral("NAZWA2_NAD"), QStringLiteral("Zleceniodawca cd."), 174, {}},
        {QStringLiteral("ROK_DEKL"), QStringLiteral("Rok"), 0, {}},
        {QStringLiteral("MIES_DEKL"), QStringLiteral("Miesiąc"), 0, {}},
        {QStringLiteral("KWOTA_51"), QStringLiteral("Społeczne"), 94, AmountFormat},
        {QStringLiteral("KWOTA_52"), QStringLiteral("Zdrowotne"), 83, AmountFormat},
        {QStringLiteral("KWOTA_53"), QStringLiteral("FP i FGŚP"), 71, AmountFormat},
    });
    ZwykleGrid->setObjectName(QStringLiteral("ZwykleGrid"));
    PodatkoweGrid->setObjectName(QStringLiteral("PodatkoweGrid"));
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    // The entries must follow the tabs' order: VisibleTab indexes this vector with the tab index
    // taken as a ListKind (Ordinary 0, Tax 1, Zus 2), so reordering the tabs or these entries
    // pairs a tab with another list's actions. Each print lambda keeps a reference to the data
    // module's single-record dataset for its kind. The ZUS entry has no bankList, which
    // EksportMnuClick checks.
    tabs_ = std::vector<OrderTab>{
        {.list = DM->Zwykle,
         .grid = ZwykleGrid,
         .reopen = DM->ReopenOf(DM->Zwykle),
         .edit = openEditor<TZwyklyFrm>,
         .search = &TSzukajFrm::SearchOrdinary,
         .print =
             [&record = DM->Zwykly](qint32 id, TDrukFrm &dialog, QWidget *parent) {
                 // The order leaves for the bank on paper: the list must answer for it first.
                 if (CheckOrderBeforePrint(id, parent))
                     printOrder<TZwykly>(record, id, dialog);
             },
         .bankList = BankList::Ordinary},
        {.list = DM->Podatkowe,
         .grid = PodatkoweGrid,
         .reopen = DM->ReopenOf(DM->Podatkowe),
         .edit = openEditor<TPodatkowyFrm>,
         .search = &TSzukajFrm::SearchTax,
         .print = [&record = DM->Podatkowy](qint32 id, TDrukFrm &dialog,
                                            QWidget *) { printOrder<TPodatkowy>(record, id, dialog); },
         .bankList = BankList::Tax},
        {.list = DM->Zusowe,
         .grid = RxDBGrid1,
         .reopen = DM->ReopenOf(DM->Zusowe),
         .edit = openEditor<TZUSFrm>,
         .search = &TSzukajFrm::SearchZus,
         .print = [&record = DM->Zus](qint32 id, TDrukFrm &dialog,
                                      QWidget *) { printOrder<TZUS>(record, id, dialog); },
         .bankList = std::nullopt},
    };

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(page(ZwykleGrid, "TabZwykle"), QStringLiteral("Zwykłe"));
    PageControl->addTab(page(PodatkoweGrid, "TabPodat"), QStringLiteral("Podatkowe"));
    PageControl->addTab(page(RxDBGrid1, "TabZUS"), QStringLiteral("ZUS"));
    // The window opens on the ordinary transfers.
    PageControl->setCurrentIndex(Ordinary);
    setCentralWidget(PageControl);

    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    ConnectGuarded(ZwykleGrid, &DatasetGrid::doubleClicked, this, &TMainFrm::ZwykleGridDblClick);
    ConnectGuarded(PodatkoweGrid, &DatasetGrid::doubleClicked, this, &TMainFrm::PodatkoweGridDblClick);
    // The ZUS grid's double-click goes to the tax grid's handler; both handlers only forward to
    // EditBtnClick when Edit is enabled.
    ConnectGuarded(RxDBGrid1, &DatasetGrid::doubleClicked, this, &TMainFrm::PodatkoweGridDblClick);
}

void TMainFrm::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu *system = bar->addMenu(QStringLiteral("System"));
    system->setObjectName(QStringLiteral("SystemMnu"));
    QAction *exportAction = menuAction(system, "EksportMnu", QStringLiteral("&Eksport do banku…"));
    ConnectGuarded(exportAction, &QAction::triggered, this, &TMainFrm::EksportMnuClick);
    // Several orders of a list go to the bank in one file: the lists select many rows.
    for (DatasetGrid *grid : {ZwykleGrid, PodatkoweGrid}) {
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        grid->addAction(exportAction);
    }
    // The returned action also goes into the ordinary grid's context menu. The callback given to
    // it switches to the ordinary tab and refreshes the buttons.
    ZwykleGrid->addAction(AddKsefImportEntry(system, this, [this] {
        PageControl->setCurrentIndex(Ordinary);
        UpdateButtons();
    }));
    QAction *refresh = menuAction(system, "OdswiezMnu", QStringLiteral("&Odśwież"));
    refresh->setShortcut(Qt::Key_F5);
    ConnectGuarded(refresh, &QAction::triggered, this, &TMainFrm::OdswiezMnuClick);
    for (DatasetGrid *grid : {ZwykleGrid, PodatkoweGrid, RxDBGrid1})
        grid->addAction(refresh);
    // The other two grids got the ActionsContextMenu policy in the export loop above; the ZUS grid
    // needs it set here so that its refresh action appears.
    RxDBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The callback retitles the window from the current database name and refreshes the buttons.
    AddBackupEntries(system, this, [this] {
        ShowDatabaseName();
        UpdateButtons();
    });
    AddWhitelistEntries(system, this);
    ConnectGuarded(menuAction(system, "Zamknij1", QStringLiteral("&Zamknij")), &QAction::triggered, this,
                   &TMainFrm::Zamknij1Click);

    QMenu *lists = bar->addMenu(QStringLiteral("Wykazy"));
    lists->setObjectName(QStringLiteral("WykazyMnu"));
    ConnectGuarded(menuAction(lists, "AdresaciMnu", QStringLiteral("&Kontrahenci")), &QAction::triggered, this,
                   &TMainFrm::AdresaciMnuClick);
    ConnectGuarded(menuAction(lists, "UrzedyMnu", QStringLiteral("&Organy podatkowe")), &QAction::triggered, this,
                   &TMainFrm::UrzedyMnuClick);
    lists->addSeparator();
    ConnectGuarded(menuAction(lists, "TytulyMnu", QStringLiteral("&Tytuły zapłaty")), &QAction::triggered, this,
                   &TMainFrm::TytulyMnuClick);

    QMenu *templates = bar->addMenu(QStringLiteral("Szablony"));
    templates->setObjectName(QStringLiteral("SzablonyMnu"));
    ConnectGuarded(menuAction(templates, "SzablonyZwykleMnu", QStringLiteral("Zanderol &zwykłe")),
                   &QAction::triggered, this, &TMainFrm::SzablonyZwykleMnuClick);
    QAction *taxTemplates = menuAction(templates, "SzablonyPodatMnu", QStringLiteral("Zanderol &podatkowe"));
    // Present but never shown: the user has no way to these templates.
    taxTemplates->setVisible(false);
    ConnectGuarded(taxTemplates, &QAction::triggered, this, &TMainFrm::SzablonyPodatMnuClick);

    // Added straight to the menu bar, so it is a top-level item with no submenu.
    ConnectGuarded(menuAction(bar, "OdsetkiMnu", QStringLiteral("Odsetki")), &QAction::triggered, this,
                   &TMainFrm::OdsetkiMnuClick);

    QMenu *information = bar->addMenu(QStringLiteral("Informacje"));
    information->setObjectName(QStringLiteral("InformacjeMnu"));
    ConnectGuarded(menuAction(information, "PodrecznikMnu", QStringLiteral("&Podręcznik")), &QAction::triggered, this,
                   &TMainFrm::PodrecznikMnuClick);
    ConnectGuarded(menuAction(information, "OfertaMnu", QStringLiteral("Oferta")), &QAction::triggered, this,
                   &TMainFrm::OfertaMnuClick);
    information->addSeparator();
    ConnectGuarded(menuAction(information, "OprogramieMnu", QStringLiteral("O programie")), &QAction::triggered, this,
                   &TMainFrm::OprogramieMnuClick);
}

bool TMainFrm::event(QEvent *event)
{
    // Activation refreshes the buttons, since a list can change while another window is active.
    // Showing sets the title. Every event is still passed to the base class.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::Show)
        ShowDatabaseName();
    return QMainWindow::event(event);
}

TMainFrm::ListKind TMainFrm::VisibleKind() const
{
    // Relies on the tab index equalling the ListKind value.
    return ListKind(PageControl->currentIndex());
}

const TMainFrm::OrderTab &TMainFrm::VisibleTab() const
{
    // at() throws std::out_of_range if the index is outside tabs_, for example -1 when no tab is
    // current.
    return tabs_.at(size_t(VisibleKind()));
}

Dataset &TMainFrm::VisibleList() const
{
    return VisibleTab().list;
}

void TMainFrm::UpdateButtons()
{
    // A current row below zero means the list has no current row, for example when it is empty.
    const bool hasRow = VisibleList().currentRow() >= 0;
    for (QToolButton *button : {EditBtn, DeleteBtn, FindBtn, PrintBtn})
        button->setEnabled(hasRow);
}

QString TMainFrm::PositionFilePath()
{
    // Under the platform's generic config location, for example ~/.config on Linux, followed by a
    // fixed subfolder and file name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tevalo/Zanderol.ini");
}

void TMainFrm::ShowDatabaseName()
{
    const QString database = DM->Baza.databaseName();
    // With no database name, the title is the bare program name.
    setWindowTitle(database.isEmpty() ? QStringLiteral("Zanderol") : QStringLiteral("Zanderol – %1").arg(database));
}

QRect TMainFrm::FirstStartGeometry() const
{
    // Widest full width among the three grids, so any tab can show all of its columns.
    int listWidth = 0;
    for (const DatasetGrid *grid : {ZwykleGrid, PodatkoweGrid, RxDBGrid1})
        listWidth = std::max(listWidth, grid->FullWidth());
    // The tabs' frame around a list, as the tabs' size hint counts it around a page.
    const int around = PageControl->sizeHint().width() - ZwykleGrid->sizeHint().width();
    const QRect area = screen()->availableGeometry();
    const QSize size(std::min(listWidth + around, area.width()), std::min(FirstStartHeight, area.height()));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area);
}

void TMainFrm::RestoreWindowPosition()
{
    // A key missing from the file takes the first start's value.
    const QRect first = FirstStartGeometry();
    // When the file does not exist yet, every key falls back to the first-start geometry.
    QSettings file(PositionFilePath(), QSettings::IniFormat);
    file.beginGroup(PositionSection);
    const int top = file.value(QStringLiteral("Top"), first.top()).toInt();
    const int left = file.value(QStringLiteral("Left"), first.left()).toInt();
    const int width = file.value(QStringLiteral("Width"), first.width()).toInt();
    const int height = file.value(QStringLiteral("Height"), first.height()).toInt();
    // move() and the x() and y() saved below both use the frame's position, so a saved position is
    // restored to the same place.
    move(left, top);
    resize(width, height);
}

void TMainFrm::SaveWindowPosition()
{
    // Creates the folder first so that the file can be written on the very first save.
    QDir().mkpath(QFileInfo(PositionFilePath()).absolutePath());
    // QSettings writes the values when this object goes out of scope at the end of the method.
    QSettings file(PositionFilePath(), QSettings::IniFormat);
    file.beginGroup(PositionSection);
    file.setValue(QStringLiteral("Top"), y());
    file.setValue(QStringLiteral("Left"), x());
    file.setValue(QStringLiteral("Width"), width());
    file.setValue(QStringLiteral("Height"), height());
}

void TMainFrm::FormActivate()
{
    UpdateButtons();
}

void TMainFrm::PageControlChange()
{
    UpdateButtons();
}

void TMainFrm::InsertBtnClick()
{
    const OrderTab &tab = VisibleTab();
    // After the editor returns, the buttons are refreshed, because a new order may have given an
    // empty list its first row.
    tab.edit(tab.list, tab.reopen, this, true);
    UpdateButtons();
}

void TMainFrm::EditBtnClick()
{
    const OrderTab &tab = VisibleTab();
    // Called before the editor opens, on the list the editor is about to work on.
    tab.list.requireEditable();
    tab.edit(tab.list, tab.reopen, this, false);
}

void TMainFrm::ZwykleGridDblClick()
{
    // Follows the Edit button's state, so double-clicking an empty list does not open the editor.
    if (EditBtn->isEnabled())
        EditBtnClick();
}

void TMainFrm::PodatkoweGridDblClick()
{
    if (EditBtn->isEnabled())
        EditBtnClick();
}

void TMainFrm::DeleteBtnClick()
{
    // Declining the question leaves the list and the buttons untouched.
    if (!DM->AskConfirmation(QStringLiteral("Usunąć zaznaczony przelew z wykazu?")))
        return;
    Dataset &list = VisibleList();
    // When removal fails, the buttons are still refreshed but the list is not reopened.
    if (!RemoveCurrentRow(list)) {
        UpdateButtons();
        return;
    }
    // The row that followed the deleted one, or the new last row.
    const qint32 id = list.isEmpty() ? 0 : list.value(QStringLiteral("PRZELEWID")).toInt();
    // Reopening on this id keeps the cursor near the place of the deletion.
    VisibleTab().reopen(id);
    UpdateButtons();
}

void TMainFrm::FindBtnClick()
{
    // SzukajFrm is set by the search dialog's constructor and cleared by its destructor; without a
    // dialog, Find does nothing. The member pointer selects SearchOrdinary, SearchTax or SearchZus
    // for the visible tab.
    if (SzukajFrm)
        (SzukajFrm->*VisibleTab().search)();
}

void TMainFrm::PrintBtnClick()
{
    // Printing does nothing until SetPrintDialog has supplied the dialog.
    if (!printDialog_)
        return;
    // The id comes from the visible list's current row; Print is enabled only when that row
    // exists.
    VisibleTab().print(VisibleList().value(QStringLiteral("PRZELEWID")).toInt(), *printDialog_, this);
}

void TMainFrm::OdswiezMnuClick()
{
    // The busy cursor is shown only for the duration of the reopen.
    const BusyCursor busy;
    DM->ReopenOnCurrentRow(VisibleList());
    UpdateButtons();
}

void TMainFrm::CloseBtnClick()
{
    close();
}

void TMainFrm::Zamknij1Click()
{
    close();
}

void TMainFrm::AdresaciMnuClick()
{
    TAdresaciTbl list(this);
    list.ShowList();
}

void TMainFrm::UrzedyMnuClick()
{
    TUrzedyTbl list(this);
    list.ShowList();
}

void TMainFrm::TytulyMnuClick()
{
    TTytulyTbl list(this);
    list.ShowList();
}

void TMainFrm::SzablonyZwykleMnuClick()
{
    TSzablZwykleTbl list(this);
    list.ShowList();
}

QList<qint32> TMainFrm::SelectedIds() const
{
    const DatasetGrid *grid = VisibleTab().grid;
    const Dataset &list = VisibleList();
    // selectedRows() returns rows in the order they were selected; sorting puts them in list
    // order. For example, selecting rows 5, 2 and 9 in that order yields the ids of rows 2, 5 and
    // 9.
    QList<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QList<qint32> ids;
    for (const int row : rows)
        if (row >= 0 && row < list.fetchedCount())
            ids << list.valueAt(row, QStringLiteral("PRZELEWID")).toInt();
    return ids;
}

void TMainFrm::EksportMnuClick()
{
    const std::optional<BankList> bankList = VisibleTab().bankList;
    // On the ZUS tab, export stops with a warning before any dialog opens.
    if (!bankList) {
        DM->ShowWarning(QStringLiteral("Przelewy ZUS nie są eksportowane do banku: rachunki funduszy ZUS zostały "
                                       "zamknięte, składki wpłaca się na indywidualny rachunek składkowy."));
        return;
    }
    TEksportFrm dialog(*bankList, SelectedIds(), this);
    // The status bar reports only when at least one transfer was written.
    if (const int written = dialog.ShowExport(); written > 0)
        statusBar()->showMessage(QStringLiteral("Zapisano przelewów do pliku: %1").arg(written));
}

void TMainFrm::OdsetkiMnuClick()
{
    TOdsetkiTbl interest(this);
    interest.ShowCalculator();
}

void TMainFrm::SzablonyPodatMnuClick()
{
    TSzablPodatTbl list(this);
    list.ShowList();
}

void TMainFrm::PodrecznikMnuClick()
{
    OpenGuide();
}

void TMainFrm::OfertaMnuClick()
{
    TOfertaFrm offer(this);
    ModalSeam::run(offer);
}

void TMainFrm::OprogramieMnuClick()
{
    TAboutBox about(this);
    ModalSeam::run(about);
}
