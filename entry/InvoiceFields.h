#pragma once

#include <QObject>
#include <QList>

class MoneyEdit;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QWidget;

// The invoice an ordinary order pays: its KSeF number, which becomes the title's second
// line, and split payment with what its message needs. The window binds and checks them.
class InvoiceFields : public QObject
{
public:
    InvoiceFields(QWidget *form, QLineEdit *titleSecondLine);

    // Captions and fields, in column 0 of the grid.
    void AddRows(QGridLayout *grid, int &row) const;
    QList<QWidget *> FocusChain() const;
    // Off where the database has no columns for them yet: nothing typed here could be stored.
    void SetStorable(bool storable);

    QLineEdit *EdNrKsef, *EdNipOdb, *EdNrFaktury;
    QCheckBox *CbMpp;
    MoneyEdit *EdKwotaVat;

private:
    QWidget *form_;
};
