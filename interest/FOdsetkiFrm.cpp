/*
 * Builds the editor for one rate-table entry on RowEditor: the kind chooses the caption, the
 * dataset, the new-id source and what follows a store. The two fields are bound to the ODDNIA and
 * STOPA columns, and a new entry's day is set to today when the editor opens. Saving runs two
 * steps: the day may not fall before the table's first day, and the rate must be above zero; a
 * failing step warns and returns false. After a store the list is reopened on the stored id, and
 * if that fails the list is recovered before the error is passed on.
 */
#include "FOdsetkiFrm.h"

#include "ErrorReport.h"
#include "FDM.h"
#include "RateEdit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Puts the list back as it was before a failed save, as far as the database allows.
void recoverList(RateKind kind, qint32 storedId)
{
    Dataset &list = RateList(kind);
    // Both steps share one try, so a failed open also skips the locate.
    try {
        // A failed commit has already closed the list.
        if (!list.isOpen())
            list.open();
        // An id of 0 or less leaves nothing to stand on, so the list is only reopened.
        if (storedId > 0)
            list.locate(QStringLiteral("WPISID"), storedId);
    } catch (const FbError &) {
        // The list stays as this second failure left it; the first one is reported.
    }
}

}

// The lambdas capture kind by value, so they hold no reference to the editor itself.
TOdsetkiFrm::TOdsetkiFrm(RateKind kind, QWidget *parent)
    : RowEditor({.objectName = "TOdsetkiFrm",
                 .caption = kind == RateKind::Tax ? QStringLiteral("Odsetki podatkowe") : QStringLiteral("Odsetki ustawowe"),
                 .dataset = &RateList(kind),
                 .keyField = QStringLiteral("WPISID"),
                 .newId = [kind] { return DM->NewId(RateList(kind)); },
                 .afterStore =
                     [kind](qint32 id) {
                         // recoverList swallows its own FbError, so the rethrow always reports the
                         // reopen's failure and not a failure of the recovery.
                         try {
                             ReopenRateList(kind, id);
                         } catch (const FbError &) {
                             recoverList(kind, id);
                             throw;
                         }
                     }},
                parent),
      kind_(kind)
{

    EdOdDnia = new QDateEdit(this);
    EdOdDnia->setObjectName(QStringLiteral("EdOdDnia"));
    EdOdDnia->setCalendarPopup(true);
    EdOdDnia->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Days before a table's first day can be typed, so that saving explains why not.
    EdOdDnia->setMinimumDate(QDate(1900, 1, 1));
    EdStopa = new RateEdit(this);
    EdStopa->setObjectName(QStringLiteral("EdStopa"));

    auto *fields = new QFormLayout;
    auto *dayLabel = new QLabel(QStringLiteral("&Obowiązuje od dnia"), this);
    dayLabel->setBuddy(EdOdDnia);
    auto *rateLabel = new QLabel(QStringLiteral("&Stopa odsetek w skali rocznej"), this);
    rateLabel->setBuddy(EdStopa);
    fields->addRow(dayLabel, EdOdDnia);
    fields->addRow(rateLabel, EdStopa);

    PostBtn = new QPushButton(QStringLiteral("&Zapisz"), this);
    PostBtn->setObjectName(QStringLiteral("PostBtn"));
    PostBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PostBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The receiver is cast to RowEditor so that it matches the class of the member pointer
    // PostBtnClick.
    ConnectGuarded(PostBtn, &QPushButton::clicked, static_cast<RowEditor *>(this), &RowEditor::PostBtnClick);
    // Escape and the close box reject the dialog in the same way.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    Bind(QStringLiteral("ODDNIA"), [this] { return QVariant(EdOdDnia->date()); },
         [this](const QVariant &value) { EdOdDnia->setDate(value.toDate()); });
    // Only STOPA passes a fourth argument, a zero Money; ODDNIA gets its value for new entries in
    // OnOpen instead.
    Bind(QStringLiteral("STOPA"), [this] { return QVariant::fromValue(EdStopa->Value()); },
         [this](const QVariant &value) { EdStopa->SetValue(value.value<Money>()); }, QVariant::fromValue(Money()));
    // An existing entry keeps the day the ODDNIA binding wrote into the field.
    OnOpen([this](bool isNew) {
        if (isNew)
            EdOdDnia->setDate(QDate::currentDate());
    });
    SetFirstField(EdOdDnia, false);
    // A false return refuses the save after the warning. For example, with a first day of
    // 01.01.2000, a typed 31.12.1999 is refused with the message ending in "01.01.2000 r.".
    AddStep([this] {
        const QDate firstDay = RateFirstDay(kind_);
        if (EdOdDnia->date() >= firstDay)
            return true;
        DM->ShowWarning(QStringLiteral("Data nie może być wcześniejsza niż ")
                        + firstDay.toString(QStringLiteral("dd.MM.yyyy' r.'")));
        return false;
    });
    AddStep([this] {
        // Money() is zero, so 0.00 and negative rates are refused and any positive rate passes.
        if (EdStopa->Value() > Money())
            return true;
        DM->ShowWarning(QStringLiteral("Stopa odsetek musi być większa od 0."));
        return false;
    });
}
