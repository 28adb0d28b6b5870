/*
 * Lists the tax authorities of DM->Urzedy by name in one column, searchable by name, with
 * TUrzedyFrm as the editor. Here doubleClickEdits is set to false, unlike the ordinary template
 * list, and the dataset is reopened after a delete.
 */
#include "TUrzedyTbl.h"

#include "FDM.h"
#include "TUrzedyFrm.h"

TUrzedyTbl::TUrzedyTbl(QWidget *parent)
    : DirectoryList(
          {.objectName = "TUrzedyTbl",
           .caption = QStringLiteral("Organy podatkowe"),
           .dataset = &DM->Urzedy,
           .keyField = QStringLiteral("URZADID"),
           .gridName = "UrzedyGrid",
           .columns = {{.field = QStringLiteral("NAZWA"), .title = QStringLiteral("Nazwa organu podatkowego"), .width = 360}},
           .searchCaption = QStringLiteral("Nazwa organu podatkowego"),
           .deleteQuestion = QStringLiteral("Usunąć bieżącą pozycję z wykazu?"),
           .editor = [](QWidget *parent) { return std::make_unique<TUrzedyFrm>(parent); },
           .doubleClickEdits = false,
           .afterDelete = DM->ReopenOf(DM->Urzedy)},
          parent)
{
}
