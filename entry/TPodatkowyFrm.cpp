/*
 * Builds the tax transfer editor on RowEditor. TaxOrderFields supplies the authority, payer,
 * account, amount and identifier fields. This window adds the payer's account line, the submission
 * date, the interest calculator button and the save and cancel buttons. The constructor creates
 * the widgets, lays them out and sets the tab order before bindColumns ties them to the row's
 * columns and addChecks adds what saving verifies. OnOpen then fills what a new or a stored row
 * needs and sizes and centres the window.
 */
#include "TPodatkowyFrm.h"

#include "AccountEdit.h"
#include "DateValue.h"
#include "ErrorReport.h"
#include "FDM.h"
#include "FormParts.h"
#include "FOdsetkiTbl.h"
#include "Identifiers.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "NullableDateEdit.h"
#include "OperationKind.h"
#include "SenderAccountLine.h"
#include "TaxPeriod.h"
#include "Typy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

// A new row gets today's date in DATA_WPR, and its key comes from DM->NewId over the same list.
// Reopen runs after each store.
TPodatkowyFrm::TPodatkowyFrm(Dataset &list, std::function<void(qint32 id)> reopen, QWidget *parent)
    : RowEditor({.objectName = "TPodatkowyFrm",
                 .caption = QStringLiteral("Podatkowy"),
                 .dataset = &list,
                 .keyField = QStringLiteral("PRZELEWID"),
                 .newId = [&list] { return DM->NewId(list); },
                 .onNew = [](Dataset &rows) { rows.setValue(QStringLiteral("DATA_WPR"), QDate::currentDate()); },
                 .afterStore = std::move(reopen),
                 .gone = OrderGone},
                parent)
{

    // Passing false makes the kind "(inny)" leave the recipient account as typed instead of
    // putting in the authority's PIT account.
    fields_ = new TaxOrderFields(this, false);
    CalcBtn = Named(new QToolButton(this), "CalcBtn");
    CalcBtn->setText(QStringLiteral("%"));
    CalcBtn->setToolTip(QStringLiteral("Kalkulator odsetek"));
    // Pressing it must not leave the amount: that would refill the line under it.
    CalcBtn->setFocusPolicy(Qt::NoFocus);
    // The line gets the operation kind and the amount because for a deposit it shows the amount in
    // words rather than an account.
    EdKonto_Nad = new SenderAccountLine(fields_->EdOperacja, fields_->EdKwota, this);
    // A payer chosen from the contractors brings an account, which is remembered and shown at once
    // in place of what the line held.
    fields_->OnPayerAccount([this](const QString &account) {
        EdKonto_Nad->SetRemembered(account);
        EdKonto_Nad->ShowRemembered();
    });
    EdData = Named(new NullableDateEdit(this), "EdData");
    PostBtn = Named(new QPushButton(QStringLiteral("&Zapisz"), this), "PostBtn");
    PostBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("&Anuluj"), this), "CancelBtn");
    CancelBtn->setAutoDefault(false);

    // Layout and tab order come before binding, because the OnOpen handler that bindColumns
    // registers sizes the window from this layout.
    buildLayout();
    setFocusOrder();

    ConnectGuarded(PostBtn, &QPushButton::clicked, static_cast<RowEditor *>(this), &RowEditor::PostBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(CalcBtn, &QToolButton::clicked, this, &TPodatkowyFrm::CalcBtnClick);

    bindColumns();
    addChecks();
    SetFirstField(fields_->EdNazwa1_Odb, false);
}

void TPodatkowyFrm::bindColumns()
{
    // BindTo gives a new row "P" as its kind of account.
    fields_->BindTo(*this, QStringLiteral("P"));
    // The stored value comes from StoredAccount rather than the line's text, since the same line
    // shows the amount in words for a deposit.
    Bind(QStringLiteral("KONTO_NAD"), [this] { return QVariant(EdKonto_Nad->StoredAccount()); },
         [this](const QVariant &value) { EdKonto_Nad->SetRemembered(value.toString()); });
    Bind(QStringLiteral("DATA_PRZEK"),
         [this] {
             // An empty or unreadable date is stored as DateValue::zeroDate, not as null.
             const QDate date = EdData->Date();
             return QVariant(date.isValid() ? date : DateValue::zeroDate());
         },
         [this](const QVariant &date) {
             // The stored value may arrive as a QDateTime or as a QDate; either way only the date
             // part reaches the field.
             EdData->SetDate(date.metaType().id() == QMetaType::QDateTime ? date.toDateTime().date() : date.toDate());
         });
    OnOpen([this](bool isNew) {
        // A new order starts with an empty payer line and the month before today as its period. A
        // stored order refills the payer line from its remembered account. It also reloads the
        // stored authority's accounts, so a later change of kind fills the account from them, and
        // rechecks the recipient account.
        if (isNew) {
            EdKonto_Nad->clear();
            fields_->EdOkres->setText(PreviousMonthPeriod(QDate::currentDate()));
        } else {
            EdKonto_Nad->Refill();
            TUrzad authority;
            authority.Load(fields_->UrzadId);
            fields_->accounts = AuthorityAccounts::Of(authority);
            fields_->EdKonto_Odb->Check();
        }
        // Sizing comes after the fields are filled, and the window is then centred on the
        // available area of its screen.
        adjustSize();
        if (const QScreen *desktop = screen())
            move(desktop->availableGeometry().center() - rect().center());
    });
}

void TPodatkowyFrm::addChecks()
{
    const TaxOrderFields &f = *fields_;
    RequireLine(f.EdNazwa1_Odb, QStringLiteral("Nazwa organu podatkowego musi być podana."));
    // A blank identifier is told as missing where the form asks for it.
    AddCheck([&f] { return !IsBlank(f.EdNIP) && f.MicroAccountMissing(); }, TaxOrderFields::MicroAccountMissingMessage,
             f.EdNIP);
    // Digits() counts only digits, so a line holding only separators counts as empty. The validity
    // check after it runs only when digits exist, so an empty account gives one message, not two.
    AddCheck([&f] { return f.EdKonto_Odb->Digits().isEmpty(); },
             QStringLiteral("Numer rachunku bankowego organu podatkowego musi być podany."), f.EdKonto_Odb);
    AddCheck([&f] { return !f.EdKonto_Odb->Digits().isEmpty() && !IsValidAccount(f.EdKonto_Odb->text()); },
             QStringLiteral("Numer rachunku bankowego organu podatkowego jest nieprawidłowy."), nullptr);
    // Money() is zero, so a zero amount counts as missing.
    AddCheck([&f] { return f.EdKwota->Value() == Money(); }, QStringLiteral("Kwota musi być podana."), f.EdKwota);
    AddCheck([this] { return EdKonto_Nad->LacksAccount(); },
             QStringLiteral("Numer rachunku bankowego zobowiązanego musi być podany."), EdKonto_Nad);
    // The payer's account is tested for validity only for a transfer and only when LacksAccount
    // reports that one is present.
    AddCheck([this] {
        return fields_->EdOperacja->IsTransfer() && !EdKonto_Nad->LacksAccount() && !IsValidAccount(EdKonto_Nad->text());
    }, QStringLiteral("Numer rachunku bankowego zobowiązanego jest nieprawidłowy."), nullptr);
    RequireLine(f.EdNazwa1_Nad, QStringLiteral("Nazwa zobowiązanego musi być podana."));
    // A bank refuses a tax transfer whose tags lack the identifier or the symbol.
    RequireLine(f.EdNIP, QStringLiteral("NIP lub identyfikator uzupełniający musi być podany."));
    // The period is checked by IsTaxPeriodValid, and the symbol only for being blank once trimmed.
    AddCheck([&f] { return !IsTaxPeriodValid(f.EdOkres->text()); }, QStringLiteral("Podany okres jest nieprawidłowy."),
             f.EdOkres);
    AddCheck([&f] { return f.EdSymbol->currentText().trimmed().isEmpty(); },
             QStringLiteral("Symbol formularza lub płatności musi być podany."), f.EdSymbol);
    // Something typed that is no date must not be stored as "no date".
    AddCheck([this] { return EdData->HasInvalidText(); }, QStringLiteral("Nieprawidłowa data."), EdData);
}

void TPodatkowyFrm::buildLayout()
{
    // Each name line is at least 44 average characters wide, so a full name line is visible
    // without scrolling.
    for (QLineEdit *name : {fields_->EdNazwa1_Odb, fields_->EdNazwa2_Odb, fields_->EdNazwa1_Nad, fields_->EdNazwa2_Nad})
        name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 44);

    // One column of rows; each Add call advances row past the rows it used.
    auto *fields = new QGridLayout;
    int row = 0;
    fields_->AddRecipientRows(fields, row);
    fields->addWidget(Caption(QStringLiteral("Numer rachunku bankowego organu podatkowego"), fields_->EdKonto_Odb, this),
                      row++, 0);
    fields->addLayout(fields_->AccountRow(), row++, 0);
    // The calculator button is appended after the widgets AmountRow already holds, so it sits at
    // the row's right end.
    QBoxLayout *amountRow = fields_->AmountRow();
    amountRow->addWidget(CalcBtn);
    fields->addLayout(amountRow, row++, 0);
    fields->addWidget(Caption(QStringLiteral("Numer rachunku bankowego zobowiązanego (przelew) / kwota słownie (wpłata)"),
                              EdKonto_Nad, this),
                      row++, 0);
    fields->addWidget(EdKonto_Nad, row++, 0);
    fields_->AddPayerRows(fields, row);
    // IdentifierGrid fills rows 0 to 3. The submission date takes rows 4 and 5 of its first
    // column, below the shared fields.
    QGridLayout *identifier = fields_->IdentifierGrid();
    identifier->addWidget(Caption(QStringLiteral("Data złożenia"), EdData, this), 4, 0);
    identifier->addWidget(EdData, 5, 0);
    fields->addLayout(identifier, row++, 0, 1, 2);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(PostBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // A fixed size constraint keeps the window at its layout's size, so adjustSize in OnOpen
    // decides it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPodatkowyFrm::setFocusOrder()
{
    const TaxOrderFields &f = *fields_;
    // The two radio buttons inside the operation kind are reached by object name, so Tab steps
    // through each choice in turn.
    QWidget *deposit = f.EdOperacja->findChild<QWidget *>(QStringLiteral("Wplata"));
    QWidget *transfer = f.EdOperacja->findChild<QWidget *>(QStringLiteral("Przelew"));
    const QList<QWidget *> order{f.EdNazwa1_Odb, f.EdNazwa2_Odb, f.EdKonto_Odb, f.EdRodzajRach, f.EdMikrorachunek,
                                 deposit, transfer, f.EdKwota, EdKonto_Nad, f.EdNazwa1_Nad, f.EdNazwa2_Nad, f.EdNIP,
                                 f.EdTyp, f.EdOkres, f.EdSymbol, f.EdIdentyfZobow, EdData, PostBtn, CancelBtn};
    // Each widget is chained to the one before it, so the list's order is the Tab order.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TPodatkowyFrm::CalcBtnClick()
{
    TOdsetkiTbl calculator(this);
    // A false result means the calculator was closed without a choice, and the amount stays as it
    // was.
    if (!calculator.ShowForTransfer())
        return;
    const Money total = calculator.ChosenTotal();
    // SetValue refuses a total above MoneyEdit::Maximum(). The warning then shows both numbers
    // grouped, and the amount is left unchanged.
    if (!fields_->EdKwota->SetValue(total)) {
        DM->ShowWarning(QStringLiteral("Wyliczona kwota %1 przekracza największą kwotę przelewu (%2).\n"
                                       "Kwota przelewu nie została zmieniona.")
                            .arg(MoneyEdit::Grouped(total), MoneyEdit::Grouped(MoneyEdit::Maximum())));
        return;
    }
    // A deposit's line shows the amount in words: it must follow the new amount at once.
    if (!fields_->EdOperacja->IsTransfer())
        EdKonto_Nad->Refill();
}
