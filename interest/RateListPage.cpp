/*
 * Shows one rate table as a page: a bar of flat buttons over a grid of the kind's list, with a
 * refresh action on F5 and in the grid's context menu. Edit and Delete are enabled only while the
 * list is open and has a row, and follow every reset, insert, removal and row change of the list.
 * Inserting and editing each build a TOdsetkiFrm for the one call; deleting asks first, removes
 * the current row and reopens the list on the row left current.
 */
#include "RateListPage.h"

#include "BusyCursor.h"
#include "DatasetGrid.h"
#include "ErrorReport.h"
#include "FDM.h"
#include "FOdsetkiFrm.h"
#include "RowStore.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *flatButton(QWidget *parent, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}

RateListPage::RateListPage(RateKind kind, const Captions &captions, QWidget *parent)
    : QWidget(parent), kind_(kind)
{
    InsertBtn = flatButton(this, captions.insert);
    EditBtn = flatButton(this, captions.edit);
    DeleteBtn = flatButton(this, captions.remove);
    Dataset &list = RateList(kind);
    // A date needs more room than the grid's default of a number.
    const int dayWidth = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 16;
    // The day column gets the text width of a date plus 16 pixels; the rate column passes 0 as its
    // width.
    Grid = new DatasetGrid(list, {
        {QStringLiteral("ODDNIA"), QStringLiteral("Od dnia"), dayWidth, {}},
        {QStringLiteral("STOPA"), QStringLiteral("Stopa roczna"), 0, QStringLiteral("##0.00 %")},
    }, this);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(InsertBtn);
    bar->addWidget(EditBtn);
    bar->addWidget(DeleteBtn);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(Grid);

    // "Odśwież" (F5), as in every list; only the page in view answers the key.
    auto *refresh = new QAction(QStringLiteral("&Odśwież"), this);
    refresh->setObjectName(QStringLiteral("OdswiezAct"));
    refresh->setShortcut(Qt::Key_F5);
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(refresh);
    // Added to the grid too, so that its context menu shows the action.
    Grid->addAction(refresh);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    ConnectGuarded(refresh, &QAction::triggered, this, &RateListPage::Refresh);

    // Because the buttons follow the list's own signals, they stay right whichever page or editor
    // changed the list.
    connect(&list, &Dataset::reset, this, &RateListPage::UpdateButtons);
    connect(&list, &Dataset::rowInserted, this, &RateListPage::UpdateButtons);
    connect(&list, &Dataset::rowRemoved, this, &RateListPage::UpdateButtons);
    connect(&list, &Dataset::currentRowChanged, this, &RateListPage::UpdateButtons);
    // Runs once for the list as it stands when the page is built, which may still be closed.
    UpdateButtons();
}

void RateListPage::UpdateButtons()
{
    const Dataset &list = RateList(kind_);
    // A closed list counts as having no entry.
    const bool hasEntry = list.isOpen() && !list.isEmpty();
    EditBtn->setEnabled(hasEntry);
    DeleteBtn->setEnabled(hasEntry);
}

void RateListPage::Refresh()
{
    const BusyCursor busy;
    DM->ReopenOnCurrentRow(RateList(kind_));
    UpdateButtons();
}

void RateListPage::InsertEntry()
{
    // The editor is built on the stack for this call and is destroyed when the method returns.
    TOdsetkiFrm editor(kind_, this);
    editor.ShowNew();
}

void RateListPage::EditEntry()
{
    RateList(kind_).requireEditable();
    TOdsetkiFrm editor(kind_, this);
    editor.ShowCurrent();
}

void RateListPage::DeleteEntry()
{
    if (!DM->AskConfirmation(QStringLiteral("Usunąć bieżącą pozycję z wykazu?")))
        return;
    Dataset &list = RateList(kind_);
    // After a removal the list is reopened on the row now current, or with 0 when none is left;
    // deleting the only entry reopens with 0.
    if (RemoveCurrentRow(list))
        ReopenRateList(kind_, list.isEmpty() ? 0 : list.value(QStringLiteral("WPISID")).toInt());
}

void RateListPage::GridDblClick()
{
    // Edit is enabled only on an open, non-empty list, so a double click on an empty grid does
    // nothing.
    if (EditBtn->isEnabled())
        EditEntry();
}
