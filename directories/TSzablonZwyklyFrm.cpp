/*
 * Builds the editor of one ordinary transfer template in DM->szZwykle: a template name, an
 * OrdinaryOrderFields set with its four captions, and the sender's account. The widgets go into
 * the Form() area of DirectoryEditor; then the tab chain, the column bindings and the checks
 * before a store are set up in turn, and after a store the template list is reopened.
 */
#include "TSzablonZwyklyFrm.h"

#include "AccountEdit.h"
#include "FDM.h"
#include "FormParts.h"
#include "Identifiers.h"
#include "NameLine.h"
#include "OperationKind.h"
#include "OrdinaryOrderFields.h"

#include <QGridLayout>

TSzablonZwyklyFrm::TSzablonZwyklyFrm(QWidget *parent)
    : DirectoryEditor({.objectName = "TSzablonZwyklyFrm",
                       .caption = QStringLiteral("Przelew zwykły - szablon"),
                       .dataset = &DM->szZwykle,
                       .keyField = QStringLiteral("PRZELEWID"),
                       .newId = [] { return DM->NewId(DM->szZwykle); },
                       .afterStore = DM->ReopenOf(DM->szZwykle),
                       .gone = TemplateGone},
                      parent)
{
    QWidget *form = Form();
    EdNazwa = Named(new NameLine(form), "EdNazwa");
    fields_ = new OrdinaryOrderFields(
        form, {QStringLiteral("Nazwa &odbiorcy"), QStringLiteral("Numer &rachunku odbiorcy"),
               QStringLiteral("Numer rachunku zleceniodawcy"), QStringLiteral("&Tytuł zapłaty")});
    EdKonto_Nad = Named(new AccountEdit(form), "EdKonto_Nad");
    // The callback receives an account chosen for the sender. Check runs whether or not the digits
    // were replaced, so the account a deposit keeps is validated as well.
    fields_->SetSenderField(EdKonto_Nad, [this](const QString &account) {
        // A deposit keeps the sender's account as it was.
        if (fields_->EdOperacja->IsTransfer())
            EdKonto_Nad->SetDigits(account);
        EdKonto_Nad->Check();
    });

    auto *layout = new QGridLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // The caption spans both grid columns, and the field itself sits in the first.
    layout->addWidget(Caption(QStringLiteral("&Nazwa szablonu (identyfikator)"), EdNazwa, form), row++, 0, 1, 2);
    layout->addWidget(EdNazwa, row++, 0);
    fields_->AddRows(layout, row);

    // The tab chain starts at the template name and then follows the order of the fields' own
    // FocusChain.
    QWidget *previous = EdNazwa;
    for (QWidget *field : fields_->FocusChain()) {
        setTabOrder(previous, field);
        previous = field;
    }

    SetNameField(EdNazwa);
    // Binds an id column to the given member of fields_ by reference: the column is loaded into
    // the member and stored from it, and a new row starts at 0.
    const auto identifier = [this](const QString &column, qint32 &remembered) {
        Bind(column, [&remembered] { return QVariant(remembered); },
             [&remembered](const QVariant &value) { remembered = value.toInt(); }, 0);
    };
    identifier(QStringLiteral("ODBIORCAID"), fields_->OdbiorcaId);
    identifier(QStringLiteral("NADAWCAID"), fields_->NadawcaId);
    identifier(QStringLiteral("TYTULID"), fields_->TytulId);
    BindLine(EdNazwa, QStringLiteral("NAZWA"));
    BindLine(fields_->EdNazwa1_Odb, QStringLiteral("NAZWA1_ODB"));
    BindLine(fields_->EdNazwa2_Odb, QStringLiteral("NAZWA2_ODB"));
    BindAccount(fields_->EdKonto_Odb, QStringLiteral("KONTO_ODB"));
    OperationKind *kind = fields_->EdOperacja;
    // PRZELEW stores OperationKind's code for a transfer or a deposit, and a new template starts
    // as a transfer.
    Bind(QStringLiteral("PRZELEW"), [kind] { return QVariant(OperationKind::Code(kind->IsTransfer())); },
         [kind](const QVariant &value) { kind->SetTransfer(OperationKind::IsTransferCode(value)); },
         OperationKind::Code(true));
    BindAmount(fields_->EdKwota, QStringLiteral("KWOTA"));
    BindAccount(EdKonto_Nad, QStringLiteral("KONTO_NAD"));
    BindLine(fields_->EdNazwa1_Nad, QStringLiteral("NAZWA1_NAD"));
    BindLine(fields_->EdNazwa2_Nad, QStringLiteral("NAZWA2_NAD"));
    BindLine(fields_->EdTytul1, QStringLiteral("TYTUL1_ZAPL"));
    BindLine(fields_->EdTytul2, QStringLiteral("TYTUL2_ZAPL"));

    RequireLine(EdNazwa, QStringLiteral("Nazwa szablonu musi być podana."));
    AccountEdit *recipientAccount = fields_->EdKonto_Odb;
    // Unlike the tax template's checks, these test the account text without first letting an empty
    // field pass.
    AddCheck([recipientAccount] { return !IsValidAccount(recipientAccount->text()); },
             QStringLiteral("Numer rachunku odbiorcy jest nieprawidłowy."), nullptr);
    AddCheck([this] { return !IsValidAccount(EdKonto_Nad->text()); },
             QStringLiteral("Numer rachunku zleceniodawcy jest nieprawidłowy."), nullptr);
}

