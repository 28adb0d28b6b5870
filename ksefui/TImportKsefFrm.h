#pragma once

#include "ImportFiles.h"
#include "ImportPlan.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The KSeF invoices the user picked (files, folders, ZIP files), each with what it
// becomes: a new ordinary order, or the reason it is skipped. The user unticks rows,
// chooses the sender where the buyer is no contractor, types or corrects a KSeF
// number, and ticks a duplicate on purpose after a question naming what it repeats.
// "Importuj" stores the ticked orders in one transaction, leaves the ordinary list on
// the first of them and closes the window.
class TImportKsefFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TImportKsefFrm(QWidget *parent = nullptr);

    // Reads the paths beside those added before; false, after a message saying why,
    // when one cannot be read or none holds an invoice (the list then stays as it was).
    bool AddPaths(const QStringList &paths);
    // The first order the import stored; 0 before it.
    qint32 FirstNewId() const { return firstNewId_; }

    void DodajPlikiBtnClick();
    void DodajFolderBtnClick();
    void NadawcaBtnClick();
    void ImportujBtnClick();

private:
    struct Row
    {
        InvoiceFile file;
        InvoiceChoices choices;
        bool ticked = true;
        PlannedInvoice planned;
    };

    void replan();
    void fillTable();
    void showCurrent();
    void rowTicked(QTableWidgetItem *item);
    void takeKsefNumber();
    bool chooseSender(int row);
    QList<int> rowsToStore() const;

    QPushButton *DodajPlikiBtn, *DodajFolderBtn, *NadawcaBtn, *ImportujBtn, *AnulujBtn;
    QTableWidget *FakturyGrid;
    QLineEdit *NrKsefEdit;
    QLabel *UwagiLbl;
    QStringList paths_;
    QList<Row> rows_;
    // The contractors and orders as they stood when the files were read.
    std::optional<ImportPlanner> planner_;
    int ksefRow_ = -1;   // the row whose number the field shows
    qint32 firstNewId_ = 0;
};
