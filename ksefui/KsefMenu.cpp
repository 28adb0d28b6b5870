/*
 * Adds the KSeF import entry to a menu, and runs the import dialog modally when it is chosen.
 * afterImport runs only when the dialog is accepted, and the whole click runs inside RunGuarded.
 */
#include "KsefMenu.h"

#include "ErrorReport.h"
#include "ModalSeam.h"
#include "TImportKsefFrm.h"

#include <QAction>
#include <QMenu>

QAction *AddKsefImportEntry(QMenu *system, QWidget *window, std::function<void()> afterImport)
{
    QAction *action = system->addAction(QStringLiteral("&Import faktur KSeF…"));
    action->setObjectName(QStringLiteral("ImportKsefMnu"));
    QObject::connect(action, &QAction::triggered, window, [window, afterImport] {
        RunGuarded([&] {
            if (ImportKsefMnuClick(window))
                afterImport();
        });
    });
    return action;
}

bool ImportKsefMnuClick(QWidget *window)
{
    TImportKsefFrm import(window);
    return ModalSeam::run(import) == QDialog::Accepted;
}
