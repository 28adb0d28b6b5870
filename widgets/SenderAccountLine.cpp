/*
 * Uses one line edit for two purposes: for a transfer it holds the sender account, filled from
 * remembered_ in grouped form, and otherwise it shows the amount in words. It is refilled whenever
 * the operation kind is clicked or the amount field is left, and checked after each refill and
 * when it is left.
 */
#include "SenderAccountLine.h"

#include "FieldLeave.h"
#include "Formatting.h"
#include "Identifiers.h"
#include "MoneyEdit.h"
#include "OperationKind.h"
#include "ValidityMark.h"

SenderAccountLine::SenderAccountLine(OperationKind *kind, MoneyEdit *amount, QWidget *parent)
    : QLineEdit(parent), kind_(kind), amount_(amount)
{
    setObjectName(QStringLiteral("EdKonto_Nad"));
    setMaxLength(50);
    connect(kind_, &OperationKind::clicked, this, &SenderAccountLine::Refill);
    OnFieldLeave(amount_, [this] { Refill(); });
    OnFieldLeave(this, [this] { Check(); });
}

void SenderAccountLine::Refill()
{
    setText(kind_->IsTransfer() ? GroupedAccount(remembered_) : AmountInWords(amount_->Value()));
    Check();
}

void SenderAccountLine::ShowRemembered()
{
    if (kind_->IsTransfer())
        setText(GroupedAccount(remembered_));
    Check();
}

bool SenderAccountLine::Check()
{
    // Non-transfer text is the amount in words, so only transfers need a valid account.
    const bool valid = !kind_->IsTransfer() || IsValidAccount(text());
    MarkValidity(this, valid, QStringLiteral("Nieprawidłowy numer rachunku bankowego"));
    return valid;
}

QString SenderAccountLine::StoredAccount() const
{
    // Outside a transfer the field holds words, so remembered_ is saved instead.
    return DigitsOnly(kind_->IsTransfer() ? text() : remembered_);
}

bool SenderAccountLine::LacksAccount() const
{
    return kind_->IsTransfer() && DigitsOnly(text()).isEmpty();
}
