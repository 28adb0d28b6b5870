/*
 * Builds the dialog that edits one tax transfer template: a template name, the shared tax order
 * fields of TaxOrderFields and the payer's own account. The constructor creates the widgets, lays
 * them out, fixes the tab order, and only then binds the columns and registers the checks run
 * before a store, since both refer to widgets that must already exist. A store goes through
 * RowEditor with a new id from DM->NewId and then reopens the contractor's tax templates on the
 * stored id.
 */
#include "TSzablonPodatFrm.h"

#include "AccountEdit.h"
#include "ErrorReport.h"
#include "FDM.h"
#include "FormParts.h"
#include "Identifiers.h"
#include "MoneyEdit.h"
#include "OperationKind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty account passes: only a field that holds digits and whose text fails IsValidAccount is
// reported, so both account fields may stay blank on a template.
bool invalidAccount(const AccountEdit *account)
{
    return !account->Digits().isEmpty() && !IsValidAccount(account->text());
}

}

TSzablonPodatFrm::TSzablonPodatFrm(qint32 contractorId, QWidget *parent)
    : RowEditor({.objectName = "TSzablonPodatFrm",
                 .caption = QStringLiteral("Przelew podatkowy - szablon"),
                 .dataset = &DM->szPodatkowe,
                 .keyField = QStringLiteral("PRZELEWID"),
                 .newId = [] { return DM->NewId(DM->szPodatkowe); },
                 .afterStore = [this](qint32 id) { DM->ReopenTaxTemplates(KontrahId, id); },
                 .gone = TemplateGone},
                parent)
{

    EdNazwa = Named(new QLineEdit(this), "EdNazwa");
    EdNazwa->setMaxLength(50);
    // The true argument is otherKindGivesPit, so on a template the "(inny)" account kind still
    // takes the chosen authority's PIT account.
    fields_ = new TaxOrderFields(this, true);
    EdKonto_Nad = Named(new AccountEdit(this), "EdKonto_Nad");
    // A deposit keeps the payer account the field shows: that is what it stores.
    fields_->OnPayerAccount([this](const QString &account) {
        if (fields_->EdOperacja->IsTransfer()) {
            EdKonto_Nad->SetDigits(account);
            // Check runs only after the digits were replaced, so the copied account is validated
            // at once.
            EdKonto_Nad->Check();
        }
    });
    PostBtn = Named(new QPushButton(QStringLiteral("&Zapisz"), this), "PostBtn");
    PostBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("&Anuluj"), this), "CancelBtn");
    // Enter posts the template, and Cancel does not become the default button when it takes focus.
    CancelBtn->setAutoDefault(false);

    // The layout only places the widgets created above; the tab order set next overrides the order
    // in which they were added.
    buildLayout();

    const TaxOrderFields &f = *fields_;
    // The two radio buttons of OperationKind are looked up by object name so the tab chain can
    // step through each of them.
    QWidget *deposit = f.EdOperacja->findChild<QWidget *>(QStringLiteral("Wplata"));
    QWidget *transfer = f.EdOperacja->findChild<QWidget *>(QStringLiteral("Przelew"));
    const QList<QWidget *> order{EdNazwa, f.EdNazwa1_Odb, f.EdNazwa2_Odb, deposit, transfer, f.EdKwota,
                                 f.EdKonto_Odb, f.EdRodzajRach, f.EdMikrorachunek, f.EdNazwa1_Nad, f.EdNazwa2_Nad,
                                 f.EdNIP, f.EdTyp, f.EdOkres, f.EdSymbol, f.EdIdentyfZobow, EdKonto_Nad, PostBtn, CancelBtn};
    // Links each widget to the next, so Tab runs from the template name down to Cancel in the
    // listed order.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The cast selects RowEditor's PostBtnClick as the slot; Cancel only rejects the dialog and
    // stores nothing.
    ConnectGuarded(PostBtn, &QPushButton::clicked, static_cast<RowEditor *>(this), &RowEditor::PostBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    bindColumns(contractorId);
    SetFirstField(EdNazwa, true);
    RequireLine(EdNazwa, QStringLiteral("Nazwa szablonu musi być podana."));
    // Blocks a store when a micro-account is asked for but the identifier yields none; EdNIP is
    // passed along with this check, while the account checks pass none.
    AddCheck([this] { return fields_->MicroAccountMissing(); }, TaxOrderFields::MicroAccountMissingMessage,
             fields_->EdNIP);
    AddCheck([this] { return invalidAccount(fields_->EdKonto_Odb); },
             QStringLiteral("Numer rachunku organu podatkowego jest nieprawidłowy."), nullptr);
    AddCheck([this] { return invalidAccount(EdKonto_Nad); },
             QStringLiteral("Numer rachunku zobowiązanego jest nieprawidłowy."), nullptr);
}

// KONTRAHID is loaded into and stored from KontrahId, and contractorId is the value a new row
// starts with, so a new template is tied to the contractor passed to the constructor.
void TSzablonPodatFrm::bindColumns(qint32 contractorId)
{
    Bind(QStringLiteral("KONTRAHID"), [this] { return QVariant(KontrahId); },
         [this](const QVariant &value) { KontrahId = value.toInt(); }, contractorId);
    BindLine(EdNazwa, QStringLiteral("NAZWA"));
    // OtherAccountKind ("I") is the account kind a new template starts with.
    fields_->BindTo(*this, OtherAccountKind);
    // The field carries the account mask, so a deposit shows the stored account too,
    // not the amount in words, and stores what it shows.
    Bind(QStringLiteral("KONTO_NAD"), [this] { return QVariant(EdKonto_Nad->Digits()); },
         [this](const QVariant &value) { EdKonto_Nad->SetDigits(value.toString()); });
    // BindTo loads NADAWCAID into NadawcaId but does not store it; it is written here on save, so
    // a payer picked with the chooser is kept.
    WriteOnSave(QStringLiteral("NADAWCAID"), [this] { return QVariant(fields_->NadawcaId); });
    // Opening a stored template validates both account fields once, so a stored bad number is
    // flagged straight away; a new template skips this.
    OnOpen([this](bool isNew) {
        if (isNew)
            return;
        fields_->EdKonto_Odb->Check();
        EdKonto_Nad->Check();
    });
}

// Sets each name line to a minimum of 44 average characters, then stacks the caption and field
// rows in the first grid column, with the identifier grid spanning two columns. The row counter is
// passed by reference so that the TaxOrderFields helpers advance it.
void TSzablonPodatFrm::buildLayout()
{
    for (QLineEdit *name : {EdNazwa, static_cast<QLineEdit *>(fields_->EdNazwa1_Odb),
                            static_cast<QLineEdit *>(fields_->EdNazwa2_Odb), static_cast<QLineEdit *>(fields_->EdNazwa1_Nad),
                            static_cast<QLineEdit *>(fields_->EdNazwa2_Nad)})
        name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 44);

    auto *fields = new QGridLayout;
    int row = 0;
    fields->addWidget(Caption(QStringLiteral("&Nazwa szablonu (identyfikator)"), EdNazwa, this), row++, 0);
    fields->addWidget(EdNazwa, row++, 0);
    fields_->AddRecipientRows(fields, row);
    fields->addLayout(fields_->AmountRow(), row++, 0);
    fields->addWidget(Caption(QStringLiteral("Numer rachunku bankowego organu podatkowego"), fields_->EdKonto_Odb, this),
                      row++, 0);
    fields->addLayout(fields_->AccountRow(), row++, 0);
    fields_->AddPayerRows(fields, row);
    fields->addLayout(fields_->IdentifierGrid(), row++, 0, 1, 2);
    fields->addWidget(Caption(QStringLiteral("Numer rachunku zobowiązanego"), EdKonto_Nad, this), row++, 0);
    fields->addWidget(EdKonto_Nad, row++, 0);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(PostBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The dialog stays at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
