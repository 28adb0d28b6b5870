/*
 * A dialog that exports one list's orders to a bank file. The user picks the code page, the bank
 * profile, the file, and whether the selected orders or the whole list go out. The code page and
 * profile are remembered in the user's settings between runs. ShowExport refreshes the past-dated
 * box and runs the window modally. ExportBtnClick reloads the chosen orders, drops the refused
 * ones, settles the past-dated ones, asks for confirmation, checks ordinary orders, and writes the
 * file. The dialog is accepted only when the save succeeds, so ShowExport returns the number of
 * orders written, or 0.
 */
#include "TEksportFrm.h"

#include "BankFile.h"
#include "DateValue.h"
#include "ErrorReport.h"
#include "FDM.h"
#include "FormParts.h"
#include "ModalSeam.h"
#include "StoredOrderCheck.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Per-user native settings under fixed organisation and application names. The constructor reads
// the same keys that ExportBtnClick writes.
QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tevalo"),
                     QStringLiteral("Zanderol"));
}

const QString CodePageKey = QStringLiteral("Eksport/StronaKodowa");
const QString ProfileKey = QStringLiteral("Eksport/Profil");

// For example, the first day of December is shown as "01.12." followed by the four-digit year.
QString shownDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

}

// No orders are loaded here; ScopeClick reads them from the database when the window is shown.
TEksportFrm::TEksportFrm(BankList list, const QList<qint32> &ids, QWidget *parent)
    : QDialog(parent), list_(list), ids_(ids)
{
    setObjectName(QStringLiteral("TEksportFrm"));
    setWindowTitle(QStringLiteral("Eksport do banku"));

    // Each item shows the caption but keeps the name as its data, so the saved settings and the
    // lookups work by name.
    EdStronaKodowa = Named(new QComboBox(this), "EdStronaKodowa");
    for (const CodePage page : {CodePage::Windows1250, CodePage::Iso8859_2, CodePage::Cp852, CodePage::Utf8})
        EdStronaKodowa->addItem(CodePages::Caption(page), CodePages::Name(page));
    EdProfil = Named(new QComboBox(this), "EdProfil");
    for (const BankProfile &profile : BankProfile::All())
        EdProfil->addItem(profile.Caption, profile.Name);
    EdPlik = Named(new QLineEdit(this), "EdPlik");
    // Wide enough for about fifty average characters of the path.
    EdPlik->setMinimumWidth(EdPlik->fontMetrics().averageCharWidth() * 50);
    BrowseBtn = Named(new QPushButton(QStringLiteral("…"), this), "BrowseBtn");
    // Only Export is the default button, so Enter exports instead of opening the file chooser or
    // cancelling.
    BrowseBtn->setAutoDefault(false);
    ExportBtn = Named(new QPushButton(QStringLiteral("&Eksportuj"), this), "ExportBtn");
    ExportBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("&Anuluj"), this), "CancelBtn");
    CancelBtn->setAutoDefault(false);

    const QSettings settings = userSettings();
    // A saved name that no longer matches any item, or no saved value at all, gives -1, and the
    // first item is chosen instead.
    const int page = EdStronaKodowa->findData(settings.value(CodePageKey).toString());
    EdStronaKodowa->setCurrentIndex(page < 0 ? 0 : page);
    const int profile = EdProfil->findData(settings.value(ProfileKey).toString());
    EdProfil->setCurrentIndex(profile < 0 ? 0 : profile);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(EdPlik, 1);
    fileRow->addWidget(BrowseBtn);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Strona kodowa"), EdStronaKodowa);
    form->addRow(QStringLiteral("&Profil banku (przelewy podatkowe i w podzielonej płatności)"), EdProfil);
    form->addRow(QStringLiteral("P&lik"), fileRow);

    // The whole list is never taken for want of a selection: the user chooses it.
    RbZaznaczone = Named(new QRadioButton(QStringLiteral("&Zaznaczone przelewy: %1").arg(ids.size()), this),
                         "RbZaznaczone");
    // Without selected orders, neither scope button is checked, and ExportBtnClick stops until the
    // user picks one.
    RbZaznaczone->setEnabled(!ids.isEmpty());
    RbZaznaczone->setChecked(!ids.isEmpty());
    RbWszystkie = Named(new QRadioButton(QStringLiteral("&Wszystkie przelewy wykazu"), this), "RbWszystkie");
    auto *scope = new QButtonGroup(this);
    scope->addButton(RbZaznaczone);
    scope->addButton(RbWszystkie);
    auto *scopeColumn = new QVBoxLayout;
    scopeColumn->addWidget(RbZaznaczone);
    scopeColumn->addWidget(RbWszystkie);
    form->addRow(QStringLiteral("Eksport"), scopeColumn);

    GbPrzeszle = Named(new QGroupBox(QStringLiteral("Przelewy z datą przeszłą"), this), "GbPrzeszle");
    lbPrzeszle = Named(new QLabel(GbPrzeszle), "lbPrzeszle");
    lbPrzeszle->setWordWrap(true);
    RbPrzeszleDzis = Named(new QRadioButton(QStringLiteral("Przenieś na &dziś"), GbPrzeszle), "RbPrzeszleDzis");
    RbPrzeszlePomin = Named(new QRadioButton(QStringLiteral("Po&miń je"), GbPrzeszle), "RbPrzeszlePomin");
    // Neither past-dated choice starts checked, so the user must answer whenever past-dated orders
    // are found.
    auto *past = new QButtonGroup(this);
    past->addButton(RbPrzeszleDzis);
    past->addButton(RbPrzeszlePomin);
    auto *pastColumn = new QVBoxLayout(GbPrzeszle);
    pastColumn->addWidget(lbPrzeszle);
    pastColumn->addWidget(RbPrzeszleDzis);
    pastColumn->addWidget(RbPrzeszlePomin);
    // Stays hidden until showPastDated finds past-dated orders.
    GbPrzeszle->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ExportBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(GbPrzeszle);
    layout->addLayout(buttons);

    ConnectGuarded(RbZaznaczone, &QRadioButton::clicked, this, &TEksportFrm::ScopeClick);
    ConnectGuarded(RbWszystkie, &QRadioButton::clicked, this, &TEksportFrm::ScopeClick);
    ConnectGuarded(ExportBtn, &QPushButton::clicked, this, &TEksportFrm::ExportBtnClick);
    ConnectGuarded(BrowseBtn, &QPushButton::clicked, this, &TEksportFrm::BrowseBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Resetting written_ makes a cancelled run after a successful one return 0. ScopeClick fills the
// past-dated box for the current scope before the window appears.
int TEksportFrm::ShowExport()
{
    written_ = 0;
    ScopeClick();
    return ModalSeam::run(*this) == QDialog::Accepted ? written_ : 0;
}

bool TEksportFrm::allChosen() const
{
    return RbWszystkie->isChecked();
}

// Reads the database on every call. It returns an empty list while neither scope button is
// checked.
QList<BankOrder> TEksportFrm::chosenOrders() const
{
    if (allChosen())
        return LoadBankOrders(list_, {});
    return RbZaznaczone->isChecked() ? LoadBankOrders(list_, ids_) : QList<BankOrder>();
}

// Refused orders are removed first, so the box names only orders that could reach the file.
void TEksportFrm::ScopeClick()
{
    showPastDated(PastDated(WithoutRefused(chosenOrders()), QDate::currentDate()));
}

// adjustSize lets the window grow or shrink as the box appears or disappears.
void TEksportFrm::showPastDated(const QList<BankOrder> &past)
{
    lbPrzeszle->setText(PastDatedNames(past));
    GbPrzeszle->setVisible(!past.isEmpty());
    adjustSize();
}

// Finds the earliest and latest transfer dates among the orders whose date is set, and counts the
// others as undated. For three orders, two dated and one not, the text gives the total 3, the
// range between the two dates, and "bez daty: 1". When no order has a date, first stays invalid
// and no range is shown.
bool TEksportFrm::confirmAll(const QList<BankOrder> &orders) const
{
    QDate first, last;
    int undated = 0;
    for (const BankOrder &order : orders) {
        if (!DateValue::isSet(order.TransferDate)) {
            ++undated;
            continue;
        }
        if (!first.isValid() || order.TransferDate < first)
            first = order.TransferDate;
        if (!last.isValid() || order.TransferDate > last)
            last = order.TransferDate;
    }
    QString what = QStringLiteral("Eksport obejmie wszystkie przelewy wykazu: %1").arg(orders.size());
    if (first.isValid())
        what += QStringLiteral(", z datą przelewu od %1 do %2").arg(shownDate(first), shownDate(last));
    if (undated > 0)
        what += QStringLiteral(", bez daty: %1").arg(undated);
    return DM->AskConfirmation(what + QStringLiteral(".\n\nWyeksportować je wszystkie?"));
}

// The chooser starts from the path already typed. The path changes only when a file is actually
// chosen.
void TEksportFrm::BrowseBtnClick()
{
    QFileDialog chooser(this, QStringLiteral("Plik do banku"), EdPlik->text());
    chooser.setObjectName(QStringLiteral("ExportFileDialog"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setNameFilters({QStringLiteral("Pliki Elixir-O (*.txt *.pli)"), QStringLiteral("Wszystkie pliki (*)")});
    if (ModalSeam::run(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        EdPlik->setText(chooser.selectedFiles().first());
}

void TEksportFrm::ExportBtnClick()
{
    const QString path = EdPlik->text().trimmed();
    if (path.isEmpty()) {
        DM->ShowWarning(QStringLiteral("Podaj nazwę pliku do banku."));
        EdPlik->setFocus();
        return;
    }
    // A code page name that is not recognised falls back to Windows-1250. The settings are saved
    // before the remaining checks, so the choices are remembered even if the export then stops.
    const CodePage page = CodePages::FromName(EdStronaKodowa->currentData().toString()).value_or(CodePage::Windows1250);
    const BankProfile &profile = BankProfile::Named(EdProfil->currentData().toString());
    QSettings settings = userSettings();
    settings.setValue(CodePageKey, CodePages::Name(page));
    settings.setValue(ProfileKey, profile.Name);

    // Neither button is checked only when there was no selection and the user has not picked the
    // whole list.
    if (!RbZaznaczone->isChecked() && !allChosen()) {
        DM->ShowWarning(QStringLiteral("Wybierz, które przelewy wyeksportować: zaznaczone czy wszystkie z wykazu."));
        RbWszystkie->setFocus();
        return;
    }
    const QList<BankOrder> orders = chosenOrders();
    // Only the whole list needs confirmation, and only when it holds orders. Declining leaves the
    // window open.
    if (allChosen() && !orders.isEmpty() && !confirmAll(orders))
        return;
    // Read once, so the past-dated check and the writer use the same day.
    const QDate today = QDate::currentDate();
    QList<BankOrder> kept = WithoutRefused(orders);
    if (const QList<BankOrder> past = PastDated(kept, today); !past.isEmpty()) {
        // Read again at this moment: the orders named when the window opened may have changed.
        showPastDated(past);
        // Until one choice is made, the warning names the orders and the window stays open.
        if (!RbPrzeszleDzis->isChecked() && !RbPrzeszlePomin->isChecked()) {
            DM->ShowWarning(QStringLiteral("Przelewy z datą przeszłą: %1.\n"
                                           "Wybierz, czy przenieść je na dziś, czy pominąć.")
                                .arg(PastDatedNames(past)));
            RbPrzeszleDzis->setFocus();
            return;
        }
        if (RbPrzeszlePomin->isChecked())
            kept = WithoutPastDated(kept, today);
    }
    // When nothing is left, the reasons for refusal are listed. If every order was a skipped
    // past-dated one, the warning stands without reasons.
    if (kept.isEmpty()) {
        QStringList reasons;
        for (const BankRefusal &refusal : BankRefusals(orders))
            reasons << refusal.Reason;
        DM->ShowWarning(QStringLiteral("Żaden przelew nie trafia do pliku do banku.") +
                        (reasons.isEmpty() ? QString() : QStringLiteral("\n\n") + reasons.join(u'\n')));
        return;
    }
    // The count offered is that of the orders left after the refusals and any skipped past-dated
    // ones.
    if (const QList<BankRefusal> refused = BankRefusals(orders); !refused.isEmpty()) {
        QStringList reasons;
        for (const BankRefusal &refusal : refused)
            reasons << refusal.Reason;
        if (!DM->AskConfirmation(QStringLiteral("Nie zostaną wyeksportowane:\n%1\n\nWyeksportować pozostałe przelewy (%2)?")
                                     .arg(reasons.join(u'\n'))
                                     .arg(kept.size())))
            return;
    }
    // Only ordinary orders are checked. A false answer leaves the window open without writing.
    if (list_ == BankList::Ordinary) {
        QList<qint32> ids;
        for (const BankOrder &order : kept)
            ids << order.Id;
        if (!CheckOrdersBeforeExport(ids, this))
            return;
    }
    try {
        SaveBankFile(path, WriteBankFile(kept, page, profile, today));
    } catch (const BankFileFault &fault) {
        DM->ShowWarning(fault.message() + QStringLiteral("\nPlik nie został zapisany."));
        return;
    } catch (const UserError &error) {
        DM->ShowWarning(error.message());
        return;
    }
    // written_ is set only after the save succeeds, and accept lets ShowExport return it.
    written_ = int(kept.size());
    accept();
}
