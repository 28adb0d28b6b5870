#pragma once

#include "RowStore.h"
#include "SaveChecks.h"

#include <QDialog>
#include <QVariant>
#include <functional>
#include <vector>

class AccountEdit;
class Dataset;
class MoneyEdit;
class QCheckBox;
class QLineEdit;

// The editor of one row of a shared list: an order, a template, a directory entry, a
// rate. The window lays out its fields and buttons, binds each field to its column and
// lists its checks; opening, filling, checking and storing are the same for every row.
//
// Storing: the checks run in the order added; a row being corrected is found again in
// the list (it may have been moved or deleted meanwhile); then the row is stored by
// RowStore, which handles failures, another desktop's change or deletion and a reopen
// that failed after the row was posted.
class RowEditor : public QDialog
{
public:
    struct Setup
    {
        const char *objectName;
        QString caption;
        Dataset *dataset;                   // the list whose row is added or changed
        QString keyField;                   // its identifier column
        std::function<qint32()> newId;      // the identifier of an added row
        // Gives an added row the columns that only an added row gets (after its identifier).
        std::function<void(Dataset &rows)> onNew = {};
        // Runs after the row was posted, with its identifier: reopens the list, which
        // commits the row at once (a change left open would hold the row's lock against
        // the other desktops and be lost with the connection) and stands on it; it also
        // finds a corrected row again when the list no longer stands on it.
        std::function<void(qint32 id)> afterStore;
        // What the user is told when the row being corrected is no longer in the list.
        QString gone = EntryGone;
    };

    // Open on an empty row (saving adds one) or on the row where the dataset stands
    // (saving changes it; false at once when it stands on none). True when the row was
    // stored, also when the list could not show it afterwards and the user then cancelled.
    bool ShowNew();
    bool ShowCurrent();
    bool IsNew() const { return isNew_; }

    // "&Zapisz": the checks, then the store; the editor closes when the row was stored.
    void PostBtnClick();

    // The editor's fields and checks; fields shared by several editors (TaxOrderFields)
    // bind themselves through these too.

    // A column and the control that shows it: fill puts a stored value (or empty, the
    // value of a new row) into the control, read gives what is written on saving. Without
    // read the column is only shown; writes, when given, says whether saving writes it now.
    void Bind(const QString &column, std::function<QVariant()> read, std::function<void(const QVariant &)> fill,
              QVariant empty = {}, std::function<bool()> writes = {});
    // A text line; what is written is cut to the column's length.
    void BindLine(QLineEdit *line, const QString &column, int columnLength = 50);
    // An account field, stored as its digits and checked whenever the editor opens.
    void BindAccount(AccountEdit *account, const QString &column);
    // An amount field; a stored amount it cannot show is told and kept (StoredAmount).
    void BindAmount(MoneyEdit *amount, const QString &column);
    // A yes/no column stored as "T" or "N"; anything else stored reads as unticked, a new
    // row's box is unticked. Filling emits toggled, never clicked: the user's handlers
    // belong on clicked.
    void BindCheckBox(QCheckBox *box, const QString &column);
    // A column that is only written: value gives it when the row is stored, after every
    // check and step has passed, so it may be the result of a step run while saving (the
    // step keeps its result, value hands it over). A store over another desktop's change
    // writes the row again, so value may be asked more than once and must ask nobody.
    void WriteOnSave(const QString &column, std::function<QVariant()> value);
    // Fills the bound columns that another row (a template) also has, as opening does.
    void FillFrom(const Dataset &row);

    // Runs whenever the editor opens, after the fields were filled.
    void OnOpen(std::function<void(bool isNew)> step);
    // A field checked when the user leaves it and whenever the editor opens: failing
    // values are coloured with the hint, never refused.
    void CheckOnLeave(QLineEdit *field, std::function<bool(const QString &)> valid, const QString &hint);

    // The checks of saving, run in the order added. A failing check shows its message;
    // one with a focus field also moves the focus there and stores nothing.
    void AddCheck(std::function<bool()> fails, const QString &message, QWidget *focus);
    void RequireLine(QLineEdit *line, const QString &message);
    // A step of saving, run in order with the checks, that decides itself: it may ask the
    // user (MessageSeam::confirm) or move the focus, and returns whether saving goes on.
    void AddStep(std::function<bool()> goOn);

protected:
    RowEditor(Setup setup, QWidget *parent);

    // The field that takes the focus on opening; with afterFailure also after a store
    // that failed or found the row gone.
    void SetFirstField(QWidget *field, bool afterFailure);

private:
    struct Binding
    {
        QString column;
        std::function<QVariant()> read;             // empty for a column only shown
        std::function<void(const QVariant &)> fill; // empty for a column only written
        QVariant empty;
        // Empty, or false while saving must leave the column as stored.
        std::function<bool()> writes = {};
    };
    bool open(bool isNew);
    void fill(const Binding &binding, const QVariant &value) const;
    void refocus() const;

    Setup setup_;
    QWidget *firstField_ = nullptr;
    bool refocusAfterFailure_ = false;
    std::vector<Binding> bindings_;
    std::vector<std::function<bool()>> steps_;
    std::vector<std::function<void(bool isNew)>> openSteps_;
    bool isNew_ = false;
    bool posted_ = false;
    RowStore rowStore_;
    // The row being corrected, or the one a first store added.
    qint32 openedId_ = 0;
};
