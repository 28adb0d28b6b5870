#pragma once

#include "DatasetModel.h"

#include <QTableView>

// A read-only grid over one dataset: whole rows selected, the selection kept visible
// without the focus, column titles, a row indicator, resizable columns. Its current
// row and the dataset's are one.
class DatasetGrid : public QTableView
{
    Q_OBJECT

public:
    DatasetGrid(Dataset &dataset, QVector<DatasetColumn> columns, QWidget *parent = nullptr);

    DatasetModel &datasetModel() const { return *model_; }

    // The factor by which the columns' given pixel widths grow in this grid's font, so
    // that each column shows what it was sized for in the small font the widths were
    // made for (an amount column of 82 pixels the largest amount, "999 999 999,99").
    double WidthScale() const;
    // The room a cell keeps free beside its text.
    int TextMargins() const;
    // The width that shows every column beside the row indicator, with room for the
    // vertical scroll bar that a long list brings.
    int FullWidth() const;

protected:
    // Ctrl+Home and Ctrl+End reach the list's ends, not the ends of the rows read;
    // moving up from the first row read brings the rows in front of it.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // The scroll bar at its top brings the rows in front of the first one read; dragged
    // to either end it takes the list to that end.
    void scrolled(int action);

    DatasetModel *model_;
};
