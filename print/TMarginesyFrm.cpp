/*
 * A modal dialog that shows one printer and one form, loads their stored margins into two spin
 * boxes, and either saves the edited values or passes them, unsaved, to a trial-print callback.
 * EditMargins runs prepare and then shows the dialog through ModalSeam. prepare records
 * printerName_ and form_, which both buttons later use, so it must run before either button is
 * clicked. The save button closes the dialog only when saving succeeds. The trial button stays
 * disabled until setTrialPrint supplies a non-empty callable.
 */
#include "TMarginesyFrm.h"

#include "MessageSeam.h"
#include "ModalSeam.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

QLineEdit *readOnlyField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    return field;
}

QSpinBox *unboundedSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The full int range keeps the spin box from clamping stored or typed values; QSpinBox's
    // default range of 0 to 99 would clip a negative shift.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return spin;
}

}

TMarginesyFrm::TMarginesyFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MarginesyFrm"));
    setWindowTitle(QStringLiteral("Marginesy"));

    drukarkaLbl_ = readOnlyField(this, "DrukarkaLbl");
    formularzLbl_ = readOnlyField(this, "FormularzLbl");
    edLewy_ = unboundedSpin(this, "EdLewy");
    edGora_ = unboundedSpin(this, "EdGora");

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Drukarka"), drukarkaLbl_);
    fields->addRow(QStringLiteral("Wzór formularza"), formularzLbl_);

    auto *shift = new QGroupBox(QStringLiteral("Przesunięcie [mm]"), this);
    auto *shiftFields = new QFormLayout(shift);
    // The left margin is presented as a shift to the right and the top margin as a shift down; the
    // two spins map to Margins.left and Margins.top.
    shiftFields->addRow(QStringLiteral("W &prawo"), edLewy_);
    shiftFields->addRow(QStringLiteral("W &dół"), edGora_);

    auto *postBtn = new QPushButton(QStringLiteral("&Zapisz"), this);
    postBtn->setObjectName(QStringLiteral("PostBtn"));
    // As the default button, Enter in a field triggers a save.
    postBtn->setDefault(true);
    auto *cancelBtn = new QPushButton(QStringLiteral("&Anuluj"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    trialPrintBtn_ = new QPushButton(QStringLiteral("&Wydruk próbny"), this);
    trialPrintBtn_->setObjectName(QStringLiteral("TrialPrintBtn"));
    trialPrintBtn_->setToolTip(QStringLiteral("Drukuje na czystym papierze obrys pól formularza "
                                              "przy wpisanych, jeszcze nie zapisanych marginesach"));
    // Stays disabled until setTrialPrint is given a callable.
    trialPrintBtn_->setEnabled(false);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(postBtn, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelBtn, QDialogButtonBox::RejectRole);
    buttons->addButton(trialPrintBtn_, QDialogButtonBox::ActionRole);
    // The save button is wired to PostBtnClick rather than to the box's accepted signal, so the
    // dialog closes only when PostBtnClick itself calls accept.
    connect(postBtn, &QPushButton::clicked, this, &TMarginesyFrm::PostBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(trialPrintBtn_, &QPushButton::clicked, this, &TMarginesyFrm::TrialPrintBtnClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(shift);
    layout->addWidget(buttons);
}

int TMarginesyFrm::EditMargins(const QString &printerName, PrintForm form)
{
    prepare(printerName, form);
    return ModalSeam::run(*this);
}

void TMarginesyFrm::prepare(const QString &printerName, PrintForm form)
{
    printerName_ = printerName;
    form_ = form;
    // The leading space is added for display only; printerName_ keeps the name exactly as given.
    drukarkaLbl_->setText(u' ' + printerName);
    formularzLbl_->setText(u' ' + FormCaption(form));
    // The margins start at 0 and 0; if LoadMargins throws, the assignment is skipped and the spins
    // show zeros.
    Margins margins;
    try {
        margins = LoadMargins(printerName, FormName(form));
    } catch (const MarginsError &error) {
        // Starting from zero lets the user overwrite the unreadable entry.
        MessageSeam::warning(error.message());
    }
    edLewy_->setValue(margins.left);
    edGora_->setValue(margins.top);
}

void TMarginesyFrm::setTrialPrint(TrialPrint trialPrint)
{
    trialPrint_ = std::move(trialPrint);
    // An empty function disables the button again.
    trialPrintBtn_->setEnabled(bool(trialPrint_));
}

void TMarginesyFrm::PostBtnClick()
{
    // interpretText commits text that has been typed but not yet confirmed, so value() matches
    // what the user sees.
    edLewy_->interpretText();
    edGora_->interpretText();
    try {
        // The name as given, not as shown: a name with outer spaces still finds its margins.
        SaveMargins(printerName_, FormName(form_), edLewy_->value(), edGora_->value());
    } catch (const MarginsError &error) {
        MessageSeam::warning(error.message());
        // Returning before accept keeps the dialog open with the entered values intact.
        return;
    }
    accept();
}

void TMarginesyFrm::TrialPrintBtnClick()
{
    edLewy_->interpretText();
    edGora_->interpretText();
    // Guarded because the slot is public and may be called when no callable is set.
    if (trialPrint_)
        trialPrint_(form_, Margins{edLewy_->value(), edGora_->value()});
}
