/*
 * Builds drop-down lists whose items carry a code as item data, and reads or sets the selection by
 * that code rather than by caption or index.
 */
#include "CodedList.h"

#include <QComboBox>
#include <QSignalBlocker>

QComboBox *NewCodedList(QWidget *parent, const char *name, const QList<std::pair<QString, QString>> &entries)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    for (const auto &[caption, code] : entries)
        list->addItem(caption, code);
    return list;
}

QString SelectedCode(const QComboBox *list)
{
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

void SelectCode(QComboBox *list, const QString &code)
{
    const QSignalBlocker quiet(list);
    // findData gives -1 for an unknown code, so the selection is cleared, as it is for an empty
    // code.
    list->setCurrentIndex(code.isEmpty() ? -1 : list->findData(code));
}
