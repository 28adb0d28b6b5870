#pragma once

#include "RowEditor.h"

class QLineEdit;
class QPushButton;

// The editor of one directory row: the directory's fields on the left, "&Zapisz"
// (default) and "&Anuluj" on the right. A directory's editor builds its fields on
// Form(), binds each to its column and lists its checks.
class DirectoryEditor : public RowEditor
{
protected:
    DirectoryEditor(Setup setup, QWidget *parent);

    // Where the directory lays out its fields, in focus order.
    QWidget *Form() const { return form_; }
    // The field that takes the focus on opening and after a failed store.
    void SetNameField(QLineEdit *field);

private:
    void placeButtonsLastInFocusOrder();

    QWidget *form_;
    QPushButton *PostBtn, *CancelBtn;
};
