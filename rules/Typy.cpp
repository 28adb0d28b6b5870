#include "Typy.h"

#include "Formatting.h"
#include "Identifiers.h"
#include "Money.h"

// Load of each record lives with the data access in data/TypyLoad.cpp.

namespace {

// The component numbers form a closed range that componentIndex maps onto the three slots of
// components_: 51, 52 and 53 go to 0, 1 and 2.
constexpr int FirstComponent = 51;
constexpr int LastComponent = 53;
// Matches the four entries of signature_.
constexpr int SignatureLines = 4;

bool isComponent(int component)
{
    return component >= FirstComponent && component <= LastComponent;
}

std::size_t componentIndex(int component)
{
    // Callers reach this only after isComponent has held. A number below 51 would go negative
    // before the cast, and 54 would give slot 3, past the array.
    return std::size_t(component - FirstComponent);
}

bool isSignatureLine(int line)
{
    return line >= 1 && line <= SignatureLines;
}

}

// --- TZwykly ------------------------------------------------------------------

void TZwykly::Clear()
{
    // Id is left as it is, so a cleared record still carries the number it was loaded for.
    RecipientId = 0;
    RecipientName1.clear();
    RecipientName2.clear();
    RecipientAccount.clear();
    SenderId = 0;
    SenderName1.clear();
    SenderName2.clear();
    SenderAccount.clear();
    Amount = Money();
    IsTransfer = false;
    Title1.clear();
    Title2.clear();
    TransferDate = DateValue::zeroDate();
    RecipientNip.clear();
    KsefNumber.clear();
    InvoiceNumber.clear();
    SupplierNip.clear();
    IsSplitPayment = false;
    VatAmount = Money();
}

QString TZwykly::RecipientAccountDigits() const
{
    return DigitsOnly(RecipientAccount);
}

QString TZwykly::SenderAccountDigits() const
{
    return DigitsOnly(SenderAccount);
}

QString TZwykly::AmountText() const
{
    return AmountForBoxes(Amount);
}

// --- TPodatkowy ---------------------------------------------------------------

void TPodatkowy::Clear()
{
    // Unlike an ordinary transfer, the contractor identifiers survive a clear.
    RecipientName1.clear();
    RecipientName2.clear();
    RecipientAccount.clear();
    SenderName1.clear();
    SenderName2.clear();
    SenderAccount.clear();
    // Goes through the setter. Zero is not negative, so the amount is reset, unless it is already
    // zero, in which case the equality test leaves it unchanged.
    SetAmount(Money());
    // Returns to the member's default of true, whereas TZwykly clears IsTransfer to false.
    IsTransfer = true;
    PayerIdentifier.clear();
    PayerIdentifierType.clear();
    Period.clear();
    FormSymbol.clear();
    ObligationId.clear();
    TransferDate = DateValue::zeroDate();
}

void TPodatkowy::SetAmount(Money value)
{
    // Both tests must pass. A value equal to the current one, or below zero, leaves amount_
    // unchanged: -5,00 set over 10,00 keeps 10,00.
    if (value != amount_ && value >= Money())
        amount_ = value;
}

QString TPodatkowy::RecipientAccountDigits() const
{
    return DigitsOnly(RecipientAccount);
}

QString TPodatkowy::SenderAccountDigits() const
{
    return DigitsOnly(SenderAccount);
}

QString TPodatkowy::AmountText() const
{
    return AmountForBoxes(amount_);
}

// --- TZUS ---------------------------------------------------------------------

void TZUS::Clear()
{
    // IsTransfer, TransferDate and the component being printed survive a clear.
    SenderId = 0;
    SenderName1.clear();
    SenderName2.clear();
    SenderAccount.clear();
    PayerNip.clear();
    SecondIdType.clear();
    SecondId.clear();
    DeclarationYear = 0;
    DeclarationMonth = 0;
    DeclarationNumber.clear();
    // Resets the amount, payment type and decision number of all three components in one step.
    components_.fill(Component{});
    signature_.fill(QString());
}

Money TZUS::ComponentAmount(int component) const
{
    return isComponent(component) ? components_[componentIndex(component)].amount : Money();
}

void TZUS::SetComponentAmount(int component, Money amount)
{
    if (isComponent(component))
        components_[componentIndex(component)].amount = amount;
}

QString TZUS::PaymentType(int component) const
{
    return isComponent(component) ? components_[componentIndex(component)].paymentType : QString();
}

void TZUS::SetPaymentType(int component, const QString &type)
{
    if (isComponent(component))
        components_[componentIndex(component)].paymentType = type;
}

QString TZUS::DecisionNumber(int component) const
{
    return isComponent(component) ? components_[componentIndex(component)].decisionNumber : QString();
}

void TZUS::SetDecisionNumber(int component, const QString &number)
{
    if (isComponent(component))
        components_[componentIndex(component)].decisionNumber = number;
}

QString TZUS::SignatureLine(int line) const
{
    return isSignatureLine(line) ? signature_[std::size_t(line - 1)] : QString();
}

void TZUS::SetSignatureLine(int line, const QString &text)
{
    if (isSignatureLine(line))
        signature_[std::size_t(line - 1)] = text;
}

void TZUS::SetCurrentComponent(int component)
{
    // Any other number is ignored, so the current component stays 0 until a number in range is
    // set.
    if (isComponent(component))
        currentComponent_ = component;
}

QString TZUS::SenderAccountDigits() const
{
    return DigitsOnly(SenderAccount);
}

QString TZUS::NipDigits() const
{
    return DigitsOnly(PayerNip);
}

QString TZUS::AmountText(int component) const
{
    // The range test is needed even though ComponentAmount already returns zero for an unknown
    // component. Without it, an unknown component would print the boxes for a zero amount instead
    // of nothing.
    return isComponent(component) ? AmountForBoxes(ComponentAmount(component)) : QString();
}

QString TZUS::DeclarationPeriod() const
{
    const QString month = QString::number(DeclarationMonth);
    // Pads the month to two digits and appends the year. Month 3 gives "03" followed by the year's
    // digits, and month 11 stays "11".
    return (DeclarationMonth < 10 ? u'0' + month : month) + QString::number(DeclarationYear);
}

// --- TUrzad -------------------------------------------------------------------

void TUrzad::Clear()
{
    // Id is kept; only the three names and the five accounts are emptied.
    Name.clear();
    Name1.clear();
    Name2.clear();
    AccountPit.clear();
    AccountCit.clear();
    AccountVat.clear();
    AccountPcc.clear();
    AccountBud.clear();
}
