/*
 * A base dialog that edits one dataset row through bindings that tie a column to functions that
 * read and fill it, plus steps run on opening and on saving. Opening fills every bound control
 * from the current row, or from each binding's empty value for a new row, runs the open steps,
 * focuses the first field and runs modally. Saving runs the save steps in order, finds a corrected
 * row again, then hands a write closure to RowStore and acts on its result. isNew_, posted_ and
 * openedId_ carry the state from opening through repeated saves.
 */
#include "RowEditor.h"

#include "AccountEdit.h"
#include "Dataset.h"
#include "FieldLeave.h"
#include "ModalSeam.h"
#include "MoneyEdit.h"
#include "StoredAmount.h"
#include "ValidityMark.h"

#include <QCheckBox>
#include <QLineEdit>

RowEditor::RowEditor(Setup setup, QWidget *parent) : QDialog(parent), setup_(std::move(setup))
{
    setObjectName(QString::fromLatin1(setup_.objectName));
    setWindowTitle(setup_.caption);
}

void RowEditor::SetFirstField(QWidget *field, bool afterFailure)
{
    firstField_ = field;
    refocusAfterFailure_ = afterFailure;
}

void RowEditor::Bind(const QString &column, std::function<QVariant()> read, std::function<void(const QVariant &)> fill,
                     QVariant empty, std::function<bool()> writes)
{
    // Bindings are filled and written in the order they are added.
    bindings_.push_back({column, std::move(read), std::move(fill), std::move(empty), std::move(writes)});
}

void RowEditor::BindLine(QLineEdit *line, const QString &column, int columnLength)
{
    // Text longer than the column is cut: 60 characters typed into a column of the default 50
    // writes the first 50.
    Bind(column, [line, columnLength] { return QVariant(line->text().left(columnLength)); },
         [line](const QVariant &value) { line->setText(value.toString()); });
}

void RowEditor::BindAccount(AccountEdit *account, const QString &column)
{
    Bind(column, [account] { return QVariant(account->Digits()); },
         [account](const QVariant &value) { account->SetDigits(value.toString()); });
    OnOpen([account](bool) { account->Check(); });
}

void RowEditor::BindAmount(MoneyEdit *amount, const QString &column)
{
    // The StoredAmount is shared by fill and writes. While it reports the stored value as not
    // shown, saving leaves that column as stored.
    auto *stored = new StoredAmount(amount);
    Bind(column, [amount] { return QVariant::fromValue(amount->Value()); },
         [stored](const QVariant &value) { stored->Fill(value); }, QVariant::fromValue(Money()),
         [stored] { return stored->Shown(); });
}

void RowEditor::BindCheckBox(QCheckBox *box, const QString &column)
{
    Bind(column, [box] { return QVariant(box->isChecked() ? QStringLiteral("T") : QStringLiteral("N")); },
         [box](const QVariant &value) { box->setChecked(value.toString() == QLatin1String("T")); });
}

void RowEditor::WriteOnSave(const QString &column, std::function<QVariant()> value)
{
    // Without fill, opening and FillFrom pass over this column; it is only written.
    Bind(column, std::move(value), {});
}

void RowEditor::fill(const Binding &binding, const QVariant &value) const
{
    if (binding.fill)
        binding.fill(value);
}

void RowEditor::FillFrom(const Dataset &row)
{
    for (const Binding &binding : bindings_)
        if (row.fieldIndex(binding.column) >= 0)
            fill(binding, row.value(binding.column));
}

void RowEditor::OnOpen(std::function<void(bool isNew)> step)
{
    openSteps_.push_back(std::move(step));
}

void RowEditor::CheckOnLeave(QLineEdit *field, std::function<bool(const QString &)> valid, const QString &hint)
{
    auto check = [field, valid = std::move(valid), hint] { MarkValidity(field, valid(field->text()), hint); };
    OnFieldLeave(field, check);
    OnOpen([check](bool) { check(); });
}

void RowEditor::AddCheck(std::function<bool()> fails, const QString &message, QWidget *focus)
{
    // Each check is wrapped as a step, so checks and steps run in one sequence in the order added.
    AddStep([check = SaveCheck{std::move(fails), message, focus}] { return RunSaveChecks({check}); });
}

void RowEditor::RequireLine(QLineEdit *line, const QString &message)
{
    // A name of blanks alone names nothing.
    AddCheck([line] { return IsBlank(line); }, message, line);
}

void RowEditor::AddStep(std::function<bool()> goOn)
{
    steps_.push_back(std::move(goOn));
}

bool RowEditor::ShowNew()
{
    return open(true);
}

bool RowEditor::ShowCurrent()
{
    return open(false);
}

bool RowEditor::open(bool isNew)
{
    // With no current row, ShowCurrent returns false without showing the dialog.
    if (!isNew && setup_.dataset->currentRow() < 0)
        return false;
    isNew_ = isNew;
    posted_ = false;
    // A new row has identifier 0 until its first store assigns one.
    openedId_ = isNew ? 0 : setup_.dataset->value(setup_.keyField).toInt();
    // Handlers meant for the user react to a choice being activated or a field being
    // left, so filling stays quiet; the length counters follow the text and refresh.
    for (const Binding &binding : bindings_)
        fill(binding, isNew ? binding.empty : setup_.dataset->value(binding.column));
    for (const auto &step : openSteps_)
        step(isNew);
    if (firstField_)
        firstField_->setFocus();
    // A row that was posted but could not be shown counts as stored even if the user then cancels.
    return ModalSeam::run(*this) == QDialog::Accepted || posted_;
}

void RowEditor::refocus() const
{
    if (refocusAfterFailure_ && firstField_)
        firstField_->setFocus();
}

void RowEditor::PostBtnClick()
{
    // The first step that returns false ends saving; the steps after it do not run.
    for (const auto &goOn : steps_)
        if (!goOn())
            return;
    Dataset &rows = *setup_.dataset;
    if (!isNew_ && !rowStore_.StoringAgain()) {
        const auto reopen = [this] { setup_.afterStore(openedId_); };
        // Only a correction is looked up again. If it cannot be found, nothing is stored and the
        // editor stays open.
        if (!StandOnStoredRow(rows, setup_.keyField, openedId_, reopen, setup_.gone)) {
            refocus();
            return;
        }
    }
    const auto write = [this, &rows] {
        if (isNew_) {
            // An added row gets its identifier and its onNew columns before the bound columns are
            // written.
            openedId_ = setup_.newId();
            rows.setValue(setup_.keyField, openedId_);
            if (setup_.onNew)
                setup_.onNew(rows);
        }
        for (const Binding &binding : bindings_)
            if (binding.read && (!binding.writes || binding.writes()))
                rows.setValue(binding.column, binding.read());
    };
    // Reads the identifier back from the row, so for an added row afterStore gets the new
    // identifier.
    const auto afterPost = [this, &rows] { setup_.afterStore(rows.value(setup_.keyField).toInt()); };
    switch (rowStore_.Store(rows, isNew_, write, afterPost)) {
    case StoreResult::Stored:
        accept();
        return;
    case StoreResult::KeptTheirs:
        reject();
        return;
    case StoreResult::PostedNotShown:
        // The row exists now: another "&Zapisz" changes it instead of adding it again.
        isNew_ = false;
        posted_ = true;
        break;
    case StoreResult::Failed:
        break;
    }
    // After a failed store, or one posted but not shown, the editor stays open and may return the
    // focus to its first field.
    refocus();
}
