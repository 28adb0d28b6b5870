#pragma once

#include <functional>

class QAction;
class QMenu;
class QWidget;

// "Import faktur KSeF…" in the main window's "System" menu; the action is returned
// for the ordinary list's context menu too. afterImport runs when orders were stored.
QAction *AddKsefImportEntry(QMenu *system, QWidget *window, std::function<void()> afterImport);

// The entry's action, for the menu and for tests: the import window; true when it
// stored orders.
bool ImportKsefMnuClick(QWidget *window);
