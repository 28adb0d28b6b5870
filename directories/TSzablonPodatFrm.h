#pragma once

#include "RowEditor.h"
#include "TaxOrderFields.h"

class AccountEdit;
class QLineEdit;
class QPushButton;

// The editor of one tax transfer template of a contractor: a tax transfer without
// dates under a short name. It changes the template on which the templates query
// stood when it opened, or adds one to the contractor it was made for, and commits
// each store at once, as every directory's editor does.
class TSzablonPodatFrm : public RowEditor
{
    Q_OBJECT

public:
    explicit TSzablonPodatFrm(qint32 contractorId = 0, QWidget *parent = nullptr);

private:
    void buildLayout();
    void bindColumns(qint32 contractorId);

    // The contractor whose template this is: the one given for a new template, the stored one otherwise.
    qint32 KontrahId = 0;

    QLineEdit *EdNazwa;
    TaxOrderFields *fields_;
    AccountEdit *EdKonto_Nad;
    QPushButton *PostBtn, *CancelBtn;
};
