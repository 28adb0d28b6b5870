/*
 * Lists payment titles from DM->Tytuly in three columns, searchable by title name, with TTytulFrm
 * as the editor; the dataset is reopened after a delete. Unlike the template lists,
 * doubleClickEdits is not set here, so it keeps DirectoryList's default.
 */
#include "TTytulyTbl.h"

#include "FDM.h"
#include "TTytulFrm.h"

TTytulyTbl::TTytulyTbl(QWidget *parent)
    : DirectoryList({.objectName = "TTytulyTbl",
                     .caption = QStringLiteral("Tytuły zapłaty"),
                     .dataset = &DM->Tytuly,
                     .keyField = QStringLiteral("TYTULID"),
                     .gridName = "TytulyGrid",
                     .columns = TitleColumns(),
                     .searchCaption = QStringLiteral("Nazwa tytułu zapłaty"),
                     .deleteQuestion = QStringLiteral("Usunąć zaznaczony tytuł zapłaty z wykazu?"),
                     .editor = [](QWidget *parent) { return std::make_unique<TTytulFrm>(parent); },
                     .afterDelete = DM->ReopenOf(DM->Tytuly)},
                    parent)
{
}

// The columns show the name, then the first title line and its continuation, as stored in TYTUL1
// and TYTUL2.
QVector<DatasetColumn> TTytulyTbl::TitleColumns()
{
    return {
        {.field = QStringLiteral("NAZWA"), .title = QStringLiteral("Nazwa tytułu zapłaty"), .width = 160},
        {.field = QStringLiteral("TYTUL1"), .title = QStringLiteral("Tytuł zapłaty"), .width = 200},
        {.field = QStringLiteral("TYTUL2"), .title = QStringLiteral("Tytuł zapłaty cd."), .width = 200},
    };
}
