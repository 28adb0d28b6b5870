/*
 * Lists the ordinary transfer templates of DM->szZwykle in one name column, searchable by template
 * name. The list opens TSzablonZwyklyFrm as its editor, lets a double click edit a row, and
 * reopens the dataset through DM->ReopenOf after a delete.
 */
#include "TSzablZwykleTbl.h"

#include "FDM.h"
#include "TSzablonZwyklyFrm.h"

TSzablZwykleTbl::TSzablZwykleTbl(QWidget *parent)
    : DirectoryList({.objectName = "TSzablZwykleTbl",
                     .caption = QStringLiteral("Zanderol zwykłe - szablony"),
                     .dataset = &DM->szZwykle,
                     .keyField = QStringLiteral("PRZELEWID"),
                     .gridName = "SzablonGrid",
                     .columns = TemplateColumns(),
                     .searchCaption = QStringLiteral("Nazwa szablonu"),
                     .deleteQuestion = QStringLiteral("Usunąć zaznaczony szablon przelewu z wykazu?"),
                     .editor = [](QWidget *parent) { return std::make_unique<TSzablonZwyklyFrm>(parent); },
                     .doubleClickEdits = true,
                     .afterDelete = DM->ReopenOf(DM->szZwykle)},
                    parent)
{
}

// The one column shown is the stored template name, 300 wide.
QVector<DatasetColumn> TSzablZwykleTbl::TemplateColumns()
{
    return {{.field = QStringLiteral("NAZWA"), .title = QStringLiteral("Nazwa szablonu"), .width = 300}};
}
