#pragma once

#include "RowEditor.h"
#include "TaxOrderFields.h"

class NullableDateEdit;
class QPushButton;
class QToolButton;
class SenderAccountLine;

// The editor of one tax transfer ("Podatkowy"): a new one, or the row on which the
// main window's list of tax transfers stands. The recipient is a tax authority of the
// directory, whose account for the kind of tax is put into the recipient account;
// the amount may be taken from the interest calculator.
class TPodatkowyFrm : public RowEditor
{
    Q_OBJECT

public:
    explicit TPodatkowyFrm(QWidget *parent = nullptr);

    void CalcBtnClick();

private:
    void buildLayout();
    void setFocusOrder();
    void bindColumns();
    void addChecks();

    TaxOrderFields *fields_;
    QToolButton *CalcBtn;
    SenderAccountLine *EdKonto_Nad;
    NullableDateEdit *EdData;
    QPushButton *PostBtn, *CancelBtn;
};
