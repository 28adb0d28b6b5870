#pragma once

#include "RowEditor.h"
#include "WhitelistCheck.h"

#include <functional>
#include <optional>

class Dataset;
class InvoiceFields;
class NullableDateEdit;
class OrdinaryOrderFields;
class QPushButton;
class SenderAccountLine;

// The ordinary transfer order: a new one, or the one on which the main window's list
// of ordinary transfers stands. The recipient, the sender and the title can be taken
// from the directories and nearly the whole order from a template; what is taken is
// copied, so a stored order never changes with the directory entry it came from.
class TZwyklyFrm : public RowEditor
{
    Q_OBJECT

public:
    // The editor adds to and corrects the list; reopen commits each store at once and
    // stands the list on the order.
    TZwyklyFrm(Dataset &list, std::function<void(qint32 id)> reopen, QWidget *parent = nullptr);

    void SzablonBtnClick();
    void EdOperacjaClick();
    void QrBtnClick();
    // Ticks split payment and puts the focus into its VAT amount, for a check of saving that
    // finds split payment the way to pay; false where the database cannot store it yet.
    bool TurnOnSplitPayment();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Fills the order from the template on which the templates list stands; the date
    // and whether the order is new stay as they were.
    void ApplyTemplate(const Dataset &row);
    void bindColumns();
    void bindInvoice();
    void addChecks();
    void addInvoiceChecks();
    // Saving checks the order on the white list and stores the answer with it.
    void addWhitelistCheck();
    bool checkOnWhitelist();

    OrdinaryOrderFields *fields_;
    InvoiceFields *invoice_;
    Dataset &list_;
    // Whether the database has the columns of the invoice an order pays.
    bool invoiceStorable_;
    SenderAccountLine *EdKonto_Nad;
    NullableDateEdit *EdData;
    QPushButton *PostBtn, *CancelBtn, *SzablonBtn, *QrBtn;
    // What the user is told of an amount the field cannot hold (%1), stored or from a template.
    QString amountOutOfRange_;
    // The white list's answer of the save under way; none when the order needs no check
    // or the list could not answer.
    std::optional<WhitelistAnswer> whitelist_;
};
