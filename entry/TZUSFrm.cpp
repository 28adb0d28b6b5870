/*
 * Edits one ZUS payment order. It holds three contributions numbered 51, 52 and 53, each with a
 * payment type, an amount and a decision number, plus their running total. It also holds the
 * payer's account, names and identifiers, the declaration number and period, and three signature
 * lines. The constructor builds the widgets, lays them out and wires the events; bindColumns then
 * ties each field to its column, and addChecks adds what saving verifies. Leaving any amount
 * refreshes the total, and leaving the account marks it valid or not. Choosing a payer fills the
 * names, account, identifiers and signature lines from the contractor. clock_ supplies the date
 * for both the new row's entry date and its default declaration period.
 */
#include "TZUSFrm.h"

#include "Choices.h"
#include "Dataset.h"
#include "ErrorReport.h"
#include "FDM.h"
#include "FieldLeave.h"
#include "Formatting.h"
#include "IdentifierFill.h"
#include "Identifiers.h"
#include "LengthCounter.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "NameLine.h"
#include "OperationKind.h"
#include "TWybierzAdresatFrm.h"
#include "TaxFieldRules.h"
#include "ValidityMark.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The first character of each entry is what gets stored. "S" is entry 0, the index
// MonthlyContribution selects.
const QStringList PaymentTypes = {
    QStringLiteral("S - składka za 1 m-c"),
    QStringLiteral("M - składka dłuższa niż m-c"),
    QStringLiteral("U - układ ratalny"),
    QStringLiteral("T - odroczenie terminu"),
    QStringLiteral("D - dodatkowa opłata"),
    QStringLiteral("E - koszty egzekucyjne"),
    QStringLiteral("A - dodatkowa opłata za błędy płatnika"),
};
const int MonthlyContribution = 0;

// "R" and "P" are the codes that EdTypChange and TakePayer answer by filling in the payer's REGON
// or PESEL.
const QStringList SecondIdTypes = {
    QStringLiteral("N - NUSP"),
    QStringLiteral("R - REGON"),
    QStringLiteral("P - PESEL"),
    QStringLiteral("1 - Dowód osobisty"),
    QStringLiteral("2 - Paszport"),
};
const QString RegonType = QStringLiteral("R");
const QString PeselType = QStringLiteral("P");

// Sixteen visible items exceed the seven payment types, so the open list shows all of them without
// scrolling.
constexpr int PaymentTypeRows = 16;
constexpr int DecisionLength = 25;
constexpr int IdentifierLength = 14;
constexpr int DeclarationNumberLength = 2;
constexpr int SignatureLength = 20;
// Declaration years run from 1990 to 2100; the spin box also takes 1989, which stands for the
// blank.
constexpr int FirstYear = 1990;
constexpr int LastYear = 2100;

const QString NipCaption = QStringLiteral("NIP płatnika");
const QString SecondIdCaption = QStringLiteral("Drugi identyfikator płatnika");

const QString InvalidAccountHint = QStringLiteral("Nieprawidłowy numer rachunku bankowego");

// Each list entry begins with the one character that is stored; a new order selects none.
QComboBox *fixedList(const QStringList &entries, const char *name, QWidget *parent)
{
    // Each shown entry is paired with its first character as code; "R - REGON", for example,
    // stores "R".
    QList<std::pair<QString, QString>> coded;
    for (const QString &entry : entries)
        coded.append({entry, entry.left(1)});
    QComboBox *list = NewCodedList(parent, name, coded);
    // Index -1 leaves nothing selected, so a payment type has to be chosen before a non-zero
    // amount can be saved.
    list->setCurrentIndex(-1);
    return list;
}

// A declaration month or year that may be unknown: a stored row another tool wrote without
// one shows the blank at the bottom of the range and keeps it, never a made-up date.
QSpinBox *declarationPart(const char *name, int first, int last, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The range starts one below the first real value, and that minimum shows as a blank through
    // the special value text. For the month the blank is 0.
    spin->setRange(first - 1, last);
    spin->setSpecialValueText(QStringLiteral(" "));
    return spin;
}

void fillDeclarationPart(QSpinBox *spin, const QVariant &stored)
{
    bool known = false;
    const int value = stored.toInt(&known);
    // A stored value is shown only when it converts to an int, is not null and lies above the
    // minimum; null, text or 0 all show the blank. QSpinBox::setValue clamps a value above the
    // maximum, so a stored month of 14 shows as 12.
    spin->setValue(known && !stored.isNull() && value > spin->minimum() ? value : spin->minimum());
}

QVariant declarationPartValue(const QSpinBox *spin)
{
    // The blank goes back to the row as null, so an unknown month or year stays unknown across a
    // save.
    return spin->value() == spin->minimum() ? QVariant() : QVariant(spin->value());
}

QLineEdit *line(const char *name, int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Two decimals, with the decimal mark and the groups of thousands of the user's regional
// settings; grouped from four whole digits on, as the desktop's own number format is,
// although Qt's data for some locales, Polish among them, groups only from five.
QString regionalAmount(Money amount)
{
    const QLocale locale;
    // The code expects the plain text to have '.' before the two decimals. Traced with a space as
    // the group separator, "-1234.50" gives whole "-1234" and firstDigit 1. The loop inserts at 2,
    // giving "-1 234", and stops at -1. "1234567" gets inserts at 4 and then 1, giving "1 234
    // 567".
    const QString plain = amount.toPlainString(2);
    const qsizetype point = plain.indexOf(u'.');
    QString whole = plain.left(point);
    const qsizetype firstDigit = whole.startsWith(u'-') ? 1 : 0;
    // No separator is inserted when the locale's number options ask to omit it.
    if (!locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        for (qsizetype at = whole.size() - 3; at > firstDigit; at -= 3)
            whole.insert(at, locale.groupSeparator());
    // The decimals are kept as toPlainString gave them, placed behind the locale's decimal mark.
    return whole + locale.decimalPoint() + plain.mid(point + 1);
}

}

// onNew reads clock_ through this, so the entry date and the default period in OnOpen come from
// the same clock.
TZUSFrm::TZUSFrm(Dataset &list, std::function<void(qint32 id)> reopen, QWidget *parent)
    : RowEditor({.objectName = "TZUSFrm",
                 .caption = QStringLiteral("ZUS"),
                 .dataset = &list,
                 .keyField = QStringLiteral("PRZELEWID"),
                 .newId = [&list] { return DM->NewId(list); },
                 .onNew = [this](Dataset &rows) { rows.setValue(QStringLiteral("DATA_WPR"), clock_()); },
                 .afterStore = std::move(reopen),
                 .gone = OrderGone},
                parent),
      clock_([] { return QDate::currentDate(); })
{
    EdOperacja = new OperationKind(this);
    // Each contribution's number names its columns (TYP_WPL_51, KWOTA_51, NR_DEC_51), and its
    // widgets get the names listed here. The table must have one entry for each element of
    // payments_.
    const struct { int number; const char *type, *amount, *decision; } rows[] = {
        {51, "EdTypWpl51", "EdKwota51", "EdNrDec51"},
        {52, "EdTypWpl52", "EdKwota52", "EdNrDec52"},
        {53, "EdTypWpl53", "EdKwota53", "EdNrDec53"},
    };
    for (size_t i = 0; i < payments_.size(); ++i) {
        Payment &payment = payments_[i];
        payment.number = rows[i].number;
        payment.type = fixedList(PaymentTypes, rows[i].type, this);
        payment.type->setMaxVisibleItems(PaymentTypeRows);
        payment.amount = new MoneyEdit(this);
        payment.amount->setObjectName(QLatin1String(rows[i].amount));
        payment.decision = line(rows[i].decision, DecisionLength, this);
        // Leaving any of the three amounts recomputes the total shown in KwotaLbl.
        OnFieldLeave(payment.amount, [this] { EdKwotaExit(); });
    }
    KwotaLbl = new QLabel(this);
    KwotaLbl->setObjectName(QStringLiteral("KwotaLbl"));
    KwotaLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UstawSkladkaBtn = new QToolButton(this);
    UstawSkladkaBtn->setObjectName(QStringLiteral("UstawSkladkaBtn"));
    UstawSkladkaBtn->setText(QStringLiteral("Ustaw - składka za m-c"));
    UstawSkladkaBtn->setAutoRaise(true);
    // The button does not take focus when pressed, and it is left out of the Tab chain.
    UstawSkladkaBtn->setFocusPolicy(Qt::NoFocus);

    // The payer's account line accepts 50 characters, so a grouped account with its spaces fits.
    EdKonto_Nad = line("EdKonto_Nad", 50, this);
    EdNazwa1_Nad = new NameLine(this);
    EdNazwa1_Nad->setObjectName(QStringLiteral("EdNazwa1_Nad"));
    EdNazwa2_Nad = new NameLine(this);
    EdNazwa2_Nad->setObjectName(QStringLiteral("EdNazwa2_Nad"));
    lbNazwa1_Nad = new LengthCounter(EdNazwa1_Nad, this);
    lbNazwa1_Nad->setObjectName(QStringLiteral("lbNazwa1_Nad"));
    lbNazwa2_Nad = new LengthCounter(EdNazwa2_Nad, this);
    lbNazwa2_Nad->setObjectName(QStringLiteral("lbNazwa2_Nad"));
    EdNIP = line("EdNIP", IdentifierLength, this);
    EdTyp = fixedList(SecondIdTypes, "EdTyp", this);
    EdIdentyfUzup = line("EdIdentyfUzup", IdentifierLength, this);
    EdNrDekl = line("EdNrDekl", DeclarationNumberLength, this);
    // The declaration number is typed in upper case.
    TypeUpperCase(EdNrDekl);
    // The month runs from 1 to 12, with 0 as the blank.
    EdMies = declarationPart("EdMies", 1, 12, this);
    EdRok = declarationPart("EdRok", FirstYear, LastYear, this);
    EdPodpisA = line("EdPodpisA", SignatureLength, this);
    EdPodpisB = line("EdPodpisB", SignatureLength, this);
    EdPodpisC = line("EdPodpisC", SignatureLength, this);

    PostBtn = new QPushButton(QStringLiteral("&Zapisz"), this);
    PostBtn->setObjectName(QStringLiteral("PostBtn"));
    PostBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    // Layout and tab order are set before binding, so the OnOpen handler that bindColumns
    // registers finds the operation kind's radio buttons in place and sizes the finished window.
    buildLayout();
    setTabOrderOfFields();

    ConnectGuarded(PostBtn, &QPushButton::clicked, static_cast<RowEditor *>(this), &RowEditor::PostBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(UstawSkladkaBtn, &QToolButton::clicked, this, &TZUSFrm::UstawSkladkaBtnClick);
    // QComboBox::activated fires only on the user's choice, so a type loaded from the row by
    // SelectCode does not overwrite the second identifier.
    ConnectGuarded(EdTyp, &QComboBox::activated, this, &TZUSFrm::EdTypChange);
    OnFieldLeave(EdKonto_Nad, [this] { EdKonto_NadExit(); });
    // Both name lines open the same payer chooser.
    for (NameLine *payer : {EdNazwa1_Nad, EdNazwa2_Nad})
        ConnectGuarded(payer, &NameLine::chooserClicked, this, &TZUSFrm::NadButtonClick);

    bindColumns();
    addChecks();
}

void TZUSFrm::buildLayout()
{
    auto *components = new QGroupBox(QStringLiteral("Składniki"), this);
    auto *grid = new QGridLayout(components);
    auto *amountHeading = new QLabel(QStringLiteral("&Kwota"), components);
    // The amount heading is the buddy of contribution 51's amount, so its mnemonic jumps to the
    // first amount.
    amountHeading->setBuddy(payments_[0].amount);
    grid->addWidget(amountHeading, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nr decyzji/umowy/tytułu"), components), 0, 3);
    const QString captions[] = {
        QStringLiteral("[5&1] - ubezpieczenie społeczne"),
        QStringLiteral("[5&2] - ubezpieczenie zdrowotne"),
        QStringLiteral("[5&3] - Fundusz Pracy i FGŚP"),
    };
    // Row 0 holds the headings, and contribution i takes row i + 1 with caption, type, amount and
    // decision number in columns 0 to 3.
    for (int i = 0; i < int(payments_.size()); ++i) {
        const Payment &payment = payments_[size_t(i)];
        auto *caption = new QLabel(captions[i], components);
        caption->setBuddy(payment.type);
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(payment.type, i + 1, 1);
        grid->addWidget(payment.amount, i + 1, 2);
        grid->addWidget(payment.decision, i + 1, 3);
    }
    // The total row comes right below the last contribution: row 4 for three contributions.
    const int totalRow = int(payments_.size()) + 1;
    grid->addWidget(UstawSkladkaBtn, totalRow, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Razem"), components), totalRow, 1, Qt::AlignRight);
    grid->addWidget(KwotaLbl, totalRow, 2);
    grid->setColumnMinimumWidth(2, 110);
    grid->setColumnMinimumWidth(3, 170);

    auto *payer = new QGridLayout;
    payer->addWidget(new QLabel(QStringLiteral("Numer rachunku bankowego zleceniodawcy (przelew)"), this), 0, 0, 1, 2);
    payer->addWidget(EdKonto_Nad, 1, 0);
    payer->addWidget(new QLabel(QStringLiteral("Nazwa skrócona płatnika lub nazwisko i imię płatnika"), this), 2, 0,
                     1, 2);
    payer->addWidget(EdNazwa1_Nad, 3, 0);
    payer->addWidget(lbNazwa1_Nad, 3, 1);
    payer->addWidget(EdNazwa2_Nad, 4, 0);
    payer->addWidget(lbNazwa2_Nad, 4, 1);
    EdNazwa1_Nad->AddChooserButton();
    EdNazwa2_Nad->AddChooserButton();

    auto *identifiers = new QGridLayout;
    const struct { QString caption; QWidget *field; } labelled[] = {
        {NipCaption, EdNIP},
        {QStringLiteral("Typ drugiego identyf."), EdTyp},
        {SecondIdCaption, EdIdentyfUzup},
        {QStringLiteral("Nr deklaracji"), EdNrDekl},
        {QStringLiteral("Miesiąc"), EdMies},
        {QStringLiteral("Rok"), EdRok},
    };
    // Six fields are placed in two bands of three. Entry i goes to column i % 3, with its caption
    // in row (i / 3) * 2 and the field below it. EdNrDekl, entry 3, gets its caption in row 2 of
    // column 0 and its field in row 3.
    for (int i = 0; i < 6; ++i) {
        auto *caption = new QLabel(labelled[i].caption, this);
        caption->setBuddy(labelled[i].field);
        identifiers->addWidget(caption, (i / 3) * 2, i % 3);
        identifiers->addWidget(labelled[i].field, (i / 3) * 2 + 1, i % 3);
    }

    auto *signature = new QGroupBox(QStringLiteral("Nazwisko, imię i adres wpłacającego"), this);
    auto *signatureLines = new QVBoxLayout(signature);
    for (QLineEdit *edit : {EdPodpisA, EdPodpisB, EdPodpisC})
        signatureLines->addWidget(edit);

    auto *form = new QVBoxLayout;
    form->addWidget(EdOperacja, 0, Qt::AlignLeft);
    form->addWidget(components);
    form->addLayout(payer);
    form->addLayout(identifiers);
    form->addWidget(signature);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(PostBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TZUSFrm::setTabOrderOfFields()
{
    QList<QWidget *> order;
    // The operation kind's radio buttons come first, in the order findChildren returns them.
    for (auto *choice : EdOperacja->findChildren<QRadioButton *>())
        order << choice;
    for (const Payment &payment : payments_)
        order << payment.type << payment.amount << payment.decision;
    order << EdKonto_Nad << EdNazwa1_Nad << EdNazwa2_Nad << EdNIP << EdTyp << EdIdentyfUzup << EdNrDekl << EdMies
          << EdRok << EdPodpisA << EdPodpisB << EdPodpisC << PostBtn << CancelBtn;
    // Each widget is chained to the one before it, so the list's order is the Tab order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TZUSFrm::bindColumns()
{
    // The payer is only where the chooser opens: the order stores the payer's names and numbers.
    Bind(QStringLiteral("NADAWCAID"), nullptr, [this](const QVariant &value) { NadawcaId = value.toInt(); }, 0);
    // The operation kind is stored as the code OperationKind gives. Its default value is the
    // transfer code.
    Bind(QStringLiteral("PRZELEW"), [this] { return QVariant(OperationKind::Code(EdOperacja->IsTransfer())); },
         [this](const QVariant &value) { EdOperacja->SetTransfer(OperationKind::IsTransferCode(value)); },
         OperationKind::Code(true));
    for (const Payment &payment : payments_) {
        const QString number = QString::number(payment.number);
        // A type is stored as its one-character code, and loading selects the entry with that
        // code.
        Bind(QStringLiteral("TYP_WPL_") + number, [type = payment.type] { return QVariant(SelectedCode(type)); },
             [type = payment.type](const QVariant &value) { SelectCode(type, value.toString()); });
        // An amount loaded from the row that MoneyEdit refuses raises a warning naming the
        // contribution's number and the largest amount allowed. The default value is zero.
        Bind(QStringLiteral("KWOTA_") + number, [field = payment.amount] { return QVariant::fromValue(field->Value()); },
             [field = payment.amount, number](const QVariant &value) {
                 const Money amount = value.value<Money>();
                 if (!field->SetValue(amount))
                     DM->ShowWarning(QStringLiteral("Kwota %1 zapisana w składniku %2 wykracza poza zakres od 0 do %3; "
                                                    "pole kwoty pokazuje 0,00.")
                                         .arg(MoneyEdit::Grouped(amount), number, MoneyEdit::Grouped(MoneyEdit::Maximum())));
             },
             QVariant::fromValue(Money()));
        BindLine(payment.decision, QStringLiteral("NR_DEC_") + number);
    }
    BindLine(EdNazwa1_Nad, QStringLiteral("NAZWA1_NAD"));
    BindLine(EdNazwa2_Nad, QStringLiteral("NAZWA2_NAD"));
    // A cash payment stores no account, whatever the line holds.
    Bind(QStringLiteral("KONTO_NAD"),
         [this] { return QVariant(EdOperacja->IsTransfer() ? DigitsOnly(EdKonto_Nad->text()) : QString()); },
         [this](const QVariant &value) { EdKonto_Nad->setText(value.toString()); });
    // Stored identifiers load through FillIdentifier with the field's caption, the same way the
    // chooser's values do.
    Bind(QStringLiteral("NIP_NAD"), [this] { return QVariant(EdNIP->text()); },
         [this](const QVariant &value) { FillIdentifier(EdNIP, value.toString(), NipCaption); });
    Bind(QStringLiteral("IDENT_UZUP"), [this] { return QVariant(EdIdentyfUzup->text()); },
         [this](const QVariant &value) { FillIdentifier(EdIdentyfUzup, value.toString(), SecondIdCaption); });
    Bind(QStringLiteral("NR_DEKL"), [this] { return QVariant(EdNrDekl->text()); },
         [this](const QVariant &value) { EdNrDekl->setText(value.toString()); }, QStringLiteral("01"));
    // Month and year share one binding shape: the spin box's blank is stored as null, and a null
    // or unusable value loads as the blank.
    for (const auto &[column, part] : {std::pair{"MIES_DEKL", EdMies}, std::pair{"ROK_DEKL", EdRok}})
        Bind(QLatin1String(column), [part] { return declarationPartValue(part); },
             [part](const QVariant &value) { fillDeclarationPart(part, value); });
    BindLine(EdPodpisA, QStringLiteral("PODPIS_A"));
    BindLine(EdPodpisB, QStringLiteral("PODPIS_B"));
    BindLine(EdPodpisC, QStringLiteral("PODPIS_C"));
    Bind(QStringLiteral("TYP_IDENT"), [this] { return QVariant(SelectedCode(EdTyp)); },
         [this](const QVariant &value) { SelectCode(EdTyp, value.toString()); });
    OnOpen([this](bool isNew) {
        // With clock_ in January, this gives month 12 and the year before.
        if (isNew) {
            // The contributions of a month are paid in the next one.
            const QDate lastMonth = clock_().addMonths(-1);
            EdMies->setValue(lastMonth.month());
            EdRok->setValue(lastMonth.year());
        }
        // The total and the account's mark are not stored, so both are worked out again on every
        // open from what the bindings loaded.
        EdKwotaExit();
        EdKonto_NadExit();
        // Focus starts on whichever choice of operation kind is checked.
        for (auto *choice : EdOperacja->findChildren<QRadioButton *>())
            if (choice->isChecked())
                choice->setFocus();
        centreOnDesktop();
    });
}

void TZUSFrm::centreOnDesktop()
{
    adjustSize();
    if (const QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TZUSFrm::EdKwotaExit()
{
    // Money() is zero, and each amount is added to it. For 100,00, 50,50 and 0, the label shows
    // 150,50 in the regional format.
    Money total;
    for (const Payment &payment : payments_)
        total = total + payment.amount->Value();
    KwotaLbl->setText(regionalAmount(total));
}

// A transfer's account is marked by IsValidAccount. A cash payment always counts as valid and
// clears the mark.
void TZUSFrm::EdKonto_NadExit()
{
    // A cash payment at the counter needs no account, whatever the line holds.
    MarkValidity(EdKonto_Nad, !EdOperacja->IsTransfer() || IsValidAccount(EdKonto_Nad->text()), InvalidAccountHint);
}

void TZUSFrm::UstawSkladkaBtnClick()
{
    // Each of the three contributions gets entry 0, "S".
    for (const Payment &payment : payments_)
        payment.type->setCurrentIndex(MonthlyContribution);
}

void TZUSFrm::EdTypChange()
{
    // Only the REGON or PESEL type, with a non-empty number taken from the last chosen payer,
    // fills the second identifier, replacing what it held. Other types and empty numbers leave it
    // as it is.
    const QString type = SelectedCode(EdTyp);
    if (type == RegonType && !RegonNad.isEmpty())
        FillIdentifier(EdIdentyfUzup, RegonNad, SecondIdCaption);
    else if (type == PeselType && !PeselNad.isEmpty())
        FillIdentifier(EdIdentyfUzup, PeselNad, SecondIdCaption);
}

void TZUSFrm::NadButtonClick()
{
    // The chooser opens at the current payer, and nothing changes unless it returns a choice.
    TWybierzAdresatFrm chooser(this);
    if (chooser.ShowAt(NadawcaId))
        TakePayer(chooser.Choice());
}

// The account is taken only for a transfer, but its mark is redone in either case. The NIP and the
// signature lines are always replaced, even by empty values. The second identifier is filled only
// while it is empty, from REGON or PESEL as the selected type asks.
void TZUSFrm::TakePayer(const ContractorChoice &payer)
{
    NadawcaId = payer.ADRESATID;
    EdNazwa1_Nad->setText(payer.NAZWA1_NAD);
    EdNazwa2_Nad->setText(payer.NAZWA2_NAD);
    RegonNad = payer.REGON;
    PeselNad = payer.PESEL;
    if (EdOperacja->IsTransfer())
        EdKonto_Nad->setText(GroupedAccount(payer.KONTO));
    EdKonto_NadExit();
    FillIdentifier(EdNIP, payer.NIP, NipCaption);
    if (EdIdentyfUzup->text().isEmpty()) {
        const QString type = SelectedCode(EdTyp);
        if (type == RegonType)
            FillIdentifier(EdIdentyfUzup, RegonNad, SecondIdCaption);
        else if (type == PeselType)
            FillIdentifier(EdIdentyfUzup, PeselNad, SecondIdCaption);
    }
    EdPodpisA->setText(payer.PODPIS_A_ZUS);
    EdPodpisB->setText(payer.PODPIS_B_ZUS);
    EdPodpisC->setText(payer.PODPIS_C_ZUS);
}

void TZUSFrm::addChecks()
{
    // Entries 0, 1 and 2 of payments_ are contributions 51, 52 and 53.
    const Payment &social = payments_[0], &health = payments_[1], &funds = payments_[2];
    // A zero amount counts as unpaid. A non-zero amount with no type selected, index -1 as
    // fixedList leaves it, counts as untyped.
    const auto unpaid = [](const Payment &payment) { return payment.amount->Value() == Money(); };
    const auto untyped = [unpaid](const Payment &payment) { return !unpaid(payment) && payment.type->currentIndex() < 0; };
    const auto transfer = [this] { return EdOperacja->IsTransfer(); };
    // At least one contribution needs an amount, and the message points to the first one.
    AddCheck([unpaid, &social, &health, &funds] { return unpaid(social) && unpaid(health) && unpaid(funds); },
             QStringLiteral("Żadna kwota nie została podana."), social.amount);
    AddCheck([untyped, &social] { return untyped(social); },
             QStringLiteral("Typ wpłaty dla ubezpieczenia społecznego nie podany."), social.type);
    AddCheck([untyped, &health] { return untyped(health); },
             QStringLiteral("Typ wpłaty dla ubezpieczenia zdrowotnego nie podany."), health.type);
    AddCheck([untyped, &funds] { return untyped(funds); }, QStringLiteral("Typ wpłaty dla FP i FGŚP nie podany."), funds.type);
    // Blanks and the separators of a grouped number are no account: only digits count.
    AddCheck([this, transfer] { return transfer() && DigitsOnly(EdKonto_Nad->text()).isEmpty(); },
             QStringLiteral("Numer rachunku bankowego płatnika musi być podany."), EdKonto_Nad);
    // Validity is tested only for a transfer. A cash payment stores no account.
    AddCheck([this, transfer] { return transfer() && !IsValidAccount(EdKonto_Nad->text()); },
             QStringLiteral("Numer rachunku bankowego płatnika jest nieprawidłowy."), nullptr);
    RequireLine(EdNazwa1_Nad, QStringLiteral("Nazwa płatnika musi być podana."));
    RequireLine(EdNIP, QStringLiteral("NIP płatnika musi być podany."));
    // Only a warning: IsValidNip wants the NIP written in thirteen characters with its
    // separators, and ten bare digits, as it is usually typed here, must not block a payment.
    AddCheck([this] { return !IsValidNip(EdNIP->text()); }, QStringLiteral("NIP płatnika jest nieprawidłowy."), nullptr);
    // The second identifier is required whatever type is selected.
    RequireLine(EdIdentyfUzup, QStringLiteral("Drugi identyfikator płatnika musi być podany."));
    // The declaration number is required, and a new row starts with "01".
    RequireLine(EdNrDekl, QStringLiteral("Numer deklaracji musi być podany."));
}
