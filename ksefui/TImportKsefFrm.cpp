/*
 * The import dialog: the user adds files, ZIPs or a folder, sees each invoice's planned outcome in
 * a table, ticks rows, types KSeF numbers and picks senders, then stores the ticked orders. rows_
 * pairs each InvoiceFile with the user's choices, its tick and its latest PlannedInvoice. planner_
 * holds the database snapshot, and replan plans every row anew on a copy of it, then refills the
 * table. User actions change rows_ and then call replan or fillTable, and showCurrent mirrors the
 * current row into the edit, buttons and note. Importing reloads planner_ and stops if the
 * storable rows changed.
 */
#include "TImportKsefFrm.h"

#include "DateValue.h"
#include "DisplayFormat.h"
#include "ErrorReport.h"
#include "FDM.h"
#include "FieldLeave.h"
#include "FileChooser.h"
#include "Formatting.h"
#include "ImportStore.h"
#include "MessageSeam.h"
#include "ModalSeam.h"
#include "TWybierzAdresatFrm.h"
#include "ValidityMark.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The enumerators are the table's column indices, and ColumnCount gives their number.
enum Column { Tick, File, Outcome, Seller, Number, Amount, Due, Account, Split, Ksef, Sender, ColumnCount };

// The outcome is said in full below the list; its column shows the beginning.
constexpr int OutcomeWidth = 320;

const QString FolderPurpose = QStringLiteral("Ksef");

// Precedence runs from skip reason, to unticked, to wanted duplicate, to plain new order. Notes on
// unused KSeF numbers are appended in every case.
QString outcomeText(const PlannedInvoice &planned, bool ticked)
{
    QString text;
    if (!planned.becomesOrder())
        text = QStringLiteral("pominięto: %1").arg(planned.reason);
    else if (!ticked)
        text = QStringLiteral("pominięto: odznaczona");
    else if (!planned.duplicateOf.isEmpty())
        text = QStringLiteral("nowy przelew, choć ta faktura to już %1").arg(planned.duplicateOf);
    else
        text = QStringLiteral("nowy przelew");
    for (const QString &note : planned.ksefNotes)
        text += QStringLiteral("; nie użyto: %1").arg(note);
    return text;
}

// Cells are read-only. The tooltip carries the full text because columns such as the outcome are
// narrowed.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, a focused button does not become the dialog's default, so Enter does
    // not press it.
    made->setAutoDefault(false);
    return made;
}

}

TImportKsefFrm::TImportKsefFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TImportKsefFrm"));
    setWindowTitle(QStringLiteral("Import faktur KSeF"));
    auto *layout = new QVBoxLayout(this);

    auto *pick = new QHBoxLayout;
    DodajPlikiBtn = button(this, "DodajPlikiBtn", QStringLiteral("Dodaj &pliki lub ZIP…"));
    DodajFolderBtn = button(this, "DodajFolderBtn", QStringLiteral("Dodaj &folder…"));
    pick->addWidget(DodajPlikiBtn);
    pick->addWidget(DodajFolderBtn);
    pick->addStretch();
    layout->addLayout(pick);

    FakturyGrid = new QTableWidget(0, ColumnCount, this);
    FakturyGrid->setObjectName(QStringLiteral("FakturyGrid"));
    FakturyGrid->setHorizontalHeaderLabels({QStringLiteral("Import"), QStringLiteral("Plik"),
                                            QStringLiteral("Co się stanie"), QStringLiteral("Sprzedawca"),
                                            QStringLiteral("Numer faktury"), QStringLiteral("Kwota"),
                                            QStringLiteral("Termin"), QStringLiteral("Rachunek"), QStringLiteral("MPP"),
                                            QStringLiteral("Numer KSeF"), QStringLiteral("Zleceniodawca")});
    FakturyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FakturyGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FakturyGrid->horizontalHeader()->setStretchLastSection(true);
    FakturyGrid->verticalHeader()->setVisible(false);
    FakturyGrid->setWordWrap(false);
    layout->addWidget(FakturyGrid, 1);

    auto *row = new QHBoxLayout;
    auto *ksefLabel = new QLabel(QStringLiteral("&Numer KSeF:"), this);
    NrKsefEdit = new QLineEdit(this);
    NrKsefEdit->setObjectName(QStringLiteral("NrKsefEdit"));
    // 36 is the longer of the two base-name lengths that KsefNumberSources::find tries.
    NrKsefEdit->setMaxLength(36);
    ksefLabel->setBuddy(NrKsefEdit);
    NadawcaBtn = button(this, "NadawcaBtn", QStringLiteral("&Zleceniodawca…"));
    row->addWidget(ksefLabel);
    row->addWidget(NrKsefEdit, 1);
    row->addWidget(NadawcaBtn);
    layout->addLayout(row);
    UwagiLbl = new QLabel(this);
    UwagiLbl->setObjectName(QStringLiteral("UwagiLbl"));
    UwagiLbl->setWordWrap(true);
    UwagiLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(UwagiLbl);

    auto *buttons = new QHBoxLayout;
    ImportujBtn = button(this, "ImportujBtn", QStringLiteral("&Importuj"));
    AnulujBtn = button(this, "AnulujBtn", QStringLiteral("&Anuluj"));
    buttons->addStretch();
    buttons->addWidget(ImportujBtn);
    buttons->addWidget(AnulujBtn);
    layout->addLayout(buttons);
    resize(1280, 520);

    ConnectGuarded(DodajPlikiBtn, &QPushButton::clicked, this, &TImportKsefFrm::DodajPlikiBtnClick);
    ConnectGuarded(DodajFolderBtn, &QPushButton::clicked, this, &TImportKsefFrm::DodajFolderBtnClick);
    ConnectGuarded(NadawcaBtn, &QPushButton::clicked, this, &TImportKsefFrm::NadawcaBtnClick);
    ConnectGuarded(ImportujBtn, &QPushButton::clicked, this, &TImportKsefFrm::ImportujBtnClick);
    connect(AnulujBtn, &QPushButton::clicked, this, &QDialog::reject);
    // fillTable blocks the table's signals, so only the user's own tick changes reach rowTicked.
    connect(FakturyGrid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *item) { RunGuarded([this, item] { rowTicked(item); }); });
    connect(FakturyGrid, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });
    // A typed number is taken when the edit is left, not on each keystroke.
    OnFieldLeave(NrKsefEdit, [this] { takeKsefNumber(); });
    // Shows the empty state: the hint in the note, and the edit and buttons disabled.
    showCurrent();
}

// Returns whether any row was added. A warning has already been shown when it returns false.
bool TImportKsefFrm::AddPaths(const QStringList &paths)
{
    // A path named twice would list its invoices twice, each the other's duplicate.
    QStringList fresh;
    for (const QString &path : paths) {
        // Paths are made absolute and clean, so "a.zip" and "./a.zip" count as one.
        const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (!paths_.contains(absolute) && !fresh.contains(absolute))
            fresh << absolute;
    }
    if (fresh.isEmpty()) {
        MessageSeam::warning(QStringLiteral("Te faktury są już w wykazie."));
        return false;
    }
    // Old and new paths are read together. Rows are then matched by file name, so earlier rows
    // keep their choices and ticks.
    const auto read = ReadImportPaths(paths_ + fresh);
    if (const QString *error = std::get_if<QString>(&read)) {
        MessageSeam::warning(QStringLiteral("Nie wczytano faktur: %1.").arg(*error));
        return false;
    }
    const ImportFiles &files = std::get<ImportFiles>(read);
    // If there are as many invoices as rows, the new paths brought none.
    if (files.invoices.size() == rows_.size()) {
        MessageSeam::warning(
            QStringLiteral("Nie znaleziono żadnej nowej faktury w: %1.").arg(fresh.join(QStringLiteral(", "))));
        return false;
    }
    // The planner is created on the first add and kept for later ones.
    if (!planner_)
        planner_.emplace();
    // What the user decided stays with the files read before.
    QHash<QString, Row> before;
    for (const Row &row : std::as_const(rows_))
        before.insert(row.file.name, row);
    QList<Row> rows;
    QList<qsizetype> added;
    for (const InvoiceFile &file : files.invoices) {
        // A file not seen before gets a default Row.
        Row row = before.value(file.name);
        if (!before.contains(file.name))
            added << rows.size();
        row.file = file;
        rows << row;
    }
    rows_ = rows;
    paths_ += fresh;
    // Rows are planned twice. The first pass learns whether each new row becomes an order. The
    // second is needed because ticking changes the planning order, and so which row is the
    // duplicate.
    replan();
    // A new row is ticked when it becomes an order as things stand.
    for (const qsizetype at : std::as_const(added))
        rows_[at].ticked = rows_[at].planned.becomesOrder();
    replan();
    if (!files.warnings.isEmpty())
        MessageSeam::warning(files.warnings.join(u'\n'));
    // Without a current row, the first row becomes current, so its details show.
    if (FakturyGrid->currentRow() < 0)
        FakturyGrid->setCurrentCell(0, Tick);
    return true;
}

void TImportKsefFrm::replan()
{
    // The ticked rows are planned first, so that one left out never makes another,
    // ticked, a duplicate of itself.
    ImportPlanner planner = *planner_;
    // For example, if file A is unticked and B, with the same invoice, is ticked, B is planned
    // first. A then becomes the duplicate of "plik B".
    for (const bool ticked : {true, false})
        for (Row &row : rows_)
            if (row.ticked == ticked)
                row.planned = planner.plan(row.file, row.choices);
    fillTable();
}

void TImportKsefFrm::fillTable()
{
    // With signals blocked, setItem and setCheckState here never reach rowTicked.
    const QSignalBlocker quiet(FakturyGrid);
    FakturyGrid->setRowCount(int(rows_.size()));
    for (int at = 0; at < rows_.size(); ++at) {
        const Row &row = rows_[at];
        const PlannedInvoice &planned = row.planned;
        auto *tick = cell(QString());
        // Only drafted rows get a tick box. A row is shown checked only when it is ticked and
        // drafted.
        if (planned.draft)
            tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
        tick->setCheckState(row.ticked && planned.draft ? Qt::Checked : Qt::Unchecked);
        FakturyGrid->setItem(at, Tick, tick);
        FakturyGrid->setItem(at, File, cell(row.file.fileName));
        FakturyGrid->item(at, File)->setToolTip(row.file.name);
        // A typed number is shown even when refused, so the user sees what was typed.
        const QString ksef = row.choices.ksefNumber.isEmpty() ? planned.ksefNumber : row.choices.ksefNumber;
        FakturyGrid->setItem(at, Number, cell(planned.invoiceNumber));
        FakturyGrid->setItem(at, Ksef, cell(ksef));
        FakturyGrid->setItem(at, Outcome, cell(outcomeText(planned, row.ticked)));
        if (const auto &draft = planned.draft) {
            FakturyGrid->setItem(at, Seller, cell(draft->recipientName));
            FakturyGrid->setItem(at, Amount,
                                 cell(FormatDisplay(QVariant::fromValue(draft->amount), QStringLiteral("# ##0.00"))));
            FakturyGrid->item(at, Amount)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FakturyGrid->setItem(at, Due, cell(DateValue::isSet(draft->dueDate)
                                                    ? draft->dueDate.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
            FakturyGrid->setItem(at, Account, cell(GroupedAccount(draft->account)));
            FakturyGrid->setItem(at, Split, cell(draft->splitPayment ? QStringLiteral("tak") : QStringLiteral("nie")));
            FakturyGrid->setItem(at, Sender, cell(planned.senderId ? planned.senderName1 : QStringLiteral("(wybierz)")));
        } else {
            for (const Column empty : {Seller, Amount, Due, Account, Split, Sender})
                FakturyGrid->setItem(at, empty, cell(QString()));
        }
    }
    FakturyGrid->resizeColumnsToContents();
    // The outcome column is capped at OutcomeWidth, while the other columns keep their content
    // width.
    FakturyGrid->setColumnWidth(Outcome, std::min(FakturyGrid->columnWidth(Outcome), OutcomeWidth));
    // The edit, buttons and note follow the new plan of the current row.
    showCurrent();
}

void TImportKsefFrm::showCurrent()
{
    const int at = FakturyGrid->currentRow();
    const Row *row = at >= 0 && at < rows_.size() ? &rows_[at] : nullptr;
    const bool drafted = row && row->planned.draft;
    // Records the row whose number the edit shows, for takeKsefNumber.
    ksefRow_ = row ? at : -1;
    NrKsefEdit->setEnabled(drafted);
    // The sender can be chosen only where the buyer's NIP named no contractor.
    NadawcaBtn->setEnabled(drafted && row->planned.senderChosen);
    ImportujBtn->setEnabled(!rowsToStore().isEmpty());
    if (!row) {
        NrKsefEdit->clear();
        MarkValidity(NrKsefEdit, true, QString());
        UwagiLbl->setText(QStringLiteral("Wybierz pliki faktur KSeF (XML), pliki ZIP paczek KSeF albo folder z nimi."));
        return;
    }
    const QString typed = row->choices.ksefNumber;
    NrKsefEdit->setText(typed.isEmpty() ? row->planned.ksefNumber : typed);
    const QString refused = typed.isEmpty() ? QString() : KsefNumberSources::Refusal(typed, row->planned.sellerNip);
    // The refusal is shown with its first letter upper-cased, e.g. "Numer KSeF …".
    MarkValidity(NrKsefEdit, refused.isEmpty(), refused.left(1).toUpper() + refused.mid(1));
    UwagiLbl->setText(QStringLiteral("%1: %2").arg(row->file.name, outcomeText(row->planned, row->ticked)));
}

// Rows are kept in table order. ImportujBtnClick compares two of these lists to see whether the
// storable set changed.
QList<int> TImportKsefFrm::rowsToStore() const
{
    QList<int> found;
    for (int at = 0; at < rows_.size(); ++at)
        if (rows_[at].ticked && rows_[at].planned.becomesOrder())
            found << at;
    return found;
}

void TImportKsefFrm::rowTicked(QTableWidgetItem *item)
{
    if (item->column() != Tick)
        return;
    Row &row = rows_[item->row()];
    const bool wanted = item->checkState() == Qt::Checked;
    // Unticking also drops the duplicate wish, so ticking again asks again.
    if (!wanted) {
        row.ticked = false;
        row.choices.duplicateWanted = false;
        replan();
        return;
    }
    const PlannedInvoice &planned = row.planned;
    if (!planned.duplicateOf.isEmpty() && !row.choices.duplicateWanted) {
        const bool again = MessageSeam::confirm(
            QStringLiteral("Faktura %1 sprzedawcy %2 to już %3.\nZaimportować ją mimo to jako nowy przelew?")
                .arg(planned.invoiceNumber, planned.draft->recipientName, planned.duplicateOf));
        // On No, fillTable puts the box back unchecked without replanning.
        if (!again) {
            fillTable();
            return;
        }
        row.choices.duplicateWanted = true;
    }
    // When the chooser is cancelled, the duplicate wish granted above is taken back, and the box
    // is reset.
    if (planned.senderId == 0 && !chooseSender(item->row())) {
        row.choices.duplicateWanted = false;
        fillTable();
        return;
    }
    // A row with another reason, such as a refused typed number, stays ticked but is still
    // skipped.
    row.ticked = true;
    replan();
}

bool TImportKsefFrm::chooseSender(int at)
{
    TWybierzAdresatFrm chooser(this);
    // The chooser opens on the row's earlier choice, if any.
    if (!chooser.ShowAt(rows_[at].choices.sender))
        return false;
    const qint32 id = chooser.Choice().ADRESATID;
    // One added in the chooser's own directory is not yet among those read.
    if (!planner_->hasContractor(id))
        planner_.emplace();
    // The same buyer's other invoices, still without a sender, are paid from it too.
    const QString buyer = rows_[at].planned.draft->buyerNip;
    for (int other = 0; other < rows_.size(); ++other) {
        Row &row = rows_[other];
        // A row with its own chosen sender is left alone, because choices.sender is not 0. Other
        // rows that get the sender are ticked unless they repeat something.
        const bool same = other == at || (row.planned.draft && row.planned.senderChosen && row.choices.sender == 0
                                          && row.planned.draft->buyerNip == buyer);
        if (!same)
            continue;
        row.choices.sender = id;
        if (other != at && row.planned.duplicateOf.isEmpty())
            row.ticked = true;
    }
    return true;
}

void TImportKsefFrm::NadawcaBtnClick()
{
    const int at = FakturyGrid->currentRow();
    if (at < 0 || !rows_[at].planned.senderChosen || !chooseSender(at))
        return;
    // The row is ticked unless it is a duplicate, and an existing tick is kept.
    rows_[at].ticked = rows_[at].ticked || rows_[at].planned.duplicateOf.isEmpty();
    replan();
}

void TImportKsefFrm::takeKsefNumber()
{
    const int at = ksefRow_;
    if (at < 0 || !rows_[at].planned.draft)
        return;
    Row &row = rows_[at];
    // Input is trimmed and upper-cased. Text equal to what is shown changes nothing, so leaving
    // the edit untouched does not fix the found number as typed.
    const QString text = NrKsefEdit->text().trimmed().toUpper();
    const QString shown = row.choices.ksefNumber.isEmpty() ? row.planned.ksefNumber : row.choices.ksefNumber;
    if (text == shown)
        return;
    // Emptied, the number comes from the files again.
    row.choices.ksefNumber = text;
    replan();
}

void TImportKsefFrm::DodajPlikiBtnClick()
{
    QFileDialog chooser(this, QStringLiteral("Faktury KSeF – pliki"), UserFolder(FolderPurpose),
                        QStringLiteral("Faktury KSeF i paczki ZIP (*.xml *.zip);;Wszystkie pliki (*)"));
    chooser.setObjectName(QStringLiteral("OtworzPlikDlg"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFiles);
    // A cancelled dialog or an empty selection adds nothing.
    if (ModalSeam::run(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    RememberFolder(FolderPurpose, chooser.selectedFiles().first());
    AddPaths(chooser.selectedFiles());
}

void TImportKsefFrm::DodajFolderBtnClick()
{
    QFileDialog chooser(this, QStringLiteral("Faktury KSeF – folder"), UserFolder(FolderPurpose));
    chooser.setObjectName(QStringLiteral("OtworzFolderDlg"));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::Directory);
    if (ModalSeam::run(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // The chooser opens next time beside this folder, where the next package may be.
    RememberFolder(FolderPurpose, chooser.selectedFiles().first());
    // Only the first selected folder is read.
    AddPaths(chooser.selectedFiles().mid(0, 1));
}

void TImportKsefFrm::ImportujBtnClick()
{
    // A number typed and not yet left (the button pressed by its shortcut) is the user's all the same.
    takeKsefNumber();
    const QList<int> seen = rowsToStore();
    // Another desktop may have stored some of these invoices since they were read.
    planner_.emplace();
    // Planned against fresh data, a row may turn into a duplicate or lose its sender.
    replan();
    const QList<int> chosen = rowsToStore();
    // The lists are compared by row index. Any difference stops the import before storing, so the
    // user sees the new outcomes first.
    if (chosen != seen) {
        MessageSeam::warning(QStringLiteral("Od wczytania faktur zmieniły się dane w bazie i wykaz faktur jest "
                                            "inny niż był. Sprawdź go i zaimportuj ponownie."));
        return;
    }
    if (chosen.isEmpty()) {
        MessageSeam::warning(QStringLiteral("Żadna zaznaczona faktura nie stanie się przelewem."));
        return;
    }
    QList<PlannedInvoice> plan;
    for (const int at : chosen)
        plan << rows_[at].planned;
    // If StoreImport throws, accept is never reached and the dialog stays open.
    const QList<qint32> ids = StoreImport(plan);
    firstNewId_ = ids.first();
    // The contractors are reopened because new ones may have been added, and the orders list is
    // reopened on the first new order.
    DM->ReopenOnCurrentRow(DM->Adresaci);
    DM->Reopen(DM->Zwykle, firstNewId_);
    accept();
}
