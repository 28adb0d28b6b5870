#pragma once

#include "FbTransaction.h"

#include <QList>
#include <QString>

// The lists the data module keeps, each a dataset on a transaction of its own.
enum class ListId {
    Ordinary,
    Tax,
    Zus,
    Contractors,
    TaxOffices,
    Titles,
    OrdinaryTemplates,
    TaxTemplates,
    TaxRates,
    StatutoryRates,
};

// Everything the data module makes a list from; the statements that change a row come
// from the table's columns (TableColumns).
struct ListDescription
{
    ListId id;
    QString name;
    QString table;
    QString key;
    // Its ORDER BY is the order every window of the list shows.
    QString select;
    // What the list's transaction serves, named when the end of a run cannot save it.
    QString description;
    // Told when a store breaks the table's unique name; empty for a table without one.
    QString duplicateName = {};
    // The procedure that draws a new row's identifier.
    QString identifierProcedure;
    FbTransaction::Kind transactionKind = FbTransaction::Kind::Snapshot;
    // Read (and so committed) when the database is connected; the others wait for the
    // window that shows them.
    bool openedOnConnect = false;
    // Read again when another desktop changes its table (the table's change event).
    bool followsChanges = true;
    // Its views pause while it is read again, and repaint once at the end.
    bool suspendsViews = false;
    // Long lists: they read windows of rows by key (Dataset::setKeyOrdered).
    bool keyOrdered = false;
    // Read committed, a list would store over another desktop's committed change without
    // a word: its changes then require the row as read, and touching none tells.
    bool comparesAsRead = false;
};

// One record per list, in the order the lists are opened and their triggers made.
const QList<ListDescription> &ListDescriptions();
const ListDescription &DescriptionOf(ListId id);
