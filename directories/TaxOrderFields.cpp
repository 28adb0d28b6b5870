/*
 * Owns the fields shared by tax transfer windows and the rules that keep the recipient account in
 * step with them. The constructor creates the widgets on the given window and wires the chooser
 * buttons and the user-only change signals. The layout helpers hand rows and sub-layouts to the
 * window, and BindTo ties the fields to an editor's columns. Choosing an authority, changing the
 * kind or identifier type, ticking the micro-account box or typing the identifier each ends in
 * applyAccount or followIdentifier, which recompute the recipient account from the stored
 * authority accounts, the kind, the check and the identifier.
 */
#include "TaxOrderFields.h"

#include "AccountEdit.h"
#include "Choices.h"
#include "ErrorReport.h"
#include "FormParts.h"
#include "IdentifierFill.h"
#include "LengthCounter.h"
#include "MoneyEdit.h"
#include "OperationKind.h"
#include "RowEditor.h"
#include "TaxMicroAccount.h"
#include "TWybierzAdresatFrm.h"
#include "TWybierzUrzadFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// The same text serves as the identifier's caption and is passed to FillIdentifier.
const QString IdentifierCaption = QStringLiteral("NIP lub identyfikator uzupełniający");

}

// The window is the QObject parent, and every widget is created as its child, so the layout
// helpers can place them anywhere in that window.
TaxOrderFields::TaxOrderFields(QWidget *window, bool otherKindGivesPit)
    : QObject(window), window_(window), otherKindGivesPit_(otherKindGivesPit)
{
    EdNazwa1_Odb = Named(new NameLine(window), "EdNazwa1_Odb");
    EdNazwa2_Odb = Named(new NameLine(window), "EdNazwa2_Odb");
    lbNazwa1_Odb = Named(new LengthCounter(EdNazwa1_Odb, window), "lbNazwa1_Odb");
    lbNazwa2_Odb = Named(new LengthCounter(EdNazwa2_Odb, window), "lbNazwa2_Odb");
    EdKonto_Odb = Named(new AccountEdit(window), "EdKonto_Odb");
    EdRodzajRach = NewAccountKindList(window);
    EdMikrorachunek = Named(new QCheckBox(QStringLiteral("Mikrorachunek podatkowy"), window), "EdMikrorachunek");
    EdOperacja = new OperationKind(window);
    EdKwota = Named(new MoneyEdit(window), "EdKwota");
    EdNazwa1_Nad = Named(new NameLine(window), "EdNazwa1_Nad");
    EdNazwa2_Nad = Named(new NameLine(window), "EdNazwa2_Nad");
    lbNazwa1_Nad = Named(new LengthCounter(EdNazwa1_Nad, window), "lbNazwa1_Nad");
    lbNazwa2_Nad = Named(new LengthCounter(EdNazwa2_Nad, window), "lbNazwa2_Nad");
    EdNIP = Named(new QLineEdit(window), "EdNIP");
    EdNIP->setMaxLength(14);
    EdTyp = NewIdentifierTypeList(window);
    EdOkres = new PeriodLine(window);
    EdSymbol = NewFormSymbolList(window);
    EdIdentyfZobow = NewObligationLine(window);

    // Both recipient name lines open the authority chooser, and both payer name lines open the
    // payer chooser.
    for (NameLine *line : {EdNazwa1_Odb, EdNazwa2_Odb}) {
        line->AddChooserButton();
        ConnectGuarded(line, &NameLine::chooserClicked, this, &TaxOrderFields::UrzadButtonClick);
    }
    for (NameLine *line : {EdNazwa1_Nad, EdNazwa2_Nad}) {
        line->AddChooserButton();
        ConnectGuarded(line, &NameLine::chooserClicked, this, &TaxOrderFields::NadawcaButtonClick);
    }
    // The user's choice only: filling the lists when a window opens must not touch the fields.
    ConnectGuarded(EdRodzajRach, &QComboBox::activated, this, &TaxOrderFields::EdRodzajRachChange);
    ConnectGuarded(EdTyp, &QComboBox::activated, this, &TaxOrderFields::EdTypChange);
    ConnectGuarded(EdMikrorachunek, &QCheckBox::clicked, this, &TaxOrderFields::EdMikrorachunekClick);
    // textEdited reports typing only, which is why EdTypChange calls followIdentifier itself after
    // filling the field.
    ConnectGuarded(EdNIP, &QLineEdit::textEdited, this, &TaxOrderFields::EdNIPEdited);
}

// Keeps a single callback for a chosen payer's account: a later call replaces it, and with none
// set the account is dropped.
void TaxOrderFields::OnPayerAccount(std::function<void(const QString &account)> takeAccount)
{
    takePayerAccount_ = std::move(takeAccount);
}

// Adds a caption row and two field rows, each with its counter in column 1, so row advances by
// three.
void TaxOrderFields::AddRecipientRows(QGridLayout *grid, int &row) const
{
    grid->addWidget(Caption(QStringLiteral("Nazwa organu podatkowego"), EdNazwa1_Odb, window_), row++, 0);
    grid->addWidget(EdNazwa1_Odb, row, 0);
    grid->addWidget(lbNazwa1_Odb, row++, 1);
    grid->addWidget(EdNazwa2_Odb, row, 0);
    grid->addWidget(lbNazwa2_Odb, row++, 1);
}

// Like AddRecipientRows, this advances row by three.
void TaxOrderFields::AddPayerRows(QGridLayout *grid, int &row) const
{
    grid->addWidget(Caption(QStringLiteral("Nazwa i adres zobowiązanego"), EdNazwa1_Nad, window_), row++, 0);
    grid->addWidget(EdNazwa1_Nad, row, 0);
    grid->addWidget(lbNazwa1_Nad, row++, 1);
    grid->addWidget(EdNazwa2_Nad, row, 0);
    grid->addWidget(lbNazwa2_Nad, row++, 1);
}

// The account field takes all the stretch of the row.
QBoxLayout *TaxOrderFields::AccountRow() const
{
    auto *accountRow = new QHBoxLayout;
    accountRow->addWidget(EdKonto_Odb, 1);
    accountRow->addWidget(Caption(QStringLiteral("Rodzaj rachunku"), EdRodzajRach, window_));
    accountRow->addWidget(EdRodzajRach);
    accountRow->addWidget(EdMikrorachunek);
    return accountRow;
}

QBoxLayout *TaxOrderFields::AmountRow() const
{
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(EdOperacja);
    amountRow->addStretch();
    amountRow->addWidget(Caption(QStringLiteral("&Kwota"), EdKwota, window_));
    amountRow->addWidget(EdKwota);
    return amountRow;
}

// The identifier, type and period captions and fields sit above the symbol and obligation line,
// and the obligation line spans the last two columns.
QGridLayout *TaxOrderFields::IdentifierGrid() const
{
    auto *identifier = new QGridLayout;
    identifier->addWidget(Caption(IdentifierCaption, EdNIP, window_), 0, 0);
    identifier->addWidget(EdNIP, 1, 0);
    identifier->addWidget(Caption(QStringLiteral("Typ &identyfikatora"), EdTyp, window_), 0, 1);
    identifier->addWidget(EdTyp, 1, 1);
    identifier->addWidget(Caption(QStringLiteral("Okres"), EdOkres, window_), 0, 2);
    identifier->addWidget(EdOkres, 1, 2);
    identifier->addWidget(Caption(QStringLiteral("&Symbol formularza lub płatności"), EdSymbol, window_), 2, 0);
    identifier->addWidget(EdSymbol, 3, 0);
    identifier->addWidget(Caption(QStringLiteral("Identyfikacja zobowiązania"), EdIdentyfZobow, window_), 2, 1, 1, 2);
    identifier->addWidget(EdIdentyfZobow, 3, 1, 1, 2);
    return identifier;
}

// Binds every tax column to the editor. UrzadId is loaded and stored, but NadawcaId is only
// loaded, so the editor decides how to store it. newAccountKind and NipType are the kind and
// identifier type a new row starts with, and a new row starts as a transfer.
void TaxOrderFields::BindTo(RowEditor &editor, const QString &newAccountKind)
{
    // Passing written as false gives a null getter, so the column is loaded into the member but
    // not stored by this binding.
    const auto identifier = [&editor](const QString &column, qint32 &remembered, bool written) {
        editor.Bind(column, written ? std::function<QVariant()>([&remembered] { return QVariant(remembered); }) : nullptr,
                    [&remembered](const QVariant &value) { remembered = value.toInt(); }, 0);
    };
    identifier(QStringLiteral("ODBIORCAID"), UrzadId, true);
    identifier(QStringLiteral("NADAWCAID"), NadawcaId, false);
    editor.BindLine(EdNazwa1_Odb, QStringLiteral("NAZWA1_ODB"));
    editor.BindLine(EdNazwa2_Odb, QStringLiteral("NAZWA2_ODB"));
    editor.Bind(QStringLiteral("KONTO_ODB"), [this] { return QVariant(EdKonto_Odb->Digits()); },
                [this](const QVariant &value) { EdKonto_Odb->SetDigits(value.toString()); });
    editor.BindAmount(EdKwota, QStringLiteral("KWOTA"));
    editor.BindLine(EdNazwa1_Nad, QStringLiteral("NAZWA1_NAD"));
    editor.BindLine(EdNazwa2_Nad, QStringLiteral("NAZWA2_NAD"));
    // A stored identifier is loaded through FillIdentifier, while saving takes the text as shown.
    editor.Bind(QStringLiteral("IDENTYF"), [this] { return QVariant(EdNIP->text()); },
                [this](const QVariant &value) { FillIdentifier(EdNIP, value.toString(), IdentifierCaption); });
    editor.BindLine(EdOkres, QStringLiteral("OKRES"));
    // The symbol is stored as the combo's text, typed or picked, and loading sets the edit text,
    // so a symbol outside the list is kept.
    editor.Bind(QStringLiteral("SYMBOLFORM"), [this] { return QVariant(EdSymbol->currentText()); },
                [this](const QVariant &value) { EdSymbol->setEditText(value.toString()); });
    editor.BindLine(EdIdentyfZobow, QStringLiteral("IDENTYFZOB"));
    // A kind the list does not know stays as stored.
    editor.Bind(QStringLiteral("RODZAJ_RACH"), [this] { return QVariant(SelectedCode(EdRodzajRach)); },
                [this](const QVariant &value) { SelectCode(EdRodzajRach, value.toString()); }, newAccountKind,
                [this] { return !SelectedCode(EdRodzajRach).isEmpty(); });
    editor.Bind(QStringLiteral("TYPIDENTYF"), [this] { return QVariant(SelectedCode(EdTyp)); },
                [this](const QVariant &value) { SelectCode(EdTyp, value.toString()); }, NipType);
    editor.Bind(QStringLiteral("PRZELEW"), [this] { return QVariant(OperationKind::Code(EdOperacja->IsTransfer())); },
                [this](const QVariant &value) { EdOperacja->SetTransfer(OperationKind::IsTransferCode(value)); },
                OperationKind::Code(true));
    // A new row takes the check's default from its kind. A stored row is ticked only when its kind
    // allows a micro-account and the stored account equals the micro-account its identifier gives,
    // as for a PIT row whose account is TaxMicroAccount of its NIP. Both cases clear the blank
    // hint.
    editor.OnOpen([this](bool isNew) {
        if (isNew) {
            defaultMicroAccountCheck();
        } else {
            // The check shows what the stored account is; opening a row never changes its account.
            const QString micro = microAccount();
            EdMikrorachunek->setEnabled(microAccountKind());
            EdMikrorachunek->setChecked(microAccountKind() && !micro.isEmpty() && EdKonto_Odb->Digits() == micro);
        }
        EdKonto_Odb->SetBlankHint(QString());
    });
}

void TaxOrderFields::UrzadButtonClick()
{
    // When the chooser returns nothing, the fields stay as they are.
    const auto chosen = ChooseAgain<TWybierzUrzadFrm>(window_, UrzadId, &TaxAuthorityChoice::URZADID);
    if (!chosen)
        return;
    EdNazwa1_Odb->setText(chosen->NAZWA1);
    EdNazwa2_Odb->setText(chosen->NAZWA2);
    // The chosen authority's accounts are kept for later kind changes, and the account field is
    // then refilled from them.
    accounts = AuthorityAccounts::Of(*chosen);
    applyAccount();
    EdKonto_Odb->Check();
}

void TaxOrderFields::EdRodzajRachChange()
{
    // A new kind first resets the check to that kind's default, so a switch to PCC clears and
    // disables it before the account is recomputed.
    defaultMicroAccountCheck();
    applyAccount();
    EdKonto_Odb->Check();
}

void TaxOrderFields::EdMikrorachunekClick()
{
    applyAccount();
    EdKonto_Odb->Check();
}

void TaxOrderFields::EdNIPEdited()
{
    followIdentifier();
}

// Only the P, C and V kinds may use a micro-account; K and OtherAccountKind may not.
bool TaxOrderFields::microAccountKind() const
{
    const QString kind = SelectedCode(EdRodzajRach);
    return kind == QLatin1String("P") || kind == QLatin1String("C") || kind == QLatin1String("V");
}

// The check is enabled and ticked together for PIT, CIT and VAT, and cleared and disabled for any
// other kind.
void TaxOrderFields::defaultMicroAccountCheck()
{
    EdMikrorachunek->setEnabled(microAccountKind());
    EdMikrorachunek->setChecked(microAccountKind());
}

const QString TaxOrderFields::MicroAccountMissingMessage =
    QStringLiteral("Identyfikator nie jest prawidłowym numerem NIP ani PESEL, więc nie wyznacza mikrorachunku "
                   "podatkowego. Popraw identyfikator albo odznacz „Mikrorachunek podatkowy”, aby zapłacić na "
                   "rachunek urzędu.");

// TaxMicroAccount gets the one-character type code and the identifier text; no selection, or a
// code of any other length, gives an empty string.
QString TaxOrderFields::microAccount() const
{
    const QString type = SelectedCode(EdTyp);
    return type.size() == 1 ? TaxMicroAccount(type.at(0), EdNIP->text()) : QString();
}

// True when a micro-account is asked for but the identifier yields none; both the save check and
// the blank hint rely on it.
bool TaxOrderFields::MicroAccountMissing() const
{
    return microAccountKind() && EdMikrorachunek->isChecked() && microAccount().isEmpty();
}

void TaxOrderFields::applyAccount()
{
    // Paying the office's own account instead would look right and reach the wrong
    // ledger: without a micro-account the account stays empty until the user decides.
    const bool microAsked = microAccountKind() && EdMikrorachunek->isChecked();
    // The hint explains why the field is empty, and it is cleared once a micro-account can be
    // derived.
    EdKonto_Odb->SetBlankHint(MicroAccountMissing() ? MicroAccountMissingMessage : QString());
    // When a micro-account is asked for, the field takes it even if it is empty, overwriting any
    // authority account.
    if (microAsked) {
        EdKonto_Odb->SetDigits(microAccount());
        return;
    }
    // Otherwise the kind picks an account of the last chosen authority, and nullopt leaves the
    // text alone. Before any authority is chosen, accounts holds empty strings, so picking PIT
    // empties the field.
    if (const auto account = accounts.ForKind(SelectedCode(EdRodzajRach), otherKindGivesPit_))
        EdKonto_Odb->SetDigits(*account);
}

void TaxOrderFields::followIdentifier()
{
    // Identifier and type changes matter only while a micro-account is asked for; only then is the
    // account recomputed and checked.
    if (!microAccountKind() || !EdMikrorachunek->isChecked())
        return;
    applyAccount();
    EdKonto_Odb->Check();
}

void TaxOrderFields::NadawcaButtonClick()
{
    const auto chosen = ChooseAgain<TWybierzAdresatFrm>(window_, NadawcaId, &ContractorChoice::ADRESATID);
    if (!chosen)
        return;
    EdNazwa1_Nad->setText(chosen->NAZWA1_NAD);
    EdNazwa2_Nad->setText(chosen->NAZWA2_NAD);
    payer_ = PayerNumbers::Of(*chosen);
    // The payer's account goes only to the window's callback, which decides where it lands.
    if (takePayerAccount_)
        takePayerAccount_(chosen->KONTO);
    // An identifier already present is left alone; an empty one is filled as if the type had just
    // been chosen.
    if (EdNIP->text().isEmpty())
        EdTypChange();
}

// For the NIP, REGON and PESEL types, the identifier is filled with the last chosen payer's
// number, empty included; the document types leave the text as it is. The account then follows the
// new identifier.
void TaxOrderFields::EdTypChange()
{
    if (const auto number = payer_.ForType(SelectedCode(EdTyp)))
        FillIdentifier(EdNIP, *number, IdentifierCaption);
    followIdentifier();
}
