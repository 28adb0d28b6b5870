/*
 * Creates the fields peculiar to a tax order and holds the rules that fill them from a chosen
 * authority or payer. The list factories build coded combo boxes of display text and stored code,
 * and the symbol list and obligation line add upper-casing and length limits. AuthorityAccounts
 * maps an account kind code to one of the authority's accounts, and PayerNumbers maps an
 * identifier type code to one of the payer's numbers. PeriodLine adds a chooser that edits its
 * code in TOkresFrm.
 */
#include "TaxFieldRules.h"

#include "Choices.h"
#include "ErrorReport.h"
#include "Identifiers.h"
#include "ModalSeam.h"
#include "TOkresFrm.h"
#include "Typy.h"
#include "UpperCase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

// A typed symbol takes at most 6 characters; an entry of the list may be longer ("PIT-36L").
class FormSymbolValidator : public QValidator
{
public:
    FormSymbolValidator(const QStringList &entries, QObject *parent) : QValidator(parent), entries_(entries) {}

    // Any input of up to six characters passes, whatever it holds; longer input passes only when
    // it equals a list entry, ignoring case. For example, "PIT-36L" (7) is accepted after "PIT-36"
    // (6), but "PIT-36X" is Invalid and the keystroke is refused.
    State validate(QString &input, int &) const override
    {
        if (input.size() <= TypedLength)
            return Acceptable;
        for (const QString &entry : entries_)
            if (entry.compare(input, Qt::CaseInsensitive) == 0)
                return Acceptable;
        return Invalid;
    }

private:
    static constexpr int TypedLength = 6;
    QStringList entries_;
};

}

void TypeUpperCase(QLineEdit *line)
{
    // textEdited reports user edits only, so the setText below does not re-enter this handler.
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
        const QString upper = UpperCp1250(text);
        // When nothing changes case, the text and cursor are left untouched.
        if (upper == text)
            return;
        // setText moves the cursor to the end, so its position is restored afterwards; this
        // position is correct only while the upper-cased text keeps its length.
        const int cursor = line->cursorPosition();
        line->setText(upper);
        line->setCursorPosition(cursor);
    });
}

QComboBox *NewAccountKindList(QWidget *parent)
{
    // The second value of each pair is the stored code, and "(inny)" stores OtherAccountKind.
    return NewCodedList(parent, "EdRodzajRach",
                     {{QStringLiteral("PIT"), QStringLiteral("P")},
                      {QStringLiteral("VAT"), QStringLiteral("V")},
                      {QStringLiteral("CIT"), QStringLiteral("C")},
                      {QStringLiteral("PCC"), QStringLiteral("K")},
                      {QStringLiteral("(inny)"), OtherAccountKind}});
}

QComboBox *NewIdentifierTypeList(QWidget *parent)
{
    // NIP uses NipType, the one code for which PayerNumbers::ForType strips separators.
    return NewCodedList(parent, "EdTyp",
                     {{QStringLiteral("N - NIP"), NipType},
                      {QStringLiteral("R - REGON"), QStringLiteral("R")},
                      {QStringLiteral("P - PESEL"), QStringLiteral("P")},
                      {QStringLiteral("1 - Dowód osobisty"), QStringLiteral("1")},
                      {QStringLiteral("2 - Paszport"), QStringLiteral("2")},
                      {QStringLiteral("3 - Inny dokument tożsamości"), QStringLiteral("3")}});
}

QComboBox *NewFormSymbolList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("EdSymbol"));
    // The box is editable, so any symbol can be typed; the validator and the upper-casing below
    // act on its line edit.
    list->setEditable(true);
    // A typed symbol is what is stored; it never becomes an entry of the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    const QStringList entries{QStringLiteral("PIT-4"), QStringLiteral("PIT-5"), QStringLiteral("PIT-5L"),
                              QStringLiteral("PIT-28"), QStringLiteral("PIT-36"), QStringLiteral("PIT-36L"),
                              QStringLiteral("PIT-37"), QStringLiteral("PIT-38"), QStringLiteral("PPE"),
                              QStringLiteral("VAT-7"), QStringLiteral("CIT-2"), QStringLiteral("CIT-8"),
                              QStringLiteral("PCC-1"), QStringLiteral("PCC-2")};
    list->addItems(entries);
    list->setMaxVisibleItems(16);
    list->setValidator(new FormSymbolValidator(entries, list));
    // No entry is selected at first, so the symbol stays empty until the user picks or types one.
    list->setCurrentIndex(-1);
    TypeUpperCase(list->lineEdit());
    return list;
}

QLineEdit *NewObligationLine(QWidget *parent)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(QStringLiteral("EdIdentyfZobow"));
    line->setMaxLength(21);
    TypeUpperCase(line);
    return line;
}

AuthorityAccounts AuthorityAccounts::Of(const TaxAuthorityChoice &choice)
{
    return {choice.KONTOPIT, choice.KONTOCIT, choice.KONTOVAT, choice.KONTOPCC, choice.KONTOBUD};
}

AuthorityAccounts AuthorityAccounts::Of(const TUrzad &authority)
{
    return {authority.AccountPit, authority.AccountCit, authority.AccountVat, authority.AccountPcc,
            authority.AccountBud};
}

// Maps P, V, C and K to the PIT, VAT, CIT and PCC accounts; Bud is never returned here.
// OtherAccountKind gives PIT only when otherGivesPit is set, and any other code gives nullopt,
// which leaves the field as it is.
std::optional<QString> AuthorityAccounts::ForKind(const QString &kindCode, bool otherGivesPit) const
{
    if (kindCode == QLatin1String("P"))
        return Pit;
    if (kindCode == QLatin1String("V"))
        return Vat;
    if (kindCode == QLatin1String("C"))
        return Cit;
    if (kindCode == QLatin1String("K"))
        return Pcc;
    if (kindCode == OtherAccountKind && otherGivesPit)
        return Pit;
    return std::nullopt;
}

PayerNumbers PayerNumbers::Of(const ContractorChoice &choice)
{
    return {choice.NIP, choice.REGON, choice.PESEL};
}

// Only the NIP loses its separators; REGON and PESEL are returned as stored, and types 1, 2 and 3
// give nullopt.
std::optional<QString> PayerNumbers::ForType(const QString &typeCode) const
{
    if (typeCode == NipType)
        return StripSeparators(Nip);
    if (typeCode == QLatin1String("R"))
        return Regon;
    if (typeCode == QLatin1String("P"))
        return Pesel;
    return std::nullopt;
}

PeriodLine::PeriodLine(QWidget *parent) : NameLine(parent, 7)
{
    setObjectName(QStringLiteral("EdOkres"));
    AddChooserButton();
    TypeUpperCase(this);
    ConnectGuarded(this, &NameLine::chooserClicked, this, &PeriodLine::EdOkresButtonClick);
}

void PeriodLine::EdOkresButtonClick()
{
    // The dialog is parented to the field's window and run through ModalSeam; if it is rejected,
    // the field keeps its text.
    TOkresFrm dialog(window());
    dialog.LoadPeriod(text());
    if (ModalSeam::run(dialog) == QDialog::Accepted)
        setText(dialog.PeriodCode());
}
