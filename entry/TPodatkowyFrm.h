#pragma once

#include "RowEditor.h"
#include "TaxOrderFields.h"

#include <functional>

class Dataset;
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
    // The editor adds to and corrects the list; reopen commits each store at once and
    // stands the list on the order.
    TPodatkowyFrm(Dataset &list, std::function<void(qint32 id)> reopen, QWidget *parent = nullptr);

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
