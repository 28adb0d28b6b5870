/*
 * Builds the frame shared by directory editors: a form widget for the directory's fields beside a
 * column holding "&Zapisz" and "&Anuluj". The frame's size is fixed to its contents. Saving goes
 * to RowEditor::PostBtnClick, and cancelling rejects the dialog.
 */
#include "DirectoryEditor.h"

#include "ErrorReport.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DirectoryEditor::DirectoryEditor(Setup setup, QWidget *parent) : RowEditor(std::move(setup), parent)
{
    form_ = new QWidget(this);
    form_->setObjectName(QStringLiteral("Form"));
    PostBtn = new QPushButton(QStringLiteral("&Zapisz"), this);
    PostBtn->setObjectName(QStringLiteral("PostBtn"));
    PostBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(PostBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(form_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ConnectGuarded(PostBtn, &QPushButton::clicked, static_cast<RowEditor *>(this), &RowEditor::PostBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons are reordered on each opening rather than here, because the derived constructor
    // adds its fields only after this one returns.
    OnOpen([this](bool) { placeButtonsLastInFocusOrder(); });
}

void DirectoryEditor::SetNameField(QLineEdit *field)
{
    SetFirstField(field, true);
}

void DirectoryEditor::placeButtonsLastInFocusOrder()
{
    // The buttons were made before the directory's fields; in the focus order they follow them.
    QWidget *last = nullptr;
    // Walks the dialog's whole focus chain back to the dialog, keeping the last form descendant
    // that Tab can reach.
    for (QWidget *widget = form_->nextInFocusChain(); widget != this; widget = widget->nextInFocusChain())
        if (form_->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            last = widget;
    // A form with no Tab-reachable field leaves the order as it is.
    if (!last)
        return;
    setTabOrder(last, PostBtn);
    setTabOrder(PostBtn, CancelBtn);
}
