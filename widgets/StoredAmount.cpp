/*
 * Loads a stored amount into a money field and keeps a flag while that amount could not be shown;
 * typing clears the flag.
 */
#include "StoredAmount.h"

#include "FDM.h"
#include "MoneyEdit.h"

StoredAmount::StoredAmount(MoneyEdit *field) : QObject(field), field_(field)
{
    connect(field_, &QLineEdit::textEdited, this, [this] { unshown_ = false; });
}

void StoredAmount::Fill(const QVariant &stored)
{
    const Money amount = stored.metaType() == QMetaType::fromType<Money>() ? stored.value<Money>() : Money();
    // A false return means the field rejected the amount; it is reset to zero before warning.
    unshown_ = !field_->SetValue(amount);
    if (!unshown_)
        return;
    field_->SetValue(Money());
    DM->ShowWarning(QStringLiteral("Zapisana kwota %1 nie mieści się w polu kwoty; wpisz właściwą kwotę.")
                        .arg(MoneyEdit::Grouped(amount)));
}

bool StoredAmount::Shown() const
{
    // A nonzero value means something other than typing replaced the placeholder zero.
    return !unshown_ || field_->Value() != Money();
}
