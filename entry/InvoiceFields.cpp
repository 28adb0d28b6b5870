/*
 * Builds the invoice fields an ordinary order carries, places them in the window's grid and
 * switches them on or off as one group. The constructor creates the five fields as children of the
 * form and ties leaving the KSeF number to the title's second line. AddRows lays them out, and
 * FocusChain lists them. SetStorable walks that same list, so a field shown by AddRows but left
 * out of FocusChain would stay enabled.
 */
#include "InvoiceFields.h"

#include "FieldLeave.h"
#include "FormParts.h"
#include "MoneyEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

InvoiceFields::InvoiceFields(QWidget *form, QLineEdit *titleSecondLine) : QObject(form), form_(form)
{
    EdNrKsef = Named(new QLineEdit(form), "EdNrKsef");
    EdNrKsef->setMaxLength(36);
    CbMpp = Named(new QCheckBox(QStringLiteral("&Mechanizm podzielonej płatności"), form), "CbMpp");
    EdKwotaVat = Named(new MoneyEdit(form), "EdKwotaVat");
    EdNipOdb = Named(new QLineEdit(form), "EdNipOdb");
    EdNipOdb->setMaxLength(13);
    EdNrFaktury = Named(new QLineEdit(form), "EdNrFaktury");
    EdNrFaktury->setMaxLength(256);

    // The number names the invoice in the title, where the bank shows it to the supplier.
    OnFieldLeave(EdNrKsef, [this, titleSecondLine] {
        const QString number = EdNrKsef->text().trimmed();
        if (!number.isEmpty())
            titleSecondLine->setText(number);
    });
}

void InvoiceFields::AddRows(QGridLayout *grid, int &row) const
{
    grid->addWidget(Caption(QStringLiteral("Numer KSeF"), EdNrKsef, form_), row++, 0, 1, 2);
    grid->addWidget(EdNrKsef, row++, 0);
    grid->addWidget(CbMpp, row++, 0);
    // The VAT amount and the supplier's NIP sit side by side in a nested grid, with the invoice
    // number spanning both columns below them. The whole nested grid takes a single row of column
    // 0.
    auto *split = new QGridLayout;
    split->addWidget(Caption(QStringLiteral("Kwota VAT"), EdKwotaVat, form_), 0, 0);
    split->addWidget(Caption(QStringLiteral("NIP dostawcy"), EdNipOdb, form_), 0, 1);
    split->addWidget(EdKwotaVat, 1, 0);
    split->addWidget(EdNipOdb, 1, 1);
    split->addWidget(Caption(QStringLiteral("Numer faktury"), EdNrFaktury, form_), 2, 0, 1, 2);
    split->addWidget(EdNrFaktury, 3, 0, 1, 2);
    grid->addLayout(split, row++, 0);
}

QList<QWidget *> InvoiceFields::FocusChain() const
{
    return {EdNrKsef, CbMpp, EdKwotaVat, EdNipOdb, EdNrFaktury};
}

void InvoiceFields::SetStorable(bool storable)
{
    // The tooltip says why a field is off. With storable true, the empty string removes it.
    for (QWidget *field : FocusChain()) {
        field->setEnabled(storable);
        field->setToolTip(storable ? QString()
                                   : QStringLiteral("Baza danych nie ma jeszcze pól faktury: doda je najbliższe "
                                                    "uruchomienie programu przez właściciela bazy."));
    }
}
