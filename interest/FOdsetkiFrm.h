#pragma once

#include "RateTables.h"
#include "RowEditor.h"

class QDateEdit;
class QPushButton;
class RateEdit;

// The rate editor: one entry of a rate table, its first day and its yearly rate; a new
// entry starts today with rate 0. Saving commits the table at once and leaves its list
// standing on the entry.
class TOdsetkiFrm : public RowEditor
{
    Q_OBJECT

public:
    explicit TOdsetkiFrm(RateKind kind, QWidget *parent = nullptr);

private:
    RateKind kind_;
    QDateEdit *EdOdDnia;
    RateEdit *EdStopa;
    QPushButton *PostBtn, *CancelBtn;
};
