#pragma once

#include <QList>
#include <QString>
#include <utility>

class QComboBox;
class QWidget;

// A fixed drop-down list whose entries carry the code that is stored as their item data.
QComboBox *NewCodedList(QWidget *parent, const char *name, const QList<std::pair<QString, QString>> &entries);

// The stored code of the selected entry; empty when none is selected.
QString SelectedCode(const QComboBox *list);
// Selects the entry whose stored code equals the text; any other value selects none.
// Silent: signals are held, so that no handler meant for the user runs.
void SelectCode(QComboBox *list, const QString &code);
