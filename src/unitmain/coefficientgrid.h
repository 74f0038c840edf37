// TStringGridCoefficients is the coefficient grid of the main window: a table of 3 columns and 1001 rows
// addressed as the program addresses it everywhere (column 0 and row 0 are the fixed index column and
// title row, row i + 1 holds harmonic i, column 1 a[i], column 2 b[i]), with the current cell always
// open for editing. The main window's grid handlers drive it.
#pragma once

#include <QTableWidget>

class QLineEdit;

class TStringGridCoefficients : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int ColCount = 3;
    static constexpr int RowCount = 1001;

    explicit TStringGridCoefficients(QWidget *parent = nullptr);

    // Cell texts; row 0 and column 0 are the fixed title row and index column.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);

    // The current cell (a data cell: col 1..2, row 1..1000).
    int Col() const;
    int Row() const;
    void SetCol(int col);
    void SetRow(int row);

    // Ends editing of the current cell, keeping its text in the cell.
    void EditorDone();
    // The editor of the current cell, or null while none is open.
    QLineEdit *Editor() const;

    // Column widths in pixels (column 0 is the index column) and the height of the title row.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int TitleRowHeight() const;
    int GridLineWidth() const;
};
