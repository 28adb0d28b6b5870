/*
 * Edits one ordinary payment order, either a transfer or a cash deposit, as a dialog on a
 * RowEditor. The constructor assembles the shared order fields, the sender line, the invoice
 * fields and the submission date. It then ties each column to its widget through getter and setter
 * pairs, and registers the checks run on saving. Invoice columns are bound and checked only when
 * the dataset has an NR_KSEF column. The white-list step is registered after every check, so only
 * an otherwise complete order reaches it, and its answer may block the save. A template or a QR
 * code can be applied from the side buttons.
 */
#include "TZwyklyFrm.h"

#include "AccountEdit.h"
#include "DateValue.h"
#include "ErrorReport.h"
#include "FDM.h"
#include "FormParts.h"
#include "Identifiers.h"
#include "InvoiceFields.h"
#include "KsefNumber.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "NameLine.h"
#include "NullableDateEdit.h"
#include "OperationKind.h"
#include "OrderWhitelistCheck.h"
#include "OrdinaryOrderFields.h"
#include "SenderAccountLine.h"
#include "SplitPayment.h"
#include "TKodQRFrm.h"
#include "TWybierzSzablonZW.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Its %1 takes the grouped amount. ApplyTemplate swaps in its own wording for the length of one
// fill and then restores this one.
const QString StoredAmountOutOfRange =
    QStringLiteral("Zapisana kwota %1 nie mieści się w polu kwoty; wpisz właściwą kwotę.");

// Any variant not holding a Money gives a zero Money, so a null column loads as zero rather than
// as a failed conversion.
Money money(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Money>() ? value.value<Money>() : Money();
}

// An invoice's text that an order typed by hand leaves empty: stored as no value at all.
QVariant optionalText(const QString &text, int columnLength)
{
    // The text is trimmed first and then cut to the column length. For example, "  AB12  " with
    // length 2 gives "AB", and text that is all spaces gives a null variant.
    const QString kept = text.trimmed().left(columnLength);
    return kept.isEmpty() ? QVariant() : QVariant(kept);
}

// Only a QDateTime or a QDate is read. A null or any other variant gives an invalid QDate.
QDate date(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return {};
}

}

// A new row gets today's date in DATA_WPR. Whether the invoice part is saved at all depends only
// on the dataset having an NR_KSEF column.
TZwyklyFrm::TZwyklyFrm(Dataset &list, std::function<void(qint32 id)> reopen, QWidget *parent)
    : RowEditor({.objectName = "TZwyklyFrm",
                 .caption = QStringLiteral("Zwykły"),
                 .dataset = &list,
                 .keyField = QStringLiteral("PRZELEWID"),
                 .newId = [&list] { return DM->NewId(list); },
                 .onNew = [](Dataset &rows) { rows.setValue(QStringLiteral("DATA_WPR"), QDate::currentDate()); },
                 .afterStore = std::move(reopen),
                 .gone = OrderGone},
                parent),
      list_(list),
      invoiceStorable_(list.fieldIndex(QStringLiteral("NR_KSEF")) >= 0),
      amountOutOfRange_(StoredAmountOutOfRange)
{
    auto *form = new QWidget(this);
    fields_ = new OrdinaryOrderFields(
        form, {QStringLiteral("Nazwa odbiorcy"), QStringLiteral("Numer rachunku odbiorcy"),
               QStringLiteral("Numer rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)"),
               QStringLiteral("Tytuł zapłaty")});
    EdKonto_Nad = new SenderAccountLine(fields_->EdOperacja, fields_->EdKwota, form);
    EdKonto_Nad->setMinimumWidth(fontMetrics().averageCharWidth() * 46);
    // When a sender is chosen through the shared fields, its account is both remembered and shown
    // at once in the sender line.
    fields_->SetSenderField(EdKonto_Nad, [this](const QString &account) {
        EdKonto_Nad->SetRemembered(account);
        EdKonto_Nad->ShowRemembered();
    });
    invoice_ = new InvoiceFields(form, fields_->EdTytul2);
    invoice_->SetStorable(invoiceStorable_);
    EdData = Named(new NullableDateEdit(form), "EdData");

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(Caption(QStringLiteral("Data złożenia"), EdData, form));
    dateRow->addWidget(EdData);
    dateRow->addStretch();
    auto *fields = new QGridLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    // Each part's AddRows advances the shared row counter, so the date row lands below the last
    // invoice row.
    int row = 0;
    fields_->AddRows(fields, row);
    invoice_->AddRows(fields, row);
    fields->addLayout(dateRow, row++, 0);

    PostBtn = Named(new QPushButton(QStringLiteral("&Zapisz"), this), "PostBtn");
    PostBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("&Anuluj"), this), "CancelBtn");
    SzablonBtn = Named(new QPushButton(QStringLiteral("Z szablonu"), this), "SzablonBtn");
    QrBtn = Named(new QPushButton(QStringLiteral("Kod QR"), this), "QrBtn");
    QrBtn->setAutoDefault(false);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(PostBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(SzablonBtn);
    buttons->addWidget(QrBtn);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(form);
    layout->addLayout(buttons);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QList<QWidget *> order =
        fields_->FocusChain() + invoice_->FocusChain() + QList<QWidget *>{EdData, PostBtn, CancelBtn, SzablonBtn, QrBtn};
    // Each widget is linked to the next in the chain, giving one tab path through the order
    // fields, the invoice, the date and the buttons.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    ConnectGuarded(PostBtn, &QPushButton::clicked, static_cast<RowEditor *>(this), &RowEditor::PostBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(SzablonBtn, &QPushButton::clicked, this, &TZwyklyFrm::SzablonBtnClick);
    ConnectGuarded(QrBtn, &QPushButton::clicked, this, &TZwyklyFrm::QrBtnClick);
    // The QR button follows the operation kind on every click, enabled only for a transfer.
    connect(fields_->EdOperacja, &OperationKind::clicked, QrBtn,
            [this] { QrBtn->setEnabled(fields_->EdOperacja->IsTransfer()); });

    bindColumns();
    addChecks();
    if (invoiceStorable_) {
        bindInvoice();
        addInvoiceChecks();
        // The recipient's NIP is copied with its name and account, as everything a chooser
        // fills is: the white list is asked about it when the order is saved, printed and
        // exported, also after the contractor has changed or gone.
        fields_->RecipientChosen = [this] {
            // Only a valid, non-empty contractor NIP overwrites the field. Otherwise whatever was
            // typed stays.
            if (const QString nip = ValidContractorNip(fields_->OdbiorcaId); !nip.isEmpty())
                invoice_->EdNipOdb->setText(nip);
        };
    }
    // Registered after bindColumns, addChecks and the invoice checks, so the white-list step runs
    // after all of them.
    addWhitelistCheck();
    SetFirstField(fields_->EdNazwa1_Odb, false);
}

void TZwyklyFrm::bindColumns()
{
    BindLine(fields_->EdNazwa1_Odb, QStringLiteral("NAZWA1_ODB"));
    BindLine(fields_->EdNazwa2_Odb, QStringLiteral("NAZWA2_ODB"));
    BindAccount(fields_->EdKonto_Odb, QStringLiteral("KONTO_ODB"));
    MoneyEdit *amount = fields_->EdKwota;
    // The amount is read straight from the edit. A stored value the edit refuses leaves a warning
    // that shows the grouped amount, and a new row starts at zero.
    Bind(QStringLiteral("KWOTA"), [amount] { return QVariant::fromValue(amount->Value()); },
         [this, amount](const QVariant &value) {
             if (!amount->SetValue(money(value)))
                 DM->ShowWarning(amountOutOfRange_.arg(MoneyEdit::Grouped(money(value))));
         },
         QVariant::fromValue(Money()));
    // Loading only remembers the sender account. For a stored order, the OnOpen handler then calls
    // EdOperacjaClick, which refills the line from it.
    Bind(QStringLiteral("KONTO_NAD"), [this] { return QVariant(EdKonto_Nad->StoredAccount()); },
         [this](const QVariant &value) { EdKonto_Nad->SetRemembered(value.toString()); });
    OperationKind *kind = fields_->EdOperacja;
    // A new row defaults to the transfer code, which is why a new order opens with the QR button
    // enabled.
    Bind(QStringLiteral("PRZELEW"), [kind] { return QVariant(OperationKind::Code(kind->IsTransfer())); },
         [kind](const QVariant &value) { kind->SetTransfer(OperationKind::IsTransferCode(value)); },
         OperationKind::Code(true));
    BindLine(fields_->EdNazwa1_Nad, QStringLiteral("NAZWA1_NAD"));
    BindLine(fields_->EdNazwa2_Nad, QStringLiteral("NAZWA2_NAD"));
    BindLine(fields_->EdTytul1, QStringLiteral("TYTUL1_ZAPL"));
    BindLine(fields_->EdTytul2, QStringLiteral("TYTUL2_ZAPL"));
    // An unset submission date is written as DateValue's zero date, not as a null.
    Bind(QStringLiteral("DATA_PRZEK"),
         [this] {
             const QDate transferDate = EdData->Date();
             return QVariant(DateValue::isSet(transferDate) ? transferDate : DateValue::zeroDate());
         },
         [this](const QVariant &value) { EdData->SetDate(date(value)); });
    OnOpen([this](bool isNew) {
        // A stored order keeps its contractor ids. Only the sender line and the QR state are
        // brought in line with its operation kind.
        if (!isNew) {
            EdOperacjaClick();
            return;
        }
        // A new order starts with an empty sender line, not with the blanks of no account.
        fields_->OdbiorcaId = fields_->NadawcaId = fields_->TytulId = 0;
        EdKonto_Nad->clear();
        QrBtn->setEnabled(true);
    });
}

void TZwyklyFrm::bindInvoice()
{
    const InvoiceFields *f = invoice_;
    // At most 36 characters are kept, and an empty field is stored as null.
    Bind(QStringLiteral("NR_KSEF"), [f] { return optionalText(f->EdNrKsef->text(), 36); },
         [f](const QVariant &value) { f->EdNrKsef->setText(value.toString()); });
    // An empty KSeF number is accepted on leaving the field. Any other text must pass
    // IsValidKsefNumber once trimmed.
    CheckOnLeave(
        f->EdNrKsef, [](const QString &text) { return text.trimmed().isEmpty() || IsValidKsefNumber(text.trimmed()); },
        QStringLiteral("Numer KSeF ma postać NIP-RRRRMMDD-12 cyfr szesnastkowych-suma kontrolna, np. "
                       "5265877635-20250826-0100001AF629-AF; ten się nie zgadza."));
    BindCheckBox(f->CbMpp, QStringLiteral("MPP"));
    MoneyEdit *vat = f->EdKwotaVat;
    // A zero VAT amount is stored as null, so an order without one keeps the column empty.
    Bind(QStringLiteral("KWOTA_VAT"),
         [vat] { return vat->Value() == Money() ? QVariant() : QVariant::fromValue(vat->Value()); },
         [vat](const QVariant &value) {
             if (!vat->SetValue(money(value)))
                 DM->ShowWarning(QStringLiteral("Zapisana kwota VAT %1 nie mieści się w polu kwoty VAT; wpisz "
                                                "właściwą kwotę.")
                                     .arg(MoneyEdit::Grouped(money(value))));
         });
    // A NIP is stored as its ten digits, as an imported invoice stores the seller's; anything
    // else as typed, so that nothing typed is lost.
    Bind(QStringLiteral("NIP_ODB"),
         [f] {
             const QString nip = f->EdNipOdb->text();
             // A valid NIP typed with separators is stored as its ten digits. Text that is not a
             // valid NIP is kept as typed but cut to its first 10 characters.
             return optionalText(SplitPaymentNipOk(nip) ? DigitsOnly(nip) : nip, 10);
         },
         [f](const QVariant &value) { f->EdNipOdb->setText(value.toString()); });
    Bind(QStringLiteral("NR_FAKTURY"), [f] { return optionalText(f->EdNrFaktury->text(), 256); },
         [f](const QVariant &value) { f->EdNrFaktury->setText(value.toString()); });
}

void TZwyklyFrm::addInvoiceChecks()
{
    const InvoiceFields *f = invoice_;
    // The KSeF number is checked again on saving, since the check on leaving the field does not
    // block a save by itself.
    AddCheck([f] { return !f->EdNrKsef->text().trimmed().isEmpty() && !IsValidKsefNumber(f->EdNrKsef->text().trimmed()); },
             QStringLiteral("Numer KSeF jest nieprawidłowy."), nullptr);
    // With split payment, the VAT amount must pass SplitPaymentVatOk against the order's amount.
    AddCheck([this, f] { return f->CbMpp->isChecked() && !SplitPaymentVatOk(f->EdKwotaVat->Value(), fields_->EdKwota->Value()); },
             QStringLiteral("Kwota VAT w podzielonej płatności musi być większa od zera i nie większa od kwoty "
                            "przelewu."),
             f->EdKwotaVat);
    AddCheck([f] { return f->CbMpp->isChecked() && !SplitPaymentNipOk(f->EdNipOdb->text()); },
             QStringLiteral("NIP dostawcy jest nieprawidłowy."), f->EdNipOdb);
    // Without split payment the NIP only names the supplier: an imported one is kept as it came.
    AddCheck([f] {
        // Without split payment, a blank NIP passes. Any other NIP must still be a valid one.
        return !f->CbMpp->isChecked() && !IsBlankIdentifier(f->EdNipOdb->text()) && !SplitPaymentNipOk(f->EdNipOdb->text());
    }, QStringLiteral("NIP dostawcy jest nieprawidłowy."), nullptr);
    AddCheck([f] { return f->CbMpp->isChecked() && !SplitPaymentInvoiceOk(f->EdNrFaktury->text()); },
             QStringLiteral("Numer faktury w podzielonej płatności musi być podany."), f->EdNrFaktury);
}

// Returns false when the dataset cannot store invoice data, leaving the box unchecked. On success,
// focus goes to the VAT amount for the user to complete.
bool TZwyklyFrm::TurnOnSplitPayment()
{
    if (!invoiceStorable_)
        return false;
    invoice_->CbMpp->setChecked(true);
    invoice_->EdKwotaVat->setFocus();
    return true;
}

void TZwyklyFrm::addChecks()
{
    RequireLine(fields_->EdNazwa1_Odb, QStringLiteral("Nazwa odbiorcy musi być podana."));
    // An empty account is reported here, before the validity check that follows.
    AddCheck([this] { return fields_->EdKonto_Odb->Digits().isEmpty(); },
             QStringLiteral("Numer rachunku odbiorcy musi być podany."), fields_->EdKonto_Odb);
    AddCheck([this] { return !IsValidAccount(fields_->EdKonto_Odb->text()); },
             QStringLiteral("Numer rachunku odbiorcy jest nieprawidłowy."), nullptr);
    AddCheck([this] { return fields_->EdKwota->Value() == Money(); }, QStringLiteral("Kwota musi być podana."),
             fields_->EdKwota);
    // On the digits: a field of separators alone would store no sender account at all.
    AddCheck([this] { return EdKonto_Nad->LacksAccount(); }, QStringLiteral("Numer rachunku zleceniodawcy musi być podany."),
             EdKonto_Nad);
    // The sender account is validated only for a transfer. For a deposit, the line's caption says
    // it holds the amount in words.
    AddCheck([this] { return fields_->EdOperacja->IsTransfer() && !IsValidAccount(EdKonto_Nad->text()); },
             QStringLiteral("Numer rachunku zleceniodawcy jest nieprawidłowy."), nullptr);
    RequireLine(fields_->EdNazwa1_Nad, QStringLiteral("Nazwa zleceniodawcy musi być podana."));
    RequireLine(fields_->EdTytul1, QStringLiteral("Tytuł zapłaty musi być podany."));
    // A half-typed date must not be stored as "no date".
    AddCheck([this] { return EdData->HasInvalidText(); }, QStringLiteral("Nieprawidłowa data."), EdData);
}

void TZwyklyFrm::addWhitelistCheck()
{
    const Dataset &rows = list_;
    // Last of the checks: the list is asked only about an order that is otherwise complete.
    AddStep([this] { return checkOnWhitelist(); });
    // A database whose owner has not yet added the columns keeps no answer.
    if (rows.fieldIndex(QStringLiteral("WYKAZ_WYNIK")) < 0)
        return;
    // Both columns get null when the check returned no answer.
    WriteOnSave(QStringLiteral("WYKAZ_DATA"), [this] { return whitelist_ ? QVariant(whitelist_->listDate) : QVariant(); });
    WriteOnSave(QStringLiteral("WYKAZ_WYNIK"),
                [this] { return whitelist_ ? QVariant(WhitelistCode(whitelist_->status)) : QVariant(); });
}

bool TZwyklyFrm::checkOnWhitelist()
{
    // The typed NIP is passed only when invoice fields are stored, together with the chosen
    // recipient's id.
    const OrderOnWhitelist order{.amount = fields_->EdKwota->Value(),
                                 .nip = OrderRecipientNip(invoiceStorable_ ? invoice_->EdNipOdb->text() : QString(),
                                                          fields_->OdbiorcaId),
                                 .account = fields_->EdKonto_Odb->Digits(),
                                 .transferDate = EdData->Date()};
    whitelist_ = OrderWhitelistCheck(this).check(order);
    // No answer, or any status other than NotListed, lets the save go on.
    if (!whitelist_ || whitelist_->status != WhitelistStatus::NotListed)
        return true;
    // Paid in split payment, the order already takes the way out the question would offer.
    if (invoiceStorable_ && invoice_->CbMpp->isChecked())
        return true;
    // Only SaveAnyway lets the save proceed. The other two choices return false and leave the
    // dialog open.
    switch (AskAboutUnlisted(order, *whitelist_, this)) {
    case UnlistedChoice::SaveAnyway:
        return true;
    case UnlistedChoice::SplitPayment:
        // Paid in split payment, the order is not saved as it stands: the user completes
        // its VAT amount first.
        if (!TurnOnSplitPayment())
            fields_->EdKwota->setFocus();
        return false;
    case UnlistedChoice::Cancel:
        break;
    }
    return false;
}

void TZwyklyFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is centred on its screen's available area each time it is shown.
    if (QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TZwyklyFrm::EdOperacjaClick()
{
    // The sender line is refilled for the current operation kind.
    EdKonto_Nad->Refill();
    // A cash deposit is paid at the counter: no code to pay it from a phone.
    QrBtn->setEnabled(fields_->EdOperacja->IsTransfer());
}

void TZwyklyFrm::QrBtnClick()
{
    // Split payment is refused before any account checks, with a warning from
    // PaymentQrSplitPaymentRefusal.
    if (invoice_->CbMpp->isChecked()) {
        DM->ShowWarning(PaymentQrSplitPaymentRefusal());
        return;
    }
    const OrdinaryOrderFields &f = *fields_;
    // The recipient account must be present and valid, and focus is sent to it when it is not.
    if (f.EdKonto_Odb->Digits().isEmpty() || !IsValidAccount(f.EdKonto_Odb->text())) {
        DM->ShowWarning(QStringLiteral("Kod QR wymaga prawidłowego numeru rachunku odbiorcy."));
        f.EdKonto_Odb->setFocus();
        return;
    }
    // The recipient's NIP comes from the contractor chosen, when it is a valid one.
    const QString nip = ValidContractorNip(f.OdbiorcaId);
    // The code is built from the current, unsaved field values, with the two title lines joined by
    // PaymentQrTitle.
    TKodQRFrm code({.RecipientNip = nip,
                    .RecipientAccount = f.EdKonto_Odb->Digits(),
                    .RecipientName = f.EdNazwa1_Odb->text(),
                    .Title = PaymentQrTitle(f.EdTytul1->text(), f.EdTytul2->text()),
                    .Amount = f.EdKwota->Value()},
                   this);
    code.ShowCode();
}

void TZwyklyFrm::SzablonBtnClick()
{
    TWybierzSzablonZW chooser(this);
    // When a template is picked, the row is taken from DM's szZwykle dataset.
    if (chooser.ShowChooser())
        ApplyTemplate(DM->szZwykle);
}

void TZwyklyFrm::ApplyTemplate(const Dataset &row)
{
    // The template's contractor ids replace the current ones, so the choosers open on its
    // contractors.
    fields_->NadawcaId = row.value(QStringLiteral("NADAWCAID")).toInt();
    fields_->OdbiorcaId = row.value(QStringLiteral("ODBIORCAID")).toInt();
    fields_->TytulId = row.value(QStringLiteral("TYTULID")).toInt();
    amountOutOfRange_ = QStringLiteral("Kwota szablonu %1 nie mieści się w polu kwoty; wpisz właściwą kwotę.");
    // The scope guard restores the stored-amount wording when the method leaves, whichever way
    // FillFrom exits.
    const auto storedAgain = qScopeGuard([this] { amountOutOfRange_ = StoredAmountOutOfRange; });
    FillFrom(row);
    fields_->EdKonto_Odb->Check();
    // The sender line and the QR button are updated as if the operation kind had just been
    // clicked.
    EdOperacjaClick();
}
