#pragma once

// Every directory (contractors, tax authorities, payment titles, templates) is three
// windows built on the three classes below; a directory adds only what differs.
//
// To add one, every step below is needed; the setup records name their fields, so a
// commit point or a factory cannot land in another's slot.
//
// In the data module (data/):
// - a ListId and its record in ListDescriptions (data/ListDescription.cpp): table, key
//   column, the select with its ORDER BY (the order every window of the directory shows),
//   the transaction's Polish description (named when the end of a run cannot save it),
//   the unique name's "... nie może się powtarzać!", the identifier procedure
//   (GETXXXID), whether it is read on connecting. From it the data module makes the
//   dataset on a transaction of its own, the duplicate-name handler, the identifier
//   (NewId), the reopen that commits and reads the list again (Reopen, ReopenOf) and
//   the following of the table's change event;
// - the table's columns in TableColumns (data/TableColumns.cpp), from which the insert,
//   update and delete statements are made;
// - a name in TDM for the windows (Dataset &Tytuly{List(ListId::Titles)}).
// Editor: derive from DirectoryEditor (a RowEditor, widgets/RowEditor.h, with "&Zapisz" and
//   "&Anuluj"), passing a Setup (object name = class name,
//   caption, the data module's dataset, its key column, the identifier generator, and
//   afterStore, DM->ReopenOf(list), that commits each store at once). In the constructor lay the fields
//   out on Form(), give each its objectName (Named), then describe them: Bind / BindLine /
//   BindAccount for every column written (the order of the binds is the order of
//   filling), CheckOnLeave for fields coloured when left, AddCheck / RequireLine for
//   the save checks in their order, SetNameField for the focus on opening and after a
//   failed store. ShowNew / ShowCurrent and the save sequence (cancel on any failure,
//   report, stay open) come from the base.
// List: derive from DirectoryList with a Setup: grid name and columns, search caption,
//   delete question, a factory of the editor, whether a double click edits, and
//   afterDelete, DM->ReopenOf(list), that commits each deletion at once. ShowList, ShowAt,
//   Changed, the toolbar, keeping a stored row in the list's order and the closing logic shared by every way
//   of closing come from the base.
// Chooser: derive from DirectoryChooser with a Setup (the shared dataset, or
//   ownQuerySql for a query and transaction of the chooser's own; a factory of the
//   list for "&Kartoteka") and override TakeChoice to copy the row into the choice record.
//   A chooser without an identifier to stand on shows itself with ShowHere.
// In the main window (app/FMainFrm.cpp): the menu entry that opens the list.
//
// TTytulFrm, TTytulyTbl and TWybierzTytulFrm are the smallest complete example, with
// ListId::Titles, its record, Tytuly and TytulyMnuClick.

#include "DirectoryChooser.h"
#include "DirectoryEditor.h"
#include "DirectoryList.h"
